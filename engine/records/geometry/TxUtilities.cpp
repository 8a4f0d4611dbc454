/*
 * Converts values between the engine's forms and the platform's: fixed-point numbers, colours,
 * rectangles, attribute sets and strings. The routines work on their arguments alone, except that
 * the background test reads the globals and the case transformation writes into a buffer owned by
 * the document.
 */
#include "TxUtilities.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "TxDocumentRecord_p.h"
#include "TxGeometry.h"
#include "TxGlobals.h"
#include "TxMemory.h"

// The sum is unsigned so that it wraps instead of overflowing. Halves go upwards: 0x00018000 (1.5)
// becomes 0x00020000, and -1.5 becomes -1.0.
TxFixed TxRoundFixed(TxFixed value) { return TxFixed((uint32_t(value) + 0x8000u) & 0xFFFF0000u); }

TxColor TxRGBToColor(uint8_t red, uint8_t green, uint8_t blue) {
    // The high byte stays c, so TxColorToRGB gives back the same channel: 128 becomes 33023, and
    // 33023 >> 8 is 128. Full intensity, 255, reaches 65535.
    auto widen = [](uint8_t c) { return c == 0 ? uint16_t(0) : uint16_t(c * 256 + 255); };
    return {widen(red), widen(green), widen(blue), 0};
}

TxColorRef TxColorToRGB(const TxColor& color) {
    return TxMakeColorRef(uint8_t(color.red >> 8), uint8_t(color.green >> 8), uint8_t(color.blue >> 8));
}

bool TxColorsEqual(const TxColor& a, const TxColor& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

bool TxIsDefaultBackground(const TxGlobals* globals, const TxColor& color) {
    return TxColorsEqual(globals->defaultBackground, color);
}

TxRect TxRectToEngine(const TxPlatformRect& r) { return {r.top, r.left, r.bottom, r.right}; }

TxPlatformRect TxRectToPlatform(const TxRect& r, const TxPoint* offset) {
    int32_t dv = offset ? offset->v : 0, dh = offset ? offset->h : 0;
    return {TxClampCoordinate(r.left + dh), TxClampCoordinate(r.top + dv), TxClampCoordinate(r.right + dh),
            TxClampCoordinate(r.bottom + dv)};
}

void TxScalePlatformRect(const TxScaling& scaling, TxPlatformRect* r) {
    TxRect engine = TxRectToEngine(*r);
    // The detour through TxRect is needed because the two types order their fields differently.
    // The result is copied back without the clamping that TxRectToPlatform applies.
    TxScaleRect(scaling, nullptr, &engine);
    *r = {engine.left, engine.top, engine.right, engine.bottom};
}

void TxClampRectWidth(TxRect* r) {
    r->right = std::min(r->right, 8192);
    r->left = std::max(r->left, -8192);
}

uint32_t TxMaskToBits(const TxStyleInfo& record) {
    uint32_t bits = 0;
    for (int n = 0; n < kTxStyleAttributeCount; ++n)
        if (record.attributes[n] != 0) bits |= 1u << n;
    return bits;
}

void TxBitsToMask(uint32_t bits, TxStyleInfo* record) {
    // A round trip through the bits keeps only whether an attribute was set: any non-zero value
    // comes back as -1.
    for (int n = 0; n < kTxStyleAttributeCount; ++n) record->attributes[n] = (bits >> n) & 1 ? -1 : 0;
}

int32_t TxUnderlineKind(const TxStyleInfo& style) {
    bool spaces = style.styleFlags & kTxStyleUnderlineSpaces;
    int32_t kind = 0;
    if (style.attributes[kTxAttrDoubleUnderline]) kind |= kTxLineDouble;
    if (style.attributes[kTxAttrDottedUnderline]) kind |= kTxLineDotted;
    if (style.attributes[kTxAttrWordUnderline] && !spaces) kind |= kTxLineWords;
    if (style.attributes[kTxAttrOverline]) kind |= kTxLineOver;
    // Reached with no other line kind set, which is what makes this value stand alone: word
    // underline with underline-spaces gives 0x8, but adding an overline gives 0x10 only.
    if (kind == 0 && spaces && (style.attributes[kTxAttrUnderline] || style.attributes[kTxAttrWordUnderline]))
        kind = kTxLineUnderSpaces;
    return kind;
}

void TxCToPascal(uint8_t* out, const char* in) {
    size_t length = std::min<size_t>(std::strlen(in), 255);
    // The characters move before the length byte is written, because when both pointers are the
    // same, out[0] still holds the first character.
    std::memmove(out + 1, in, length);
    out[0] = uint8_t(length);
}

void TxPascalToC(char* out, const uint8_t* in) {
    // Read before the move, which overwrites this byte when converting in place.
    size_t length = in[0];
    std::memmove(out, in + 1, length);
    out[length] = '\0';
}

const uint8_t* TxCaseTransform(TxDocRef document, const TxStyleInfo& style, const uint8_t* text, int32_t count) {
    bool transforms = style.attributes[kTxAttrAllCaps] || style.attributes[kTxAttrAllLower] ||
                      style.attributes[kTxAttrSmallCaps];
    if (!transforms || (style.styleFlags & kTxStyleNoCaseTransform) || count <= 0) return nullptr;
    TxBlockRef buffer = TxDocLock(document)->caseBuffer;
    TxSetBlockCount(buffer, count);
    auto* out = static_cast<uint8_t*>(TxGetElementPtr(buffer, 0, 0, false));
    // Lower case wins when a style also asks for capitals.
    bool lower = style.attributes[kTxAttrAllLower] != 0;
    // The C locale maps the ASCII letters only; the Windows-1252 letters
    // above 0x7F keep their case, as the default run-time locale does.
    for (int32_t i = 0; i < count; ++i) out[i] = uint8_t(lower ? std::tolower(text[i]) : std::toupper(text[i]));
    return out;
}
