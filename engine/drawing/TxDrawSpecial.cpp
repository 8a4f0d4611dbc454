/*
 * Draws marks for text that would otherwise be invisible, and the leader characters that fill the
 * gap before a tab stop. Both entry points read the style and font from the draw state's walker
 * and draw on the globals' current drawing device. The symbol path puts its own font, kept in the
 * display record, on the context, so it has to select the walker's font again once it is done. The
 * leader path selects no font itself and works on copies of the walker's style and font.
 */
#include "TxDrawSpecial.h"

#include <algorithm>
#include <vector>

#include "TxDeviceFonts.h"
#include "TxDeviceLayer.h"
#include "TxDisplay_p.h"
#include "TxDocument.h"
#include "TxDocumentRecord_p.h"
#include "TxDrawText.h"
#include "TxGeometry.h"
#include "TxGlobals.h"
#include "TxLineRecord.h"
#include "TxMeasure.h"
#include "TxMemory.h"
#include "TxUtilities.h"

namespace {

// Indices of the symbol strings among the globals' special strings.
constexpr int kParagraphSymbol = 2, kLineEndSymbol = 3, kTabSymbol = 4, kTextEndSymbol = 5, kContainerSymbol = 6,
              kSpaceSymbol = 8;


// The special-symbol font for the device: 12 points of the default style's
// face at the device's resolution, scaled by its drawing scale.
TxFontHandle SymbolFont(TxGlobals* globals, const TxDevice& device) {
    TxDisplay& display = TxGetDisplay(globals);
    TxStyleInfo style = globals->defaultStyle;
    style.pointSize = 12 * kTxFixedOne;
    style.charWidth = 0;
    TxLogFont logFont = TxBuildLogFont(style, globals->defaultFont, device.resolution);
    if (device.scale != 0) TxScaleValue(device.scale, 0, &logFont.height);
    // The height after scaling is the only key of the kept font, so it must be scaled before this
    // test. A handle of 0, as at first use, also leads to a new font. The display record keeps the
    // handle, so callers must not delete it.
    if (display.specialSymbolFont == 0 || display.specialSymbolHeight != logFont.height) {
        if (display.specialSymbolFont != 0) display.platform->DeleteFont(display.specialSymbolFont);
        display.specialSymbolFont = display.platform->CreateFont(logFont);
        display.specialSymbolHeight = logFont.height;
    }
    return display.specialSymbolFont;
}

// Draws a symbol string with its left edge at x; answers its width.
int32_t DrawSymbol(TxGraphicsContext* context, const uint8_t* symbol, int32_t x, int32_t top) {
    // The first byte is the string's length and the characters follow it. At most three are drawn:
    // a length byte of 5 still draws 3, and 0 draws nothing and answers 0.
    int32_t length = std::min<int32_t>(symbol[0], 3);
    if (length <= 0) return 0;
    TxPlatformPoint at = TxClampedPoint(x, top);
    context->TextOut(at.x, at.y, symbol + 1, length);
    // The extent is in 16.16 units and the shift drops the fraction, so 7.5 comes back as 7.
    return context->GetTextExtent(symbol + 1, length) >> 16;
}

}  // namespace

void TxDefaultDrawSpecialProc(TxDocRef document, TxDrawState* state, const uint8_t* text, int32_t first,
                              int32_t count, TxDrawPosition* position, uint32_t pieceFlags) {
    TxGlobals* globals = TxGetGlobals(document);
    TxDevice* device = TxGetCurrentDrawingDevice(globals);
    const TxDeviceDCScope taken(device);
    TxGraphicsContext* context = taken.Get();
    TxFontHandle font = context != nullptr ? SymbolFont(globals, *device) : 0;
    if (context == nullptr || font == 0) return;
    context->SelectFont(font);
    context->SetBackMode(TxBackMode::Transparent);
    // The ascent is that of the symbol font, which must already be selected here; the symbols then
    // share the text's baseline whatever its size.
    int32_t top = position->baseline - context->GetTextMetrics().ascent;

    int symbol = -1;
    // At most one end symbol is drawn, and the first match wins. The text end comes last, so a
    // final piece that ends a paragraph shows the paragraph symbol. With the walker at 95, a count
    // of 5 and a text length of 100, the text end is reached.
    if (pieceFlags & kTxPieceParagraphEnd)
        symbol = kParagraphSymbol;
    else if (pieceFlags & kTxPieceLineBreakEnd)
        symbol = kLineEndSymbol;
    else if (pieceFlags & kTxPieceEndsWithTab)
        symbol = kTabSymbol;
    else if (pieceFlags & kTxPieceContainerBreak)
        symbol = kContainerSymbol;
    else if (state->walker.offset + count >= state->walker.textLength)
        symbol = kTextEndSymbol;
    if (symbol >= 0) DrawSymbol(context, globals->specialStrings[symbol], position->pen, top);

    const uint8_t* space = globals->specialStrings[kSpaceSymbol];
    if (space[0] != 0 && count > 0) {
        const TxStyleInfo& style = state->walker.style;
        const uint8_t* piece = text + first;
        // One entry more than the characters, so that the last blank also has a right edge to
        // subtract from.
        std::vector<int32_t> positions(size_t(count) + 1);
        if (position->positions != nullptr)
            std::copy(position->positions, position->positions + count + 1, positions.begin());
        else
            TxMeasureText(document, &style, piece, count, 0, positions.data(), nullptr);
        int32_t markWidth = context->GetTextExtent(space + 1, std::min<int32_t>(space[0], 3)) >> 16;
        for (int32_t i = 0; i < count; ++i) {
            if (TxCharacterClass(globals, style, piece, count, i, 0x41) != kTxClassBlank) continue;
            // The mark is centred in the blank it stands for.
            int32_t blank = positions[size_t(i + 1)] - positions[size_t(i)];
            // With the piece's left at 100, a blank from 20 to 28 and a mark 4 wide, the mark
            // starts at 100 + 20 + 2 = 122.
            DrawSymbol(context, space, position->pieceRect.left + positions[size_t(i)] + (blank - markWidth) / 2, top);
        }
    }
    TxSelectFontOfStyle(document, state->walker.style, &state->walker.font, nullptr, state->walker.displayStyleId, 1);
}

void TxDefaultTabLeaderProc(TxDocRef document, TxDrawState* state, const TxTab* tab, const TxRect* gap) {
    if (tab == nullptr || gap == nullptr || (tab->leader & 0xFF) == 0) return;
    TxGlobals* globals = TxGetGlobals(document);
    TxDevice* device = TxGetCurrentDrawingDevice(globals);
    TxStyleInfo style = state->walker.style;
    TxFontInfo font = state->walker.font;
    int32_t gapWidth = gap->right - gap->left;
    uint8_t leader = uint8_t(tab->leader & 0xFF);

    // The leader's width is measured four at a time, so a fractional advance
    // is not rounded four times over.
    const uint8_t four[4] = {leader, leader, leader, leader};
    int32_t positions4[5];
    int32_t widthOfFour = TxCharacterPositions(globals, device, &style, &font, kTxPositionsCumulative, four, 4, 0, 0,
                                               positions4);
    if (widthOfFour <= 0 || gapWidth <= 0) return;
    // An estimate set slightly high, so the loop below only counts down: a gap of 50 with four
    // leaders 22 wide gives 200 / 22 = 9, plus 2 is 11. The 64-bit product keeps a wide gap from
    // overflowing.
    int32_t n = int32_t(int64_t(gapWidth) * 4 / widthOfFour) + 2;
    std::vector<uint8_t> leaders(size_t(n), leader);
    std::vector<int32_t> positions(size_t(n) + 1);
    int32_t width = 0;
    // Each length is measured as a whole run until one fits; `width` then belongs to the `n` that
    // is drawn. If not even one leader fits, `n` ends at 0 and only the lines below are drawn.
    for (; n > 0; --n) {
        width = TxCharacterPositions(globals, device, &style, &font, kTxPositionsCumulative, leaders.data(), n, 0, 0,
                                     positions.data());
        if (width <= gapWidth) break;
    }
    if (n > 0) {
        const TxDeviceDCScope taken(device);
        TxGraphicsContext* context = taken.Get();
        if (context != nullptr) {
            context->SetBackMode(TxBackMode::Transparent);
            // Placed back from the right edge, so any space left over falls at the gap's left.
            TxPlatformPoint at = TxClampedPoint(gap->right - width, state->textTop);
            context->TextOut(at.x, at.y, leaders.data(), n);
        }
    }

    // The style's lines run on under the whole gap.
    int32_t baseline = gap->bottom - (state->piece != nullptr ? state->piece->baseline : 0);
    if (TxUnderlineKind(style) != 0)
        TxDrawStyleLines(document, style, nullptr, 0, gap->left, gap->right + 1, baseline, state->textTop);
    if (style.attributes[kTxAttrUnderline] != 0) {
        const TxDeviceDCScope taken(device);
        TxGraphicsContext* context = taken.Get();
        if (context != nullptr) {
            int32_t width1 = TxLinePenWidth(document);
            TxPen pen{TxDeviceColor(*device, style.textColor), width1, TxPenStyle::Solid};
            // The pen's width is also the distance below the baseline: a baseline of 200 and a
            // width of 2 put the line at 202.
            context->DrawLine(TxClampedPoint(gap->left, baseline + width1),
                              TxClampedPoint(gap->right + 1, baseline + width1), pen);
        }
    }
}
