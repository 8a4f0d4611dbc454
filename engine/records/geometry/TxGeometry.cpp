/*
 * Does the integer arithmetic for rectangles, points and packed scales. Point tests are half-open,
 * so bottom and right lie just outside, and a rectangle with neither width nor height is null,
 * which the intersection functions read as no limit. Scaling a rectangle passes its corners to
 * TxScaleValue, which turns the packed scale into a 16.16 ratio and applies it through TxMulDiv,
 * where products are widened to 64 bits, rounded and saturated.
 */
#include "TxGeometry.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "TxFailure.h"

int32_t TxClampCoordinate(int32_t value) { return std::clamp(value, -kTxCoordinateLimit, kTxCoordinateLimit); }

// One zero extent is enough here, whereas TxIsRectNull needs both. Reversed edges do not make a
// rectangle empty.
bool TxIsRectEmpty(const TxRect& r) { return r.top == r.bottom || r.left == r.right; }

bool TxIsRectNull(const TxRect& r) { return r.top == r.bottom && r.left == r.right; }

TxRect& TxOffsetRect(TxRect& r, int32_t dh, int32_t dv) {
    r.top += dv;
    r.bottom += dv;
    r.left += dh;
    r.right += dh;
    return r;
}

void TxInsetRect(TxRect& r, int32_t dh, int32_t dv) {
    r.left += dh;
    r.right -= dh;
    r.top += dv;
    r.bottom -= dv;
}

namespace {

// A missing or null operand limits nothing, so the other one is the result and the answer is true.
// Callers that want a null rectangle to meet nothing must test for it first.
bool Intersect(const TxRect* a, const TxRect* b, TxRect* out, bool touching) {
    if (a == nullptr || TxIsRectNull(*a) || b == nullptr || TxIsRectNull(*b)) {
        const TxRect* other = (a == nullptr || TxIsRectNull(*a)) ? b : a;
        if (out) *out = other ? *other : TxRect{};
        return true;
    }
    TxRect s{std::max(a->top, b->top), std::max(a->left, b->left), std::min(a->bottom, b->bottom),
             std::min(a->right, b->right)};
    // The height must be positive in both modes; touching relaxes the horizontal test alone.
    // Extents 0..50 and 50..90 then meet as 50..50.
    bool meets = s.top < s.bottom && (s.left < s.right || (touching && s.left == s.right));
    if (out) *out = meets ? s : TxRect{};
    return meets;
}

}  // namespace

bool TxSectRect(const TxRect* a, const TxRect* b, TxRect* out) { return Intersect(a, b, out, false); }

bool TxSectRectTouching(const TxRect* a, const TxRect* b, TxRect* out) { return Intersect(a, b, out, true); }

// An empty b is skipped, except while a is still null, when b is taken as it is. `out` may be a
// itself, because the new rectangle is complete before it is assigned.
void TxUnionRect(const TxRect& a, const TxRect& b, TxRect* out) {
    if (TxIsRectNull(a)) *out = b;
    else if (TxIsRectEmpty(b)) *out = a;
    else *out = {std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom), std::max(a.right, b.right)};
}

// A b with height but no width still extends this union; TxUnionRect would drop it.
void TxUnionRectNullOnly(const TxRect& a, const TxRect& b, TxRect* out) {
    if (TxIsRectNull(a)) *out = b;
    else if (TxIsRectNull(b)) *out = a;
    else *out = {std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom), std::max(a.right, b.right)};
}

bool TxPointInRect(const TxPoint& p, const TxRect& r) {
    return r.top <= p.v && p.v < r.bottom && r.left <= p.h && p.h < r.right;
}

// Distances carry no sign, so a point inside gets one too: 30 within 0..100 gives 30. The
// differences are taken in 64 bits and capped at the int32_t maximum.
TxPoint TxPointToRectDistance(const TxPoint& p, const TxRect& r) {
    auto nearer = [](int32_t x, int32_t lo, int32_t hi) {
        int64_t a = std::llabs(int64_t(x) - lo), b = std::llabs(int64_t(x) - hi);
        return int32_t(std::min<int64_t>(std::min(a, b), std::numeric_limits<int32_t>::max()));
    };
    return {nearer(p.v, r.top, r.bottom), nearer(p.h, r.left, r.right)};
}

bool TxRectContainsRect(const TxRect& outer, const TxRect& inner) {
    return outer.top <= inner.top && outer.left <= inner.left && inner.bottom <= outer.bottom && inner.right <= outer.right;
}

// An odd last byte is left out of the comparison: a length of 5 compares 4 bytes.
bool TxEqualWords(const void* a, const void* b, size_t length) {
    return std::memcmp(a, b, length & ~size_t(1)) == 0;
}

bool TxAllZeroWords(const void* area, size_t length) {
    const unsigned char* bytes = static_cast<const unsigned char*>(area);
    return std::all_of(bytes, bytes + (length & ~size_t(1)), [](unsigned char c) { return c == 0; });
}

int32_t TxMulDiv(int32_t number, int32_t numerator, int32_t denominator) {
    if (denominator == 0) TxRaiseCurrent(kTxErrDivisionByZero, 0);
    int64_t product = int64_t(number) * numerator;
    int64_t d = denominator;
    // Round half away from zero, so that a negative value scales to
    // exactly the negative of its positive counterpart.
    bool negative = (product < 0) != (d < 0);
    // Half the divisor is added before the division truncates: -7 * 1 / 2 gives (7 + 1) / 2 = 4,
    // and the sign makes it -4.
    int64_t magnitude = (std::llabs(product) + std::llabs(d) / 2) / std::llabs(d);
    int64_t result = negative ? -magnitude : magnitude;
    return int32_t(std::clamp<int64_t>(result, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t TxMulFixed(int32_t number, TxFixed factor) { return TxMulDiv(number, factor, 65536); }

int32_t TxDivFixed(int32_t number, TxFixed divisor) { return TxMulDiv(number, 65536, divisor); }

// Truncates toward zero instead of rounding, and the remainder takes the sign of a: 1 and 3 give
// 21845 with remainder 1.
TxRatio TxFixedRatio(int32_t a, int32_t b) {
    int16_t divisor = int16_t(b);
    // The divisor is cut to 16 bits; a value whose low half is 0 must not
    // reach the division.
    if (divisor == 0) TxRaiseCurrent(kTxErrDivisionByZero, b);
    int64_t dividend = int64_t(a) * 65536;
    int64_t value = dividend / divisor;
    return {int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max())),
            int32_t(dividend % divisor)};
}

bool TxIsIdentityScale(TxScale scale) { return scale == 0 || int16_t(uint32_t(scale) >> 16) == int16_t(scale); }

// Scales the distance from the origin and returns that scaled distance. With 200/100 and origin
// 10, a value of 30 becomes 10 + 20 * 2 = 50 and the answer is 40. Scale 0 leaves the value alone
// and answers 0.
int32_t TxScaleValue(TxScale scale, int32_t origin, int32_t* value) {
    if (scale == 0) return 0;
    // The origin is mirrored for a negative value, so in the same example -30 becomes -50.
    if (*value < 0) origin = -origin;
    // Negated in 64 bits because the lowest int32_t has no positive counterpart in 32 bits.
    uint32_t magnitude = scale < 0 ? uint32_t(-int64_t(scale)) : uint32_t(scale);
    // Equal halves (a window at 100 % carries 100/100) scale by exactly
    // one: the value stays as it is, and the ratio, the product and its
    // rounding, which would give it back unchanged, are not worked out for
    // every point a drawing places.
    if (int16_t(magnitude >> 16) == int16_t(magnitude) && int16_t(magnitude) != 0) return *value - origin;
    TxFixed ratio = TxFixedRatio(int16_t(magnitude >> 16), int16_t(magnitude)).value;
    int32_t offset = *value - origin;
    offset = scale > 0 ? TxMulFixed(offset, ratio) : TxDivFixed(offset, ratio);
    *value = offset + origin;
    return offset;
}

int32_t TxScaleShort(TxScale scale, int32_t origin, int16_t* value) {
    int32_t wide = *value;
    int32_t offset = TxScaleValue(scale, origin, &wide);
    *value = int16_t(wide);
    return offset;
}

// The offset is taken off before scaling and put back unscaled, so it shifts the point without
// being magnified.
void TxScalePoint(const TxScaling& scaling, const TxPoint* offset, TxPoint* point) {
    if (offset) {
        point->v -= offset->v;
        point->h -= offset->h;
    }
    TxScaleValue(scaling.scale, scaling.originY, &point->v);
    TxScaleValue(scaling.scale, scaling.originX, &point->h);
    if (offset) {
        point->v += offset->v;
        point->h += offset->h;
    }
}

void TxScaleRect(const TxScaling& scaling, const TxPoint* offset, TxRect* rect) {
    TxPoint topLeft{rect->top, rect->left};
    TxPoint bottomRight{rect->bottom, rect->right};
    TxScalePoint(scaling, offset, &topLeft);
    TxScalePoint(scaling, offset, &bottomRight);
    *rect = {topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
}

// Unlike in TxScaleRect, the offset stays in the result and is scaled with it, because it is added
// first.
void TxScaleRectCopy(const TxScaling* scaling, const TxRect& source, TxRect* out, const TxPoint* offset) {
    *out = source;
    if (offset) TxOffsetRect(*out, offset->h, offset->v);
    if (scaling) TxScaleRect(*scaling, nullptr, out);
}
