// Drawing only the characters just typed, and drawing with the document's
// areas or device replaced for one call.

#include <algorithm>

#include "TxBlockLayout.h"
#include "TxDevice.h"
#include "TxDeviceLayer.h"
#include "TxDisplay_p.h"
#include "TxDocument.h"
#include "TxDocumentAreas.h"
#include "TxDocumentRecord_p.h"
#include "TxDrawLines.h"
#include "TxDrawLines_p.h"
#include "TxDrawText.h"
#include "TxEditKeys.h"
#include "TxEditRedraw_p.h"
#include "TxLineLookup.h"
#include "TxMeasure.h"
#include "TxMeasureCache.h"
#include "TxPageCount.h"
#include "TxShape.h"
#include "TxTextAccess.h"
#include "TxTextBlock.h"

namespace {


// Describes the document's own device for a single draw procedure call, without going through the
// usual line loop. The offset is the device origin less the scroll position: origin 10 and scroll
// 100 give -90.
TxDrawPass TypedPass(TxDocRef document, int32_t drawMode) {
    TxDrawPass pass;
    pass.document = document;
    pass.drawMode = drawMode;
    TxDocLock d(document);
    pass.offset = {d->device.origin.v - d->drawOffset.v, d->device.origin.h - d->drawOffset.h};
    pass.scaling = d->scaling;
    return pass;
}

// The piece of the block's lines that holds the block-relative offset.
int32_t PieceAt(const TxLineRecord* lines, int32_t count, int32_t offset) {
    // The answer is the last piece that starts at or before the offset. With pieces at 0, 12 and
    // 30, offset 29 gives piece 1 and offset 500 gives piece 2. Starting from 0 keeps the index
    // usable when no piece qualifies.
    int32_t piece = 0;
    for (int32_t i = 0; i < count && lines[i].flags != kTxPieceTerminator; ++i) {
        if (lines[i].offset > offset) break;
        piece = i;
    }
    return piece;
}

// Replaces one of the document's area shapes for a scope; the whole text is
// laid out again on the way in and out.
class AreaSwap {
public:
    AreaSwap(TxDocRef document, TxBlockRef TxDocumentRecord::*field, TxBlockRef substitute, uint32_t clipFlag)
        : fDocument(document), fField(field), fSubstitute(substitute), fClipFlag(clipFlag) {
        // A substitute of 0 keeps the document's own area, and the destructor then has nothing to
        // undo.
        if (substitute == 0) return;
        Swap();
    }
    ~AreaSwap() {
        // After the first swap fSubstitute holds the document's own area, so the same exchange run
        // again puts it back.
        if (fSubstitute != 0) Swap();
    }
    AreaSwap(const AreaSwap&) = delete;
    AreaSwap& operator=(const AreaSwap&) = delete;

private:
    void Swap() {
        {
            // The inner scope ends the lock first, so the record is not held while TxInvalidateAll
            // works on the document.
            TxDocLock d(fDocument);
            std::swap((*d).*fField, fSubstitute);
            d->device.clipFlags |= fClipFlag;
        }
        // Lines are laid out inside the page area, so only its replacement invalidates the text.
        // Replacing the visible area just sets the clip flags.
        if (fField == &TxDocumentRecord::pageArea) TxInvalidateAll(fDocument, TxRecompute::Yes, TxRecompute::No);
    }
    TxDocRef fDocument;
    TxBlockRef TxDocumentRecord::*fField;
    TxBlockRef fSubstitute;
    uint32_t fClipFlag;
};

}  // namespace

// Finds the block, the piece and the pen position of the first character, then hands the
// characters to the draw procedure of that character's style in one call. Piece and style are
// looked up only once, so the range is expected to stay within one piece and one style.
void TxDrawTypedChars(int32_t offset, TxDocRef document, int32_t count, int32_t drawMode) {
    if (count <= 0 || drawMode == kTxDrawNothing) return;
    const int32_t length = TxGetTextLength(document);
    offset = std::clamp(offset, 0, length);
    // Cuts the count to the text that is there: offset 98 and count 5 in a text of 100 leave 2.
    count = std::min(count, length - offset);
    int32_t first = offset;
    // A preceding character of this class is drawn again together with the typed ones, so a range
    // 5 to 7 becomes 4 to 7.
    if (first > 0 && (TxGetCharInfo(document, first - 1, kTxClassJoinsPrevious) & kTxClassJoinsPrevious)) --first;
    int32_t end = offset + count;
    // A lead byte at the end has no second byte in the range and cannot be drawn alone. If it was
    // the only character, the range is now empty and the next test returns.
    if (end > first && (TxGetCharInfo(document, end - 1, kTxClassLeadByte) & kTxClassLeadByte)) --end;
    if (end <= first) return;

    const int32_t b = TxFindTextBlock(document, first, TxBlockFetch::LoadAndUpdate);
    // The layout must be current before the block record is copied, because the line records and
    // rectangles used below come from that copy.
    TxUpdateTextBlock(document, b, nullptr, true);
    TxCallHook<kTxHookLoadBlock>(document, b);
    const TxTextBlock block = TxGetTextBlock(document, b);
    // Everything below reads the text and lines of one block, so a range running past its end is
    // not drawn here.
    if (block.text == 0 || end > block.end) return;
    const TxColor background = TxGetBackgroundColor(document);
    TxDrawingBracket bracket(document, &background);
    TxSetDrawingClip(document, kTxClipNormal, 0);
    TxDrawPass pass = TypedPass(document, drawMode);
    TxBlockLock lineLock(block.lines);
    const auto* lines = lineLock.As<TxLineRecord>();
    const TxLineRecord& piece = lines[PieceAt(lines, TxGetBlockCount(block.lines), first - block.start)];
    TxBlockRef positions = 0, classes = 0;
    const int32_t* x = TxGetBlockMeasures(document, b, &positions, &classes);
    // The measures count from the block's start, so the piece's own start is taken off. With the
    // piece's left at 40 and measures of 260 for the character and 200 for the piece, the pen
    // starts at 100.
    const int32_t left = piece.rect.left + x[first - block.start] - x[piece.offset];
    TxUnuseMeasures(document, positions);

    TxInitStyleWalker(document, first, &pass.state.walker, true);
    TxSelectFontOfStyle(document, pass.state.walker.style, &pass.state.walker.font, nullptr,
                        pass.state.walker.displayStyleId, 1);
    pass.state.piece = &piece;
    TxRect at{piece.rect.top, left, piece.rect.bottom, piece.rect.right};
    TxDrawPosition position;
    position.pieceRect = TxPassRect(pass, at);
    // The baseline goes through the pass as a rectangle without extent, so it gets the same
    // mapping as the piece. A bottom of 120 and a baseline of 4 give 116.
    TxRect baseline{piece.rect.bottom - piece.baseline, left, piece.rect.bottom - piece.baseline, left};
    baseline = TxPassRect(pass, baseline);
    position.baseline = baseline.top;
    position.pen = baseline.left;
    position.line = &piece;
    position.block = b;
    TxBlockLock textLock(block.text);
    const TxStyleInfo& style = pass.state.walker.style;
    // The text pointer is the block's, so the start is passed relative to the block: characters
    // 1005 to 1008 in a block starting at 1000 go in as start 5 and count 3.
    TxLookupProc<TxStyleProcTraits<kTxStyleProcDraw>::Proc>(style.procs[kTxStyleProcDraw])(
        document, &pass.state, textLock.As<uint8_t>(), first - block.start, end - first, &position, int32_t(0),
        drawMode);
    TxRedrawCaret(kTxCaretRedraw, document);
}

void TxDrawWithAreas(TxDevice* device, TxBlockRef pageArea, const TxPoint* offset, TxDocRef document,
                     const TxRange* range, TxBlockRef visibleArea, int32_t drawMode) {
    // Both replacements last until the function returns, covering the lines and the page
    // backgrounds. They are undone in reverse order, the visible area first.
    AreaSwap page(document, &TxDocumentRecord::pageArea, pageArea, kTxClipAreaSubstituted | kTxClipPageChanged);
    AreaSwap visible(document, &TxDocumentRecord::visibleArea, visibleArea, kTxClipVisibleChanged | kTxClipAreaSubstituted);
    const int32_t start = range != nullptr ? range->start : 0;
    const int32_t end = range != nullptr ? range->end : -1;
    TxDrawRange(document, device, start, end, 0, offset, drawMode, 1);
    TxDrawPageBackgrounds(document, device, offset, 0, drawMode);
}

void TxDrawInAreas(TxDocRef document, TxDevice* device, TxBlockRef visibleArea, TxBlockRef pageArea,
                   const TxPoint* offset, int32_t drawMode) {
    TxDrawWithAreas(device, pageArea, offset, document, nullptr, visibleArea, drawMode);
}

void TxDrawLineRange(TxDocRef document, int32_t firstLine, int32_t lastLine, TxDevice* device, TxBlockRef visibleArea,
                     TxBlockRef pageArea, const TxPoint* offset, int32_t drawMode) {
    TxRange range, last;
    TxLineToOffsets(document, firstLine, &range.start, &range.end);
    TxLineToOffsets(document, lastLine, &last.start, &last.end);
    // Lines given in reverse order yield an empty range instead of a negative one: a start of 200
    // and a last end of 150 give 200 to 200.
    range.end = std::max(last.end, range.start);
    TxDrawWithAreas(device, pageArea, offset, document, &range, visibleArea, drawMode);
}

void TxDrawDocumentInRect(TxDocRef document, const TxRect& rect, int32_t drawMode) {
    struct ShapeOwner {
        TxBlockRef shape;
        ~ShapeOwner() { TxDisposeShape(shape); }
    } visible{TxNewShape(TxGetGlobals(document), &rect)};
    // A page area of 0 leaves the layout alone. The document has its own visible area back when
    // this call returns, before the temporary shape is disposed of.
    TxDrawWithAreas(nullptr, 0, nullptr, document, nullptr, visible.shape, drawMode);
}

void TxRedrawText(TxDocRef document, int32_t start, int32_t end, int32_t drawMode) {
    if (drawMode == kTxDrawNothing) return;
    if (drawMode == kTxDrawBest) drawMode = kTxDrawOffscreen;
    TxDraw(document, nullptr, std::max(start, 0), end, 0, nullptr, drawMode, 1);
}
