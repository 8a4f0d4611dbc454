#pragma once

// Small routines shared by the drawing, measuring and formatting code and
// the program: fixed-point rounding, colour packing, rectangle conversion to
// the platform's order with clamping, style-attribute bit sets, underline
// kinds, length-prefixed strings and case transformation.

#include <cstdint>

#include "TxStyleInfo.h"
#include "TxTypes.h"

struct TxGlobals;

// (value + 0x8000) with the low 16 bits cleared.
TxFixed TxRoundFixed(TxFixed value);
// Each 8-bit channel c becomes c * 256 + 255, and 0 stays 0.
TxColor TxRGBToColor(uint8_t red, uint8_t green, uint8_t blue);
// The packed platform colour of the high byte of each channel.
TxColorRef TxColorToRGB(const TxColor& color);
bool TxColorsEqual(const TxColor& a, const TxColor& b);
bool TxIsDefaultBackground(const TxGlobals* globals, const TxColor& color);

TxRect TxRectToEngine(const TxPlatformRect& r);
// Adds the offset (when given) and clamps every coordinate to ±16380.
TxPlatformRect TxRectToPlatform(const TxRect& r, const TxPoint* offset);
void TxScalePlatformRect(const TxScaling& scaling, TxPlatformRect* r);
// Right at most 8192, left at least -8192.
void TxClampRectWidth(TxRect* r);

// Bit n set where style attribute n is non-zero, and back (-1 or 0).
uint32_t TxMaskToBits(const TxStyleInfo& record);
void TxBitsToMask(uint32_t bits, TxStyleInfo* record);

// The lines a style draws besides the font's own underline, combined;
// kTxLineUnderSpaces stands alone, for underline-spaces with underline or
// word underline. Word underline with underline-spaces is a plain line.
inline constexpr int32_t kTxLineDouble = 0x1;
inline constexpr int32_t kTxLineDotted = 0x2;
inline constexpr int32_t kTxLineWords = 0x4;
inline constexpr int32_t kTxLineUnderSpaces = 0x8;
inline constexpr int32_t kTxLineOver = 0x10;
int32_t TxUnderlineKind(const TxStyleInfo& style);

// A length byte followed by the characters (at most 255; longer strings are
// cut), and back to a zero-terminated string. `out` may be `in`.
void TxCToPascal(uint8_t* out, const char* in);
void TxPascalToC(char* out, const uint8_t* in);

// The text of a case-transforming style (all capitals, all lower case or
// small capitals, unless the style opts out) in the document's case buffer,
// or null when the style transforms nothing. Valid until the next call.
const uint8_t* TxCaseTransform(TxDocRef document, const TxStyleInfo& style, const uint8_t* text, int32_t count);
