// kTxHookPointToOffset's default: the selection point under a document point.
// The point is clamped into the text first, so every point answers a
// position; only the blocks up to the point are laid out and only the
// piece under it is measured.

#include <algorithm>
#include <climits>

#include "TxBlockLayout.h"
#include "TxDeviceLayer.h"
#include "TxDocument.h"
#include "TxDocumentAreas.h"
#include "TxDocumentQueries.h"
#include "TxLineLookup.h"
#include "TxLineRecord.h"
#include "TxLinePieces_p.h"
#include "TxMemory.h"
#include "TxRecords.h"
#include "TxRuns.h"
#include "TxSelectionPoints.h"
#include "TxShape.h"
#include "TxTextBlock.h"

namespace {

constexpr uint32_t kStyleEmbedObject = 0x04;
constexpr uint16_t kBlocksPassedOver = kTxBlockTextChanged | kTxBlockNoVisibleLine | kTxBlockOverflow;

// Lays out the blocks from the first through the first that shows
// something below the point; answers the last one laid out.
int32_t LayOutThrough(TxDocRef document, int32_t v) {
    const int32_t count = TxGetTextBlockCount(document);
    for (int32_t b = 0; b < count; ++b) {
        TxUpdateTextBlock(document, b, nullptr, true);
        const TxTextBlock block = TxGetTextBlock(document, b);
        if (!(block.flags & kTxBlockNoVisibleLine) && block.bounds.top > v) return b;
    }
    return count - 1;
}

// How far the point lies outside the rectangle (0 inside), the vertical
// distance first: a point beside a short line belongs to that line, not to
// a longer line above or below it.
int64_t Distance(const TxPoint& p, const TxRect& r) {
    const int64_t dv = p.v < r.top ? int64_t(r.top) - p.v : p.v >= r.bottom ? int64_t(p.v) - r.bottom + 1 : 0;
    const int64_t dh = p.h < r.left ? int64_t(r.left) - p.h : p.h >= r.right ? int64_t(p.h) - r.right + 1 : 0;
    return (dv << 32) + dh;
}

// Keeps the point inside the text: below the text it goes to the end of
// the last line, above it to the start of the first, and sideways inside
// the page area.
TxPoint ClampIntoText(TxDocRef document, TxPoint p) {
    const TxRect page = TxGetShapeBounds(TxGetPageArea(document));
    const TxRect text = TxGetTextBounds(document, false);
    const bool rtl = TxGetTextDirection() == -1;
    const int32_t left = page.left, right = std::max(page.left, page.right - 1);
    if (p.v >= text.bottom) {
        p.v = text.bottom - 1;
        p.h = rtl ? left : right;
    } else if (p.v < text.top) {
        p.v = text.top;
        p.h = rtl ? right : left;
    }
    p.h = std::clamp(p.h, left, right);
    return p;
}

struct Hit {
    int32_t block = -1;
    int32_t piece = 0;
};

// The pieces are read in place, not copied: every block up to the point
// is looked at, and the visible range asks twice after every key.
Hit FindPiece(TxDocRef document, int32_t through, const TxPoint& p) {
    Hit best;
    int64_t nearest = INT64_MAX;
    for (int32_t b = 0; b <= through; ++b) {
        const TxTextBlock block = TxGetTextBlock(document, b);
        if ((block.flags & kBlocksPassedOver) || block.lines == 0) continue;
        int32_t count = 0;
        const auto* pieces = static_cast<const TxLineRecord*>(TxPeekBlock(block.lines, &count));
        for (int32_t i = 0; i < count && pieces[i].flags != kTxPieceTerminator; ++i) {
            if (pieces[i].flags & kTxPieceHidden) continue;
            const int64_t d = Distance(p, pieces[i].rect);
            if (d < nearest) {
                nearest = d;
                best = Hit{b, i};
            }
        }
    }
    return best;
}

// The boundaries of a piece that a click may take: not the one after a
// break that ends the line (nor, when a paragraph break and a line break
// count as one, the one between them).
int32_t OfferedBoundaries(TxDocRef document, const TxLineRecord& piece, int32_t count) {
    if (!(piece.flags & (kTxPieceLineBreakEnd | kTxPieceParagraphEnd | kTxPieceContainerBreak | kTxPiecePageBreak)))
        return count;
    const uint16_t both = kTxPieceParagraphEnd | kTxPieceLineBreakEnd;
    if ((TxGetAttributes(document) & kTxAttrBreakPairIsOne) && (piece.flags & both) == both && count >= 2)
        return count - 2;
    return std::max(count - 1, 0);
}

// The boundary nearest to `h`, or with kTxHitAtOrBefore in the hit mode the
// last one at or before it in reading order.
int32_t ChooseBoundary(const std::vector<int32_t>& x, int32_t offered, int32_t h, int32_t mode, bool rtl) {
    const bool atOrBefore = (mode & kTxHitAtOrBefore) != 0;
    int32_t chosen = 0;
    int64_t nearest = INT64_MAX;
    for (int32_t k = 0; k <= offered; ++k) {
        const int64_t d = int64_t(h) - x[size_t(k)];
        if (atOrBefore) {
            if ((rtl ? -d : d) >= 0) chosen = k;
            continue;
        }
        if (std::llabs(d) < nearest) {
            nearest = std::llabs(d);
            chosen = k;
        }
    }
    return chosen;
}

}  // namespace

int32_t TxDefaultPointToSelectPoint(TxDocRef document, const TxPoint* point, int32_t mode, TxSelectPoint* out) {
    const TxPoint asked = point != nullptr ? *point : TxPoint{};
    const int32_t through = LayOutThrough(document, asked.v);
    const int32_t length = TxGetTextLength(document);
    *out = TxSelectPoint{};
    out->hitV = asked.v;
    out->hitH = asked.h;
    if (length == 0) return 0;
    const TxPoint p = ClampIntoText(document, asked);
    out->hitV = p.v;
    out->hitH = p.h;
    const Hit hit = FindPiece(document, through, p);
    if (hit.block < 0) {
        out->offset = TxValidCaretOffset(document, length);
        out->flags = kTxPointNeedsLocating;
        TxLocateSelectPoint(document, out);
        return out->offset;
    }
    TxUpdateTextBlock(document, hit.block, nullptr, true);
    const TxBlockPieces pieces = TxReadBlockPieces(document, hit.block);
    const int32_t i = std::min(hit.piece, pieces.PieceCount() - 1);
    const TxLineRecord& piece = pieces.lines[size_t(i)];
    out->linePiece = uint16_t(i);
    out->lineStart = pieces.PieceStart(i);
    if (TxGetStyleRecord(document, TxStyleIndexAt(document, out->lineStart)).styleFlags & kStyleEmbedObject) {
        out->flags = kTxPointHeldByEmbed;
        mode |= kTxHitAtOrBefore;
    }
    if (out->lineStart >= length) {
        out->offset = length;
        out->caretX = 0;
    } else {
        const std::vector<int32_t> x = TxPieceBoundaryX(document, pieces, i);
        const int32_t count = int32_t(x.size()) - 1;
        const int32_t offered = OfferedBoundaries(document, piece, count);
        const int32_t k = ChooseBoundary(x, offered, p.h - piece.rect.left, mode, pieces.RightToLeft(i));
        out->offset = out->lineStart + k;
        out->caretX = x[size_t(k)];
        if (k == count && count > 0 && (piece.flags & kTxPieceLineEnd)) out->flags |= kTxPointTrailing;
    }
    out->preferredX = out->caretX;
    if (out->offset == pieces.block.end && out->offset < length) {
        // The end of a block is shown at the start of the next one.
        out->linePiece = 0;
        out->caretX = 0;
        out->flags &= uint16_t(~kTxPointTrailing);
        out->lineStart = out->offset;
        TxAdjustCaretForDirection(document, hit.block + 1, out);
    } else {
        TxAdjustCaretForDirection(document, hit.block, out);
    }
    if (!(mode & kTxHitKeepOffset)) {
        const int32_t valid = TxValidCaretOffset(document, out->offset);
        if (valid != out->offset) {
            out->offset = valid;
            TxLocateSelectPoint(document, out);
        }
    }
    out->unitStart = out->unitEnd = out->offset;
    return out->offset;
}
