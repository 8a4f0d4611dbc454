#pragma once

// Rectangle, point and fixed-point utilities. Stateless; the only failure is
// a ratio or scale whose denominator is 0, which raises kTxErrDivisionByZero
// through the current memory manager instead of dividing by zero.

#include <cstddef>
#include <cstdint>

#include "TxTypes.h"

inline constexpr int32_t kTxCoordinateLimit = 16380;

int32_t TxClampCoordinate(int32_t value);
bool TxIsRectEmpty(const TxRect& r);
bool TxIsRectNull(const TxRect& r);
TxRect& TxOffsetRect(TxRect& r, int32_t dh, int32_t dv);
void TxInsetRect(TxRect& r, int32_t dh, int32_t dv);
// 1 when a and b overlap (edges exclusive); a null rectangle stands for
// everything. `out` (may be null) gets the intersection, zeros when none.
bool TxSectRect(const TxRect* a, const TxRect* b, TxRect* out);
// As TxSectRect, but rectangles whose horizontal extents only touch meet in
// a zero-width rectangle at the common edge.
bool TxSectRectTouching(const TxRect* a, const TxRect* b, TxRect* out);
void TxUnionRect(const TxRect& a, const TxRect& b, TxRect* out);
void TxUnionRectNullOnly(const TxRect& a, const TxRect& b, TxRect* out);
bool TxPointInRect(const TxPoint& p, const TxRect& r);
// Distances to the nearer of top and bottom, and of left and right.
TxPoint TxPointToRectDistance(const TxPoint& p, const TxRect& r);
bool TxRectContainsRect(const TxRect& outer, const TxRect& inner);
bool TxEqualWords(const void* a, const void* b, size_t length);
bool TxAllZeroWords(const void* area, size_t length);

// Scaling. A scale's numerator is its high 16 bits, its denominator the low
// 16 bits (both signed); 0 is no scaling; a negative scale is the inverse.
int32_t TxScaleValue(TxScale scale, int32_t origin, int32_t* value);
int32_t TxScaleShort(TxScale scale, int32_t origin, int16_t* value);
void TxScalePoint(const TxScaling& scaling, const TxPoint* offset, TxPoint* point);
void TxScaleRect(const TxScaling& scaling, const TxPoint* offset, TxRect* rect);
void TxScaleRectCopy(const TxScaling* scaling, const TxRect& source, TxRect* out, const TxPoint* offset);
inline constexpr TxScale TxMakeScale(int16_t numerator, int16_t denominator) {
    return TxScale((uint32_t(uint16_t(numerator)) << 16) | uint16_t(denominator));
}
// True for 0 and for a scale whose halves are equal.
bool TxIsIdentityScale(TxScale scale);

// number * factor / 65536 and number * 65536 / divisor with a 64-bit
// intermediate, rounded half away from zero, saturated to 32 bits.
int32_t TxMulDiv(int32_t number, int32_t numerator, int32_t denominator);
int32_t TxMulFixed(int32_t number, TxFixed factor);
int32_t TxDivFixed(int32_t number, TxFixed divisor);
struct TxRatio {
    TxFixed value;
    int32_t remainder;
};
// a * 65536 / b as 16.16, with b taken as a 16-bit value.
TxRatio TxFixedRatio(int32_t a, int32_t b);
