#include "TxMeasure.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "TxDeviceFonts.h"
#include "TxDeviceLayer.h"
#include "TxDisplay_p.h"
#include "TxDocument.h"
#include "TxDocumentRecord_p.h"
#include "TxGlobals.h"
#include "TxMemory.h"
#include "TxProcTable.h"
#include "TxStyleWalker.h"
#include "TxGeometry.h"
#include "TxRecords.h"
#include "TxUtilities.h"

namespace {

constexpr int kHyphen = 0, kPeriod = 1, kSingleQuote = 9, kDoubleQuote = 10, kLeftSingle = 11, kRightSingle = 12,
              kLeftDouble = 13, kRightDouble = 14;
constexpr uint8_t kOptionalHyphen = 31;
constexpr uint8_t kPageBreak = 12;
constexpr uint8_t kCode14 = 14;
constexpr uint32_t kNoExternalLeading = 0x4;
constexpr uint32_t kNoDoubleUnderlineLeading = 0x40000000;

uint8_t SpecialByte(const TxGlobals* globals, int index) { return globals->specialStrings[index][1]; }

// The widths of the font's bytes as far as they are known: a cached font
// has each byte measured when a text first holds it (measuring a byte costs
// the platform far more than placing it), the paragraph and line-end marks
// taking no width; an entry marked for remeasuring (page devices) is
// measured whole into `scratch` each time. Bytes not measured yet stand
// as kTxWidthUnmeasured in the table answered.
TxFixed* FontWidths(TxGlobals* globals, TxGraphicsContext* context, int32_t cacheIndex, TxFixed* scratch) {
    TxFontCacheEntry* entry = TxFontCacheEntryAt(globals, cacheIndex);
    if (entry == nullptr || (entry->flags & kTxWidthsRemeasure)) {
        context->GetCharAdvances(scratch);
        return scratch;
    }
    if (!(entry->flags & (kTxWidthsKnown | kTxWidthsPartial))) {
        std::fill(std::begin(entry->widths), std::end(entry->widths), kTxWidthUnmeasured);
        entry->widths[uint8_t(globals->specialChars[kTxCharParagraph])] = 0;
        entry->widths[uint8_t(globals->specialChars[kTxCharLineEnd])] = 0;
        entry->flags |= kTxWidthsPartial;
    }
    return entry->widths;
}

// Measures the bytes of the text not measured yet into the font's table,
// all of them in one question to the platform.
void MeasureUnmeasured(TxGraphicsContext* context, TxFixed* widths, const uint8_t* text, int32_t count) {
    uint8_t wanted[256];
    int32_t n = 0;
    bool listed[256] = {};
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t c = text[i];
        if (widths[c] != kTxWidthUnmeasured || listed[c]) continue;
        listed[c] = true;
        wanted[n++] = c;
    }
    if (n == 0) return;
    TxFixed measured[256];
    context->GetCharAdvancesOf(wanted, n, measured);
    for (int32_t i = 0; i < n; ++i) widths[wanted[i]] = measured[wanted[i]];
}

uint32_t QuoteClass(const TxGlobals* globals, uint8_t c) {
    if (c == SpecialByte(globals, kSingleQuote)) return kTxQuoteStraight | kTxQuoteSingle;
    if (c == SpecialByte(globals, kDoubleQuote)) return kTxQuoteStraight;
    if (c == SpecialByte(globals, kLeftSingle)) return kTxQuoteOpening | kTxQuoteSingle;
    if (c == SpecialByte(globals, kRightSingle)) return kTxQuoteClosing | kTxQuoteSingle;
    if (c == SpecialByte(globals, kLeftDouble)) return kTxQuoteOpening;
    if (c == SpecialByte(globals, kRightDouble)) return kTxQuoteClosing;
    return 0;
}

}  // namespace

namespace {

// A mode of PositionsOn for the layout's measure: the cumulative positions
// (positions[0] untouched) of the widths the widths mode gives, letter
// spacing taken as that mode takes it. The sums come out where a pass over
// the widths would add them up.
constexpr int32_t kSumsOfWidths = -1;

// The running sum of the widths of the text without a justification extra,
// into `positions` as `Sums` asks (each position from `first`, one past the
// character's index, else each character's own width at its index). Answers
// the whole part of the last sum.
template <bool Sums>
int32_t RunningSums(TxGraphicsContext* context, TxFixed* widths, const uint8_t* text, int32_t count, int64_t spacing,
                    int64_t& sum, int32_t first, int32_t* positions) {
    int32_t last = first;
    for (int32_t i = 0; i < count; ++i) {
        TxFixed width = widths[text[i]];
        if (width == kTxWidthUnmeasured) {
            MeasureUnmeasured(context, widths, text + i, count - i);
            width = widths[text[i]];
        }
        sum += width + spacing;
        const int32_t position = int32_t(sum >> 16);
        if constexpr (Sums)
            positions[i + 1] = position - first;
        else
            positions[i] = position - last;
        last = position;
    }
    return last;
}

// Positions of the text in the style's font made for `resolution`, on a
// context already taken; see TxCharacterPositions.
int32_t PositionsOn(TxGlobals* globals, TxGraphicsContext* context, int32_t resolution, TxStyleInfo* style,
                    const TxFontInfo* font, int32_t mode, const uint8_t* text, int32_t count, int32_t extra,
                    int32_t breakCount, int32_t* positions, TxFixed* carry = nullptr) {
    int32_t saved = context->SaveState();
    context->SetMapMode(TxMapMode::Text);
    TxFontHandle handle = TxGetStyleFontAt(globals, resolution, style, font);
    TxFontHandle previous = context->SelectFont(handle);
    TxFixed scratch[256];
    TxFixed* widths = FontWidths(globals, context, style->fontCacheIndex, scratch);
    TxTextMetrics metrics = context->GetTextMetrics();

    uint8_t breakChar = metrics.breakChar;
    int64_t perBreak = 0;
    if (extra != 0) perBreak = (int64_t(extra) << 16) / (breakCount > 0 ? breakCount : count);
    int64_t spacing = style->letterSpacing;
    const bool sums = mode == kSumsOfWidths;
    const bool perCharacter = sums || mode == kTxPositionsWidths || mode == kTxPositionsFixedWidths;
    if (!perCharacter && spacing != 0) spacing -= int64_t(metrics.overhang) << 16;

    int64_t sum = carry != nullptr ? int64_t(*carry) : 0;
    const int32_t first = int32_t(sum >> 16);
    int32_t last = first;
    if (!perCharacter) positions[0] = 0;
    if (perBreak == 0 && sums) {
        last = RunningSums<true>(context, widths, text, count, spacing, sum, first, positions);
    } else if (perBreak == 0 && mode == kTxPositionsWidths) {
        last = RunningSums<false>(context, widths, text, count, spacing, sum, first, positions);
    } else {
        for (int32_t i = 0; i < count; ++i) {
            const int64_t before = sum;
            TxFixed width = widths[text[i]];
            if (width == kTxWidthUnmeasured) {
                MeasureUnmeasured(context, widths, text + i, count - i);
                width = widths[text[i]];
            }
            sum += width + spacing;
            if (perBreak != 0 && (breakCount == 0 || text[i] == breakChar)) sum += perBreak;
            // The whole part of the running sum: fractions carry to the next
            // character instead of being rounded away one by one.
            int32_t position = int32_t(sum >> 16);
            if (mode == kTxPositionsFixedWidths)
                positions[i] = int32_t(sum - before);
            else if (mode == kTxPositionsWidths)
                positions[i] = position - last;
            else
                positions[i + 1] = position - first;
            last = position;
        }
    }
    context->SelectFont(previous);
    context->RestoreState(saved);
    if (carry != nullptr) *carry = TxFixed(sum - (int64_t(last) << 16));
    return last - first;
}

}  // namespace

int32_t TxCharacterPositions(TxGlobals* globals, TxDevice* device, TxStyleInfo* style, const TxFontInfo* font,
                             int32_t mode, const uint8_t* text, int32_t count, int32_t extra, int32_t breakCount,
                             int32_t* positions, TxFixed* carry) {
    const TxDeviceDCScope taken(device);
    TxGraphicsContext* context = taken.Get();
    int32_t total = 0;
    if (context == nullptr || count <= 0) {
        if (mode != kTxPositionsWidths && positions != nullptr) positions[0] = 0;
    } else {
        total = PositionsOn(globals, context, device->resolution, style, font, mode, text, count, extra, breakCount,
                            positions, carry);
    }
    return total;
}

bool TxStyleHasUnits(const TxStyleInfo& style) {
    return style.unitSizeMinusOne > 0 && style.unitSizeMinusOne < 32766;
}

uint32_t TxUnitClass(const TxStyleInfo& style, int32_t intoRun, uint32_t mask) {
    const int32_t group = style.unitSizeMinusOne;
    const int32_t within = intoRun % (group + 1);
    const uint32_t answer = within == 0 ? kTxClassUnitFirst : within == group ? kTxClassUnitLast : kTxClassInsideUnit;
    return (answer | kTxClassGroupedUnit) & mask;
}

uint32_t TxCharacterClass(const TxGlobals* globals, const TxStyleInfo& style, const uint8_t* text, int32_t length,
                          int32_t position, uint32_t mask) {
    if (position < 0 || position >= length) return 0;
    if (TxStyleHasUnits(style)) return TxUnitClass(style, position, mask);
    uint8_t c = text[position];
    uint32_t answer = 0;
    if (c < 33) {
        if (c == kOptionalHyphen) return 0x39 & mask;
        answer = kTxClassBlank | 0x6;
        if (c < 32) answer |= kTxClassControl;
        if (c == uint8_t(globals->specialChars[kTxCharParagraph])) answer |= kTxClassParagraphEnd;
        if (c == uint8_t(globals->specialChars[kTxCharLineEnd])) answer |= kTxClassLineEnd;
        if (c == uint8_t(globals->specialChars[kTxCharTab])) answer |= kTxClassTab;
        if (c == kCode14) answer |= kTxClassContainerBreak;
        if (c == kPageBreak) answer |= kTxClassPageBreak;
        return answer & mask;
    }
    if (c == uint8_t(globals->specialChars[kTxCharForwardDelete])) return kTxClassOtherControl & mask;
    bool punctuationBelow30 = c < 0x30 && c != SpecialByte(globals, kSingleQuote) &&
                              c != SpecialByte(globals, kPeriod) && c != SpecialByte(globals, kHyphen);
    if (c == SpecialByte(globals, kHyphen))
        answer = 0x32;
    else if (c == SpecialByte(globals, kPeriod) || (c >= 0x3A && c <= 0x40) || punctuationBelow30 ||
             c == SpecialByte(globals, kLeftDouble) || c == SpecialByte(globals, kRightDouble))
        answer = 0x14;
    else
        answer = 0x30;
    uint32_t extraBits = 0;
    if (c >= '0' && c <= '9') extraBits |= kTxClassDigit;
    if (c == '.') extraBits |= kTxClassPeriod;
    if (c >= 'A' && c <= 'Z') extraBits |= kTxClassUpperCase;
    if (c >= 0x21 && c <= 0x3F && !(c >= '0' && c <= '9')) extraBits |= kTxClassPunctuation;
    extraBits |= QuoteClass(globals, c);
    if (extraBits == 0 && (mask & kTxClassNone)) extraBits = kTxClassNone;
    return (answer | extraBits) & mask;
}

TxStyleInfo TxSmallCapsStyle(TxDocRef document, const TxStyleInfo& style) {
    int32_t index = style.smallCapsCompanion;
    TxBlockRef styles = TxDocLock(document)->styleList;
    if (index > 0 && styles != 0 && index < TxGetBlockCount(styles)) {
        TxStyleInfo companion;
        TxGetElement(styles, index, &companion);
        // A record that still has small capitals is no companion (an index
        // that went stale, or the record itself).
        if (companion.attributes[kTxAttrSmallCaps] == 0) return companion;
    }
    return TxMakeSmallCapsCompanion(style);
}

int32_t TxUpperCaseRun(const TxGlobals* globals, const TxStyleInfo& style, const uint8_t* text, int32_t count,
                       bool* upper) {
    if (count <= 0) return 0;
    bool first = TxCharacterClass(globals, style, text, count, 0, kTxClassUpperCase) != 0;
    int32_t n = 1;
    while (n < count && (TxCharacterClass(globals, style, text, count, n, kTxClassUpperCase) != 0) == first) ++n;
    if (upper != nullptr) *upper = first;
    return n;
}

int32_t TxCountBreakChars(const uint8_t* text, int32_t count, uint8_t breakChar) {
    return int32_t(std::count(text, text + std::max(count, 0), breakChar));
}

int32_t TxMeasureText(TxDocRef document, const TxStyleInfo* style, const uint8_t* text, int32_t count, int32_t extra,
                      int32_t* positions, uint16_t* classes, TxFixed* carry) {
    TxGlobals* globals = TxGetGlobals(document);
    positions[0] = 0;
    if (count <= 0) return 0;
    if (style->styleFlags & kTxStyleInvisible) {
        std::memset(positions, 0, sizeof(int32_t) * size_t(count + 1));
        if (classes != nullptr) std::memset(classes, 0, sizeof(uint16_t) * size_t(count));
        return 0;
    }
    // The case-transformed text lives in a buffer of the document that the
    // next transform reuses: keep a copy of it. Untransformed text is
    // measured where it stands.
    const uint8_t* transformed = TxCaseTransform(document, *style, text, count);
    std::vector<uint8_t> copy;
    if (transformed != nullptr) copy.assign(transformed, transformed + count);
    const uint8_t* shown = transformed != nullptr ? copy.data() : text;
    TxDevice* device = TxDocumentDevice(document);
    const bool smallCaps = style->attributes[kTxAttrSmallCaps] != 0;
    TxStyleInfo plain = *style;
    TxFontInfo plainFont = TxFontRecordOfStyle(document, globals, plain);
    const auto classify = [&] {
        if (classes != nullptr)
            for (int32_t i = 0; i < count; ++i)
                classes[i] = uint16_t(TxCharacterClass(globals, *style, shown, count, i, 0xFFFF));
    };
    // One style and no optional hyphen (nearly every run a layout measures):
    // the widths are summed as they are measured, in one pass.
    if (!smallCaps && std::memchr(shown, kOptionalHyphen, size_t(count)) == nullptr) {
        const TxDeviceDCScope taken(device);
        TxGraphicsContext* context = taken.Get();
        if (context == nullptr) {
            std::memset(positions + 1, 0, sizeof(int32_t) * size_t(count));
        } else {
            const int32_t breaks = extra != 0 ? TxCountBreakChars(shown, count, ' ') : 0;
            PositionsOn(globals, context, device->resolution, &plain, &plainFont, kSumsOfWidths, shown, count, extra,
                        breaks, positions, carry);
        }
        classify();
        return positions[count];
    }
    // Each character's width goes to positions[i + 1] (0 where nothing is
    // measured); the running sum then turns them into positions in place.
    int32_t* widths = positions + 1;
    std::memset(widths, 0, sizeof(int32_t) * size_t(count));

    // Small capitals are measured in runs: upper-case letters in the style,
    // everything else (shown in capitals) in the smaller companion. The
    // extra space is shared out by break characters as a 16.16 ratio, each
    // run taking the whole part of its share and carrying the fraction.
    TxStyleInfo companion;
    TxFontInfo companionFont;
    if (smallCaps) {
        companion = TxSmallCapsStyle(document, *style);
        companionFont = TxFontRecordOfStyle(document, globals, companion);
    }
    const uint8_t breakChar = ' ';
    int32_t allBreaks = TxCountBreakChars(shown, count, breakChar);
    int64_t ratio = 0;
    if (smallCaps && extra != 0) ratio = (int64_t(extra) << 16) / (allBreaks > 0 ? allBreaks : count);
    int64_t carried = 0;
    for (int32_t at = 0; at < count;) {
        bool upper = true;
        int32_t n = smallCaps ? TxUpperCaseRun(globals, *style, text + at, count - at, &upper) : count;
        TxStyleInfo& runStyle = upper ? plain : companion;
        TxFontInfo& runFont = upper ? plainFont : companionFont;
        int32_t breaks = smallCaps ? TxCountBreakChars(shown + at, n, breakChar) : allBreaks;
        int32_t runExtra = extra;
        if (smallCaps) {
            int64_t share = carried + ratio * (allBreaks > 0 ? breaks : n);
            runExtra = int32_t(share >> 16);
            carried = share - (int64_t(runExtra) << 16);
        }
        TxCharacterPositions(globals, device, &runStyle, &runFont, kTxPositionsWidths, shown + at, n, runExtra,
                             smallCaps ? breaks : allBreaks, widths + at, carry);
        at += n;
    }
    // An optional hyphen takes the width of the hyphen.
    if (std::memchr(shown, kOptionalHyphen, size_t(count)) != nullptr) {
        int32_t hyphen = 0;
        uint8_t hyphenByte = SpecialByte(globals, kHyphen);
        TxCharacterPositions(globals, device, &plain, &plainFont, kTxPositionsWidths, &hyphenByte, 1, 0, 0, &hyphen);
        for (int32_t i = 0; i < count; ++i)
            if (shown[i] == kOptionalHyphen) widths[i] = hyphen;
    }
    for (int32_t i = 0; i < count; ++i) positions[i + 1] += positions[i];
    classify();
    return positions[count];
}

void TxDefaultFontProc(TxDocRef document, TxStyleInfo* style, TxFontInfo* font) {
    TxGlobals* globals = TxGetGlobals(document);
    uint32_t attributes = TxGetAttributes(document);
    TxDevice* device = TxDocumentDevice(document);
    int16_t saved = TxSaveDeviceState(document);
    TxGraphicsContext* context = device->context;
    TxTextMetrics metrics;
    if (context != nullptr) {
        TxFontHandle previous = context->SelectFont(TxGetStyleFontAt(globals, device->resolution, style, font));
        metrics = context->GetTextMetrics();
        context->SelectFont(previous);
    }
    TxRestoreDeviceState(document, saved);
    int32_t ascent = metrics.ascent;
    int32_t descent = metrics.descent;
    int32_t raise = style->attributes[kTxAttrSuperscript];
    int32_t lower = style->attributes[kTxAttrSubscript];
    if (style->shiftMode == kTxShiftPercent) {
        raise = raise * (metrics.ascent + metrics.descent) / 100;
        lower = lower * (metrics.ascent + metrics.descent) / 100;
    }
    style->ascent = int16_t(ascent + raise);
    style->descent = int16_t(descent + lower);
    style->leading = int16_t((attributes & kNoExternalLeading) ? 0 : metrics.externalLeading);
    style->overhang = metrics.overhang;
    if (font->charSetWord & (0x2000 | 0x8000))
        style->styleFlags |= kTxStyleTwoByteFont;
    else
        style->styleFlags &= ~kTxStyleTwoByteFont;
    if (font->charSetWord & 0x8000)
        style->styleFlags |= kTxStyleRightToLeft;
    else
        style->styleFlags &= ~kTxStyleRightToLeft;
    if (style->attributes[kTxAttrDoubleUnderline] && !(attributes & kNoDoubleUnderlineLeading)) {
        if (style->attributes[kTxAttrOverline])
            style->ascent = int16_t(style->ascent + 2);
        else
            style->leading = int16_t(style->leading + 2);
    }
}

int32_t TxDefaultMeasureProc(TxDocRef document, const TxStyleInfo* style, const uint8_t* text, int32_t count,
                             int32_t* positions) {
    return TxMeasureText(document, style, text, count, 0, positions, nullptr);
}

int32_t TxScaledWidthDifference(TxDocRef document, const TxStyleInfo* style, const uint8_t* text, int32_t length,
                                int32_t* scaled) {
    if (scaled != nullptr) *scaled = 0;
    TxDevice* device = TxDocumentDevice(document);
    TxScale scale = device->scale;
    if (length <= 0 || scale == 0 || TxIsIdentityScale(scale)) return 0;
    TxGlobals* globals = TxGetGlobals(document);
    const TxDeviceDCScope taken(device);
    TxGraphicsContext* context = taken.Get();
    if (context == nullptr) return 0;
    TxStyleInfo copy = *style;
    TxFontInfo font = TxFontRecordOfStyle(document, globals, copy);
    std::vector<int32_t> positions(size_t(length) + 1);
    // The document's own fonts, their width scaled afterwards.
    int32_t width = PositionsOn(globals, context, device->resolution, &copy, &font, kTxPositionsCumulative, text,
                                length, 0, 0, positions.data());
    TxScaleValue(scale, 0, &width);
    // Fonts made for the scaled resolution.
    int32_t resolution = device->resolution;
    TxScaleValue(scale, 0, &resolution);
    int32_t direct = 0;
    if (resolution > 0)
        direct = PositionsOn(globals, context, resolution, &copy, &font, kTxPositionsCumulative, text, length, 0, 0,
                             positions.data());
    if (scaled != nullptr) *scaled = 1;
    return width - direct;
}

uint32_t TxDefaultCharInfoProc(TxDocRef document, TxStyleWalker* walker, const uint8_t* text, int32_t length,
                               int32_t position, uint32_t mask) {
    if (walker == nullptr || position < 0 || position >= length) return 0;
    const TxStyleInfo& style = walker->style;
    if ((TxGetAttributes(document) & kTxAttrHiddenCollapsed) && style.attributes[kTxAttrHidden] != 0) return 0;
    TxGlobals* globals = TxGetGlobals(document);
    uint32_t answer = TxCharacterClass(globals, style, text, length, position, 0xFFFFFFFF);
    // A character after which the style changes is a break of its own.
    bool grouped = answer & 0x2003000;
    if (!grouped && text[position] >= 33 && text[position] != uint8_t(globals->specialChars[kTxCharForwardDelete]) &&
        walker->offset + 1 == walker->StyleRunEnd() && walker->StyleRunEnd() < walker->textLength)
        answer = (answer & ~uint32_t(0x3F)) | 0x36;
    if ((mask & 0x30006) && !(answer & 0x2003000)) {
        auto adjust = TxLookupProc<TxHookTraits<kTxHookCharInfoAdjust>::Proc>(TxGetHookId(document, kTxHookCharInfoAdjust));
        if (adjust) answer = uint32_t(adjust(document, &style, text + position, 1, nullptr, int32_t(answer)));
    }
    return answer & mask;
}

uint8_t TxSmartQuote(const TxGlobals* globals, TxQuoteSide side, TxQuoteKind kind) {
    const bool opening = side == TxQuoteSide::Opening;
    const bool single = kind == TxQuoteKind::Single;
    int index = single ? (opening ? kLeftSingle : kRightSingle) : (opening ? kLeftDouble : kRightDouble);
    return SpecialByte(globals, index);
}
