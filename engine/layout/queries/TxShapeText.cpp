/*
 * Collects the text ranges a shape covers by meeting the shape first with each block's bounds,
 * then with each line piece of the blocks that pass. A piece cut by the shape has its cut edges
 * turned into offsets by the hit-test hook, held within the piece.
 */
#include "TxShapeText.h"

#include <algorithm>

#include "TxBlockLayout.h"
#include "TxDocument.h"
#include "TxGeometry.h"
#include "TxHooks.h"
#include "TxLinePieces_p.h"
#include "TxSelectPoint.h"
#include "TxShape.h"
#include "TxTextBlock.h"

namespace {

// The offset hit testing finds at a document point, kept inside the piece.
int32_t OffsetAt(TxDocRef document, const TxPoint& point, int32_t from, int32_t to) {
    TxSelectPoint hit = TxMakeSelectPoint(from);
    TxCallHook<kTxHookPointToOffset>(document, &point, 0, &hit);
    return std::clamp(hit.offset, from, to);
}

void Append(std::vector<TxRange>& ranges, const TxRange& range) {
    if (range.end <= range.start) return;
    // Joining looks at the last range alone, so it relies on pieces arriving in text order: 0 to
    // 10 followed by 10 to 20 becomes 0 to 20.
    if (!ranges.empty() && ranges.back().end == range.start) ranges.back().end = range.end;
    else ranges.push_back(range);
}

}  // namespace

std::vector<TxRange> TxGetTextRangesInShape(TxDocRef document, TxBlockRef shape) {
    std::vector<TxRange> ranges;
    if (TxIsShapeEmpty(shape)) return ranges;
    for (int32_t b = 0; b < TxGetTextBlockCount(document); ++b) {
        // A block never laid out has no bounds to meet the shape yet.
        if (TxGetTextBlock(document, b).flags & kTxBlockNotLaidOut) TxUpdateTextBlock(document, b, nullptr, true);
        const TxTextBlock block = TxGetTextBlock(document, b);
        TxRect common;
        if ((block.flags & kTxBlockNoVisibleLine) || TxFindRectInShape(shape, block.bounds, nullptr, &common) == 0)
            continue;
        TxUpdateTextBlock(document, b, nullptr, true);
        const TxBlockPieces pieces = TxReadBlockPieces(document, b);
        for (int32_t i = 0; i < pieces.PieceCount(); ++i) {
            const TxRect piece = pieces.lines[size_t(i)].rect;
            TxRect inner = piece;
            TxInsetRect(inner, 1, 1);
            const int32_t hit = TxFindRectInShape(shape, inner, nullptr, &common);
            if (hit == 0) continue;
            // The part of the whole piece inside that rectangle of the shape.
            const TxRect area = TxGetShapeRects(shape)[size_t(hit) - 1];
            TxSectRect(&piece, &area, &common);
            const int32_t from = pieces.PieceStart(i), to = pieces.PieceEnd(i);
            // An edge the shape does not cut takes the piece's own end without a hit test.
            const int32_t start = common.left == piece.left ? from : OffsetAt(document, {common.top, common.left}, from, to);
            const int32_t end =
                common.right == piece.right ? to : OffsetAt(document, {common.bottom - 1, common.right}, from, to);
            // In a right-to-left piece the left cut can give the later offset, so the ends are put
            // in order.
            Append(ranges, {std::min(start, end), std::max(start, end)});
        }
    }
    return ranges;
}
