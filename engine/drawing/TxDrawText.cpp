#include "TxDrawText.h"

#include <algorithm>
#include <vector>

#include "TxDeviceFonts.h"
#include "TxDeviceLayer.h"
#include "TxDisplay_p.h"
#include "TxDocument.h"
#include "TxDocumentRecord_p.h"
#include "TxGeometry.h"
#include "TxGlobals.h"
#include "TxHooks.h"
#include "TxMeasure.h"
#include "TxMemory.h"
#include "TxProcTable.h"
#include "TxRecords.h"
#include "TxUtilities.h"

namespace {

constexpr uint8_t kOptionalHyphen = 31;
constexpr TxColorRef kBoxColor = TxMakeColorRef(0, 0, 0);
constexpr TxColorRef kHiddenColor = TxMakeColorRef(0x80, 0x80, 0x80);
// Document attribute: a page is being imaged into another device.
constexpr uint32_t kImagingPage = 0x200000;

TxPlatformPoint Point(int32_t x, int32_t y) { return {TxClampCoordinate(x), TxClampCoordinate(y)}; }

// How far the style's raise and lower amounts move its text up, in the
// font's units (percentages of ascent + descent with shift mode 1).
int32_t ShiftUp(const TxStyleInfo& style, const TxTextMetrics& metrics) {
    int32_t raise = style.attributes[kTxAttrSuperscript];
    int32_t lower = style.attributes[kTxAttrSubscript];
    if (style.shiftMode == 1) {
        raise = raise * (metrics.ascent + metrics.descent) / 100;
        lower = lower * (metrics.ascent + metrics.descent) / 100;
    }
    return raise - lower;
}

bool StyleHasBox(const TxStyleInfo& style) { return style.attributes[kTxAttrBox] != 0; }

// Whether a box drawn around this run needs its left and right edges: the
// edges between two boxed runs of one line are left out.
void BoxEdges(const TxDrawState& state, const TxDrawPosition& position, int32_t count, bool* left, bool* right) {
    const TxStyleWalker& walker = state.walker;
    uint16_t flags = position.line != nullptr ? position.line->flags : uint16_t(kTxPieceLineStart | kTxPieceLineEnd);
    *left = true;
    *right = true;
    if (!(flags & kTxPieceLineStart) && !walker.styleRuns.empty()) {
        int32_t runStart = walker.styleRuns[walker.styleRun].offset;
        if (walker.offset > runStart) {
            *left = false;  // the same boxed style goes on before this run
        } else if (walker.offset > 0) {
            TxStyleWalker before = walker;
            if (TxWalkerPrevRun(&before)) *left = !StyleHasBox(before.style);
        }
    }
    if (!(flags & kTxPieceLineEnd) && walker.offset + count == walker.StyleRunEnd()) {
        TxStyleWalker after = walker;
        if (TxWalkerNextRun(&after)) *right = !StyleHasBox(after.style);
    }
}

}  // namespace

int32_t TxLinePenWidth(TxDocRef document) {
    TxDevice* device = TxGetCurrentDrawingDevice(TxGlobalsOf(document));
    int32_t width = 1;
    if (device->scale != 0) TxScaleValue(device->scale, 0, &width);
    return std::max(width, 1);
}

void TxDefaultSelectFontProc(TxDocRef document, const TxStyleInfo* style, const TxFontInfo* font, TxStyleInfo* used,
                             int32_t variant, int32_t alsoOffscreen) {
    TxGlobals* globals = TxGlobalsOf(document);
    TxFontInfo chosenFont;
    TxStyleInfo chosen = TxShownStyle(document, *style, variant, font, &chosenFont);
    TxSelectStyleFont(globals, TxDocumentDevice(document), &chosen, &chosenFont);
    TxDisplay& display = TxGetDisplay(globals);
    if (alsoOffscreen && display.offscreenActive)
        TxSelectStyleFont(globals, &globals->defaultDevice, &chosen, &chosenFont);
    if (used != nullptr) *used = chosen;
}

void TxSelectFontOfStyle(TxDocRef document, const TxStyleInfo& style, const TxFontInfo* font, TxStyleInfo* used,
                         int32_t variant, int32_t alsoOffscreen) {
    auto proc = TxLookupProc<TxStyleProcTraits<kTxStyleProcSelect>::Proc>(style.procs[kTxStyleProcSelect]);
    if (used != nullptr) *used = style;
    (proc ? proc : &TxDefaultSelectFontProc)(document, &style, font, used, variant, alsoOffscreen);
}

void TxDrawWordUnderline(TxDocRef document, const TxStyleInfo& style, const uint8_t* text, int32_t count,
                         const int32_t* positions, int32_t y, int32_t penWidth) {
    TxGlobals* globals = TxGlobalsOf(document);
    TxDevice* device = TxGetCurrentDrawingDevice(globals);
    const TxDeviceDCScope taken(device);
    TxGraphicsContext* context = taken.Get();
    if (context != nullptr) {
        TxPen pen{TxDeviceColor(*device, style.textColor), penWidth, TxPenStyle::Solid};
        auto classOf = [&](int32_t i) { return TxCharacterClass(globals, style, text, count, i, 0xFFFFFFFF); };
        int32_t i = 0;
        while (i < count) {
            uint32_t c = classOf(i);
            if (!(c & kTxClassBreakAfter) || (c & kTxClassInsideChar)) {
                ++i;
                continue;
            }
            int32_t end = i + 1;
            while (end < count) {
                uint32_t next = classOf(end);
                if ((next & (kTxClassBlank | kTxClassControl)) ||
                    ((next & kTxClassBreakWord) && !(next & kTxClassInsideChar)))
                    break;
                ++end;
            }
            context->DrawLine(Point(positions[i], y), Point(positions[end], y), pen);
            i = end;
        }
    }
}

void TxDrawStyleLines(TxDocRef document, const TxStyleInfo& style, const uint8_t* text, int32_t count, int32_t from,
                      int32_t to, int32_t baseline, int32_t textTop) {
    int32_t kind = TxUnderlineKind(style);
    if (kind == 0 || to <= from) return;
    TxGlobals* globals = TxGlobalsOf(document);
    TxDevice* device = TxGetCurrentDrawingDevice(globals);
    int32_t width = TxLinePenWidth(document);
    int32_t underline = baseline + width;
    if (kind & 0x4) {
        std::vector<int32_t> positions(size_t(std::max(count, 0)) + 1);
        TxMeasureText(document, &style, text, count, 0, positions.data(), nullptr);
        // The words' positions are spread over the width actually drawn,
        // which justification may have made wider than the measure.
        int32_t measured = positions[size_t(count)];
        for (int32_t& p : positions)
            p = from + (measured > 0 ? int32_t(int64_t(p) * (to - from) / measured) : 0);
        TxDrawWordUnderline(document, style, text, count, positions.data(), underline, width);
    }
    const TxDeviceDCScope taken(device);
    TxGraphicsContext* context = taken.Get();
    if (context != nullptr) {
        TxPen pen{TxDeviceColor(*device, style.textColor), width, (kind & 0x2) ? TxPenStyle::Dotted : TxPenStyle::Solid};
        if (kind & (0x1 | 0x2 | 0x8)) context->DrawLine(Point(from, underline), Point(to, underline), pen);
        if (kind & 0x1) context->DrawLine(Point(from, underline + 2 * width), Point(to, underline + 2 * width), pen);
        if (kind & 0x10) {
            TxPen solid = pen;
            solid.style = TxPenStyle::Solid;
            context->DrawLine(Point(from, textTop), Point(to, textTop), solid);
        }
    }
}

void TxDefaultDrawTextProc(TxDocRef document, TxDrawState* state, const uint8_t* text, int32_t start, int32_t count,
                           TxDrawPosition* position, int32_t extra, int32_t drawMode) {
    const TxStyleInfo& style = state->walker.style;
    if ((style.styleFlags & kTxStyleInvisible) || count <= 0) return;
    TxGlobals* globals = TxGlobalsOf(document);
    position->pen = TxClampCoordinate(position->pen);
    position->baseline = TxClampCoordinate(position->baseline);
    position->pen -= style.overhang / 2;

    const uint8_t* characters = text + start;
    uint16_t lineFlags = position->line != nullptr ? position->line->flags : 0;
    // An optional hyphen is never drawn as a glyph; at a line end the hyphen
    // string stands for it after the text.
    if (characters[count - 1] == kOptionalHyphen) --count;
    bool hyphenAfter = (lineFlags & kTxPieceHyphenBreak) &&
                       (count == 0 || characters[count - 1] != globals->specialStrings[0][1]);

    TxStyleInfo used = style;
    TxSelectFontOfStyle(document, style, &state->walker.font, &used, state->walker.displayStyleId, 1);
    TxDevice* device = TxGetCurrentDrawingDevice(globals);
    const TxDeviceDCScope taken(device);
    TxGraphicsContext* context = taken.Get();
    if (context == nullptr) return;
    // Offscreen, the band was erased with the background: text goes over it
    // transparently, unless the style paints its own background.
    if (TxGetDisplay(globals).offscreenActive) drawMode = 3;
    bool ownBackground = !TxIsDefaultBackground(globals, used.backColor);
    TxColorRef previousBack = 0;
    if (ownBackground) {
        previousBack = context->SetBackColor(TxDeviceColor(*device, used.backColor));
        drawMode = 2;
    }
    bool opaque = drawMode == 2;

    TxTextMetrics metrics = context->GetTextMetrics();
    int32_t shift = ShiftUp(used, metrics);
    int32_t textTop = position->baseline - shift - metrics.ascent - 1;
    state->textTop = textTop;

    std::vector<uint8_t> shown(characters, characters + count);
    if (const uint8_t* cased = TxCaseTransform(document, used, characters, count))
        std::copy(cased, cased + count, shown.begin());
    bool smallCaps = used.attributes[kTxAttrSmallCaps] != 0;
    TxStyleInfo companion = smallCaps ? TxSmallCapsStyle(document, used) : used;
    TxFontInfo usedFont = TxFontRecordOfStyle(document, globals, used);
    TxFontInfo companionFont = TxFontRecordOfStyle(document, globals, companion);
    uint32_t attributes = TxGetAttributes(document);
    uint8_t breakChar = metrics.breakChar;
    int32_t allBreaks = TxCountBreakChars(shown.data(), count, breakChar);
    int64_t ratio = 0;
    if (smallCaps && extra != 0) ratio = (int64_t(extra) << 16) / (allBreaks > 0 ? allBreaks : count);
    int64_t carried = 0;

    int32_t runStart = position->pen;
    int32_t pen = runStart;
    bool inCompanion = false;
    for (int32_t at = 0; at < count;) {
        bool upper = true;
        int32_t n = smallCaps ? TxUpperCaseRun(globals, used, characters + at, count - at, &upper) : count;
        TxStyleInfo& runStyle = upper ? used : companion;
        TxFontInfo& runFont = upper ? usedFont : companionFont;
        int32_t runTop = textTop;
        if (smallCaps && upper == inCompanion) {
            TxSelectFontOfStyle(document, runStyle, &runFont, nullptr, 0, 1);
            inCompanion = !upper;
        }
        // The companion's smaller capitals stand on the same baseline.
        if (inCompanion) runTop = position->baseline - shift - context->GetTextMetrics().ascent - 1;
        const uint8_t* run = shown.data() + at;
        int32_t breaks = TxCountBreakChars(run, n, breakChar);
        int32_t runExtra = extra;
        if (position->positions != nullptr) {
            // Justified positions: the run fills their span, measured against
            // the fonts of the document's own resolution.
            std::vector<int32_t> measured(size_t(n) + 1);
            int32_t width = TxCharacterPositions(globals, TxDocumentDevice(document), &runStyle, &runFont,
                                                 kTxPositionsCumulative, run, n, 0, 0, measured.data());
            runExtra = position->positions[at + n] - position->positions[at] - width;
        } else if (smallCaps) {
            int64_t share = carried + ratio * (allBreaks > 0 ? breaks : n);
            runExtra = int32_t(share >> 16);
            carried = share - (int64_t(runExtra) << 16);
        }
        if (runExtra == 0) breaks = 0;
        context->SetBackMode(opaque ? TxBackMode::Opaque : TxBackMode::Transparent);
        bool placeEach = n > 1 && (runStyle.letterSpacing != 0 || (runStyle.recordState & kTxStyleOwnWidths) ||
                                   (runExtra != 0 && breaks == 0) || (attributes & kImagingPage) ||
                                   device->borrowedContext != nullptr || device->scale != 0);
        TxPlatformPoint at2 = Point(pen, runTop);
        int32_t drawn = 0;
        if (placeEach) {
            std::vector<int32_t> widths(static_cast<size_t>(n));
            TxCharacterPositions(globals, device, &runStyle, &runFont, kTxPositionsWidths, run, n, runExtra, breaks,
                                 widths.data());
            for (int32_t w : widths) drawn += w;
            TxPlatformRect clip = TxRectToPlatform(position->pieceRect, nullptr);
            context->ExtTextOut(at2.x, at2.y, kTxTextClipped | (opaque ? kTxTextOpaque : 0), &clip, run, n,
                                widths.data());
        } else {
            if (runExtra != 0 && breaks > 0) context->SetTextJustification(runExtra, breaks);
            context->TextOut(at2.x, at2.y, run, n);
            context->SetTextJustification(0, 0);
            std::vector<int32_t> measured(size_t(n) + 1);
            drawn = TxCharacterPositions(globals, device, &runStyle, &runFont, kTxPositionsCumulative, run, n,
                                         runExtra, breaks, measured.data());
        }
        pen += drawn;
        at += n;
    }
    if (inCompanion) TxSelectFontOfStyle(document, used, &usedFont, nullptr, 0, 1);

    if (hyphenAfter) {
        const uint8_t* hyphen = &globals->specialStrings[0][1];
        int32_t length = std::min<int32_t>(globals->specialStrings[0][0], 3);
        TxPlatformPoint at2 = Point(pen, textTop);
        context->TextOut(at2.x, at2.y, hyphen, length);
        std::vector<int32_t> measured(size_t(length) + 1);
        pen += TxCharacterPositions(globals, device, &used, &usedFont, kTxPositionsCumulative, hyphen, length, 0, 0,
                                    measured.data());
    }

    if (StyleHasBox(used)) {
        bool left = true, right = true;
        BoxEdges(*state, *position, count, &left, &right);
        TxPen pen1{kBoxColor | device->colorFlags, 1, TxPenStyle::Solid};
        int32_t top = position->pieceRect.top;
        int32_t bottom = position->pieceRect.bottom - 1;
        int32_t boxRight = runStart + (position->pieceRect.right - position->pieceRect.left) - 1;
        context->DrawLine(Point(runStart, top), Point(boxRight, top), pen1);
        context->DrawLine(Point(runStart, bottom), Point(boxRight, bottom), pen1);
        if (left) context->DrawLine(Point(runStart, top), Point(runStart, bottom), pen1);
        if (right) context->DrawLine(Point(boxRight, top), Point(boxRight, bottom), pen1);
    }
    TxDrawStyleLines(document, used, shown.data(), count, runStart, pen, position->baseline, textTop);
    if (used.attributes[kTxAttrHidden] != 0) {
        int32_t y = position->baseline - metrics.ascent / 3;
        context->DrawLine(Point(runStart, y), Point(pen, y), TxPen{kHiddenColor | device->colorFlags, 1});
    }
    if (ownBackground) context->SetBackColor(previousBack);
    position->pen = pen;
}
