/*
 * Turns a style and its font record into a platform font and keeps the fonts made for reuse. The
 * bytes built by TxBuildLogFont are the cache key: a lookup compares them with the cached entries,
 * appends an entry when none match, and writes the handle and index into the style. That index
 * leads back to the entry, which also holds character widths. The cache, the default font and the
 * display are reached through the globals, so the display must exist before a font is looked up.
 * Emptying the cache makes indexes and handles still held in styles stale.
 */
#include "TxDeviceFonts.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "TxDeviceLayer.h"
#include "TxDisplay_p.h"
#include "TxDocument.h"
#include "TxDocumentRecord_p.h"
#include "TxGeometry.h"
#include "TxGlobals.h"
#include "TxMemory.h"
#include "TxUtilities.h"

namespace {

// Stored for the two accessors below; TxSelectStyleFont decides by the display's pageFontSwitch
// instead.
bool gPageFontMode = false;

constexpr int kNameLimit = 63;       // characters of a length-prefixed name
// One less than kNameLimit: after the length byte and 62 characters, the last byte of the 64-byte
// area stays zero.
constexpr int kConvertedLimit = 62;  // characters kept of a zero-terminated name
constexpr int32_t kDefaultLanguage = 0x101;

// A point size of 0 means 12 points. The logical font and the cache entry both take their size
// from here, so they agree.
TxFixed PointSizeOf(const TxStyleInfo& style) { return style.pointSize != 0 ? style.pointSize : 12 * kTxFixedOne; }

// The length byte is limited here as well, so a record that has not been through LimitName cannot
// make the read run past the name area.
std::string PascalName(const uint8_t* name) {
    int length = std::min<int>(name[0], kNameLimit);
    return std::string(reinterpret_cast<const char*>(name + 1), size_t(length));
}

// A zero-terminated name in the 64-byte area becomes length-prefixed.
void ConvertName(uint8_t* name) {
    // The extra zero byte ends the text even when the name fills its whole area without a
    // terminator. The copy is needed because the characters move up one byte to make room for the
    // length.
    char text[kTxFontNameBytes + 1] = {};
    std::memcpy(text, name, kTxFontNameBytes);
    size_t length = std::min<size_t>(std::strlen(text), kConvertedLimit);
    std::memset(name, 0, kTxFontNameBytes);
    name[0] = uint8_t(length);
    std::memcpy(name + 1, text, length);
}

// A length byte of 64 or more is cut to 63; the area behind the name is
// zero-filled so that records compare equal byte for byte.
void LimitName(uint8_t* name) {
    if (name[0] > kNameLimit) name[0] = kNameLimit;
    // With a length of 5 this clears 58 bytes from offset 6 on; with 63 there is nothing left to
    // clear.
    std::memset(name + 1 + name[0], 0, size_t(kTxFontNameBytes - 1 - name[0]));
}

void SetName(uint8_t* name, const std::string& text) {
    size_t length = std::min<size_t>(text.size(), kNameLimit);
    std::memset(name, 0, kTxFontNameBytes);
    name[0] = uint8_t(length);
    std::memcpy(name + 1, text.data(), length);
}

// Tries the face name first and the alternate name only when there is one. A record already marked
// as existing is accepted without asking the platform.
void LookUpFace(TxGraphicsPlatform& platform, TxFontInfo* font) {
    if (font->fontFlags & kTxFontFaceExists) return;
    if (platform.FaceExists(PascalName(font->faceName)))
        font->fontFlags |= kTxFontFaceExists;
    else if (font->altName[0] != 0 && platform.FaceExists(PascalName(font->altName)))
        font->fontFlags |= kTxFontFoundAsAlternate;
    else
        font->fontFlags |= kTxFontFaceMissing;
}

// Bits are only added, never cleared. Character set 178, for example, passes both tests and gets
// 0x6000 and 0x8000, while 1 gets neither.
void SetCharSetFlags(TxFontInfo* font) {
    font->codePage = 1252;
    if (font->charSet > 2) font->charSetWord |= 0x6000;
    if (font->charSet == 177 || font->charSet == 178 || font->charSet == 222) font->charSetWord |= 0x8000;
}

void SetPlatformDefaults(TxFontInfo* font) {
    if (font->outputPrecision == 0) font->outputPrecision = 7;
    if (font->quality == 0) font->quality = 1;
}

// Searches in order of creation and appends on a miss, so an index stays the same until the cache
// is emptied. A new platform font belongs to the cache, and TxDeleteCachedFonts deletes it.
int32_t FindOrCreate(TxGlobals* globals, const TxLogFont& logFont, TxFixed pointSize) {
    TxDisplay& display = TxGetDisplay(globals);
    int32_t count = TxGetBlockCount(globals->fontCache);
    {
        // The lock covers the search only and ends before the block is resized below.
        TxBlockLock lock(globals->fontCache);
        const auto* entries = lock.As<TxFontCacheEntry>();
        for (int32_t i = 0; i < count; ++i)
            if (std::memcmp(&entries[i].logFont, &logFont, sizeof logFont) == 0) return i;
    }
    TxFontHandle handle = display.platform->CreateFont(logFont);
    TxSetBlockCount(globals->fontCache, count + 1);
    // The element's address is taken after the block has grown, not before. Clearing the entry
    // leaves kTxWidthsKnown unset until widths are supplied.
    auto* entry = static_cast<TxFontCacheEntry*>(TxGetElementPtr(globals->fontCache, count, 0, false));
    std::memset(entry, 0, sizeof *entry);
    entry->font = handle;
    entry->pointSize = pointSize;
    entry->logFont = logFont;
    return count;
}

}  // namespace

TxLogFont TxBuildLogFont(const TxStyleInfo& style, const TxFontInfo& font, int32_t resolution) {
    TxLogFont out;
    // Clears padding and the tail of the face name too: logical fonts are compared with memcmp,
    // and stray bytes would make equal fonts look different.
    std::memset(&out, 0, sizeof out);
    // For example, 12 points at 96 dots per inch give 12 * 96 / 72 = 16, stored as -16; a negative
    // height asks for the em height, not the cell height.
    double em = double(PointSizeOf(style)) / kTxFixedOne * resolution / 72.0;
    out.height = -int32_t(std::lround(em));
    out.width = int32_t(std::lround(double(style.charWidth) / kTxFixedOne));
    out.weight = style.attributes[kTxAttrBold] ? 700 : 400;
    out.italic = style.attributes[kTxAttrItalic] ? 1 : 0;
    out.underline = style.attributes[kTxAttrUnderline] ? 1 : 0;
    out.strikeOut = style.attributes[kTxAttrStrikeOut] ? 1 : 0;
    out.outPrecision = uint8_t(font.outputPrecision);
    out.clipPrecision = uint8_t(font.clipPrecision);
    out.quality = uint8_t(font.quality);
    out.pitchAndFamily = uint8_t(font.pitchAndFamily);
    out.charSet = uint8_t(font.charSet);
    // The length-prefixed name, as far as the logical font's area holds it
    // (this runs for every run measured and drawn: no string is made).
    const uint8_t* name = (font.fontFlags & kTxFontUseAlternate) ? font.altName : font.faceName;
    // The first limit guards against a bad length byte, the second leaves room for the terminating
    // zero that the memset above has already put there.
    const size_t length = std::min<size_t>(std::min<int>(name[0], kNameLimit), kTxLogFontFaceBytes - 1);
    std::memcpy(out.faceName, name + 1, length);
    return out;
}

TxFontHandle TxGetStyleFontAt(TxGlobals* globals, int32_t resolution, TxStyleInfo* style, const TxFontInfo* font) {
    TxLogFont logFont = TxBuildLogFont(*style, *font, resolution);
    int32_t index = FindOrCreate(globals, logFont, PointSizeOf(*style));
    TxFontCacheEntry* entry = TxFontCacheEntryAt(globals, index);
    style->platformFont = entry->font;
    style->fontCacheIndex = index;
    return entry->font;
}

// Only the globals and the resolution are copied out under the lock; the cache is searched after
// it has been released.
TxFontHandle TxGetStyleFont(TxDocRef document, TxStyleInfo* style, const TxFontInfo* font) {
    TxGlobals* globals;
    int32_t resolution;
    {
        TxDocLock d(document);
        globals = d->globals;
        resolution = d->device.resolution;
    }
    return TxGetStyleFontAt(globals, resolution, style, font);
}

// Goes round the cache: the style record is not changed, and TxDeleteCachedFonts knows nothing of
// the font returned.
TxFontHandle TxCreateStyleFont(const TxFontInfo* font, TxLogFont* out, const TxStyleInfo* style, TxDocRef document) {
    TxGlobals* globals;
    int32_t resolution;
    {
        TxDocLock d(document);
        globals = d->globals;
        resolution = d->device.resolution;
    }
    *out = TxBuildLogFont(*style, *font, resolution);
    return TxGetDisplay(globals).platform->CreateFont(*out);
}

// The pointer leads into the cache block, which FindOrCreate resizes, so fetch it again after
// another font lookup.
TxFontCacheEntry* TxFontCacheEntryAt(TxGlobals* globals, int32_t index) {
    if (index < 0 || index >= TxGetBlockCount(globals->fontCache)) return nullptr;
    return static_cast<TxFontCacheEntry*>(TxGetElementPtr(globals->fontCache, index, 0, false));
}

int32_t TxFontCacheCount(TxGlobals* globals) { return TxGetBlockCount(globals->fontCache); }

void TxDeleteCachedFonts(TxGlobals* globals) {
    // Start-up can fail before the cache is usable, and disposal still comes through here.
    if (globals->fontCache == 0 || !TxIsValidBlock(globals->fontCache)) return;
    TxDisplay& display = TxGetDisplay(globals);
    for (int32_t i = 0, n = TxGetBlockCount(globals->fontCache); i < n; ++i)
        display.platform->DeleteFont(TxFontCacheEntryAt(globals, i)->font);
    TxSetBlockCount(globals->fontCache, 0);
}

void TxSetStyleCharWidths(TxDocRef document, const TxStyleInfo* style, const int32_t widths[256]) {
    TxGlobals* globals;
    TxBlockRef styleList, fontList;
    {
        TxDocLock d(document);
        globals = d->globals;
        styleList = d->styleList;
        fontList = d->fontList;
    }
    if (styleList != 0) {
        // Compared as records are stored: a copy that carries its font, or
        // the mark of earlier widths, is still the same style.
        auto identity = [](TxStyleInfo s) {
            // These fields vary between copies of one style, so they are cleared on both sides
            // before comparing. Only the first matching record is marked.
            s.gap = 0;
            s.spare = 0;
            s.platformFont = 0;
            s.fontCacheIndex = 0;
            s.recordState &= ~kTxStyleOwnWidths;
            return s;
        };
        const TxStyleInfo wanted = identity(*style);
        TxBlockLock lock(styleList);
        auto* records = lock.As<TxStyleInfo>();
        for (int32_t i = 0, n = TxGetBlockCount(styleList); i < n; ++i) {
            const TxStyleInfo record = identity(records[i]);
            if (std::memcmp(&record, &wanted, kTxStyleIdentityBytes) == 0) {
                records[i].recordState |= kTxStyleOwnWidths;
                break;
            }
        }
    }
    // A font index outside the document's list falls back to the default font.
    TxFontInfo font = globals->defaultFont;
    if (fontList != 0 && style->fontIndex >= 0 && style->fontIndex < TxGetBlockCount(fontList))
        TxGetElement(fontList, style->fontIndex, &font);
    // The lookup writes the handle and cache index into the style it is given, so it works on a
    // copy of the caller's constant record.
    TxStyleInfo copy = *style;
    TxGetStyleFont(document, &copy, &font);
    TxFontCacheEntry* entry = TxFontCacheEntryAt(globals, copy.fontCacheIndex);
    // Whole units become fixed point. The entry belongs to the logical font, so other styles that
    // resolve to the same font share these widths.
    for (int c = 0; c < 256; ++c) entry->widths[c] = widths[c] * kTxFixedOne;
    entry->flags |= kTxWidthsKnown;
}

void TxSetPageFontMode(bool on) { gPageFontMode = on; }
bool TxGetPageFontMode() { return gPageFontMode; }

bool TxFontFaceExists(TxGlobals* globals, const TxFontInfo* font, bool useAlternate) {
    return TxGetDisplay(globals).platform->FaceExists(PascalName(useAlternate ? font->altName : font->faceName));
}

void TxDefaultFontCompletion(TxDocRef document, TxFontInfo* font) {
    // A record with no names and nothing to convert is left untouched, flags included.
    bool unconverted = font->fontFlags & (kTxFontNameUnconverted | kTxFontAlternateUnconverted);
    if (font->faceName[0] == 0 && font->altName[0] == 0 && !unconverted) return;
    TxGlobals* globals = TxGetGlobals(document);
    TxDisplay& display = TxGetDisplay(globals);
    if (font->languageSelector == 0) font->languageSelector = kDefaultLanguage;
    font->fontFlags &= ~kTxFontUseAlternate;
    // Conversion must come before LimitName. An unconverted "Arial" begins with the byte 65, which
    // LimitName would take for a length and cut to 63.
    if (font->fontFlags & kTxFontNameUnconverted) ConvertName(font->faceName);
    if (font->fontFlags & kTxFontAlternateUnconverted) ConvertName(font->altName);
    // Cleared so that completing the record a second time does not convert names that already
    // carry a length byte.
    font->fontFlags &= ~(kTxFontNameUnconverted | kTxFontAlternateUnconverted);
    LimitName(font->faceName);
    LimitName(font->altName);
    // These two bits make up kTxFontFaceMissing; an earlier result is dropped before the face is
    // looked up again.
    font->fontFlags &= ~uint16_t(0x2 | 0x8);
    if (font->faceName[0] != 0) LookUpFace(*display.platform, font);
    SetPlatformDefaults(font);
    // Without a face name the record takes the face now selected in the device's context, and
    // stays nameless if there is no context. This face is not looked up.
    if (font->faceName[0] == 0) {
        TxDevice* device = TxDocumentDevice(document);
        const TxDeviceDCScope taken(device);
        TxGraphicsContext* context = taken.Get();
        SetName(font->faceName, context != nullptr ? context->GetTextFace() : std::string());
    }
    SetCharSetFlags(font);
}

void TxCompleteDefaultFont(TxGlobals* globals) {
    TxDisplay& display = TxGetDisplay(globals);
    TxFontInfo* font = &globals->defaultFont;
    // The default face is marked as existing without a lookup. TxCreateDisplayDC calls this once
    // the memory context that supplies the name is there.
    font->fontFlags |= kTxFontFaceExists;
    font->languageSelector = kDefaultLanguage;
    SetPlatformDefaults(font);
    if (font->charSet == 0) font->charSet = 1;
    if (font->faceName[0] == 0 && display.memoryContext != nullptr)
        SetName(font->faceName, display.memoryContext->GetTextFace());
    font->fontFlags |= 0x8;
    SetCharSetFlags(font);
}

void TxSelectStyleFont(TxGlobals* globals, TxDevice* device, TxStyleInfo* style, const TxFontInfo* font) {
    TxDisplay& display = TxGetDisplay(globals);
    const TxDeviceDCScope taken(device);
    TxGraphicsContext* context = taken.Get();
    if (context != nullptr) {
        // A device drawing at a scale places its text at scaled places, so
        // its fonts are made for the scaled resolution too.
        int32_t resolution = device->resolution;
        if (device->scale != 0) TxScaleValue(device->scale, 0, &resolution);
        // Scaling down could bring the resolution to 0, and with it the em height.
        resolution = std::max(resolution, 1);
        TxFontHandle handle;
        if (display.pageFontSwitch) {
            TxLogFont logFont = TxBuildLogFont(*style, *font, resolution);
            // The font held is selected again when the same one is asked
            // for: a page's runs ask for the one font time after time.
            const bool held = display.fontList.size() == 1 &&
                              std::memcmp(&display.pageLogFont, &logFont, sizeof logFont) == 0;
            handle = held ? display.fontList.front() : display.platform->CreateFont(logFont);
            // The font replaced is saved only if none is saved yet and it is not one of the
            // display's page fonts, since those are deleted and TxReleaseDeviceDC selects the
            // saved font again later.
            TxFontHandle previous = context->SelectFont(handle);
            if (device->savedFont == 0 && std::find(display.fontList.begin(), display.fontList.end(), previous) ==
                                              display.fontList.end())
                device->savedFont = previous;
            if (!held) {
                // The old page fonts go only after the new one has been selected in their place.
                for (TxFontHandle old : display.fontList) display.platform->DeleteFont(old);
                display.fontList.assign(1, handle);
                display.pageLogFont = logFont;
            }
        } else {
            // Unlike the page font branch, this one also updates the handle and cache index in the
            // style.
            handle = TxGetStyleFontAt(globals, resolution, style, font);
            TxFontHandle previous = context->SelectFont(handle);
            if (device->savedFont == 0 && previous != 0 && previous != handle) device->savedFont = previous;
        }
        context->SetTextColor(TxDeviceColor(*device, style->textColor));
        // Clears extra spacing that an earlier justified line may have left in the context.
        context->SetTextJustification(0, 0);
    }
}
