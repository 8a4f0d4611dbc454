/*
 * Works out which way paragraphs read and changes the x places of laid-out pieces to match,
 * leaving record order and text offsets alone. In a fresh line, runs are turned round on their
 * own, apart from the mirroring of the whole line. A change of the system's direction takes two
 * steps: TxCheckDirectionChange flips the document and marks its blocks, and TxMirrorBlockLines
 * later turns one block's stored lines.
 */
#include "TxDirection.h"

#include <algorithm>
#include <vector>

#include "TxDeviceLayer.h"
#include "TxDocumentAreas.h"
#include "TxDocumentRecord_p.h"
#include "TxGeometry.h"
#include "TxLineBuilder.h"
#include "TxMemory.h"
#include "TxSelectionList.h"
#include "TxShape.h"
#include "TxStyleWalker.h"
#include "TxTextBlock.h"

namespace {

bool RightToLeft(const TxLineRecord& piece) { return (piece.flags & kTxPieceRightToLeft) != 0; }

// The end of the run of pieces of one direction that starts at `from`.
int32_t RunEnd(const TxLineRecord* pieces, int32_t from, int32_t count) {
    int32_t end = from + 1;
    while (end < count && RightToLeft(pieces[end]) == RightToLeft(pieces[from])) ++end;
    return end;
}

int32_t Mirror(int32_t x, const TxRect& area) { return area.left + area.right - x; }

// The old right edge gives the new left one, held in a local because r->left is still needed for
// the new right edge. In an area of 0..100, 10..30 becomes 70..90.
void MirrorRect(TxRect* r, const TxRect& area) {
    const int32_t left = Mirror(r->right, area);
    r->right = Mirror(r->left, area);
    r->left = left;
}

bool IsLineStart(const TxLineRecord& r, size_t index) { return index == 0 || (r.flags & kTxPieceLineStart); }

}  // namespace

int32_t TxGetParDirection(TxDocRef document, const TxParInfo& format) {
    int32_t own = format.value2;
    if (own == 0) own = TxDocPeek(document).direction;
    return own == kTxRightToLeft ? kTxRightToLeft : kTxLeftToRight;
}

void TxReorderRtlPieces(TxLineRecord* first, int32_t count) {
    if (std::none_of(first, first + count, RightToLeft)) return;
    for (int32_t i = 0; i < count;) {
        const int32_t end = RunEnd(first, i, count);
        if (RightToLeft(first[i]) && end - i > 1) {
            int32_t x = first[i].rect.left;
            for (int32_t k = i; k < end; ++k) x = std::min(x, first[k].rect.left);
            // Widths 10, 20 and 5 from x = 100 give the last piece 100..105, the middle one
            // 105..125 and the first 125..135, with no gaps between them.
            for (int32_t k = end - 1; k >= i; --k) {
                const int32_t width = first[k].rect.right - first[k].rect.left;
                first[k].rect.left = x;
                first[k].rect.right = x + width;
                x += width;
            }
        }
        i = end;
    }
}

void TxMirrorLinePieces(TxLineRecord* first, int32_t count, TxRect* lineBounds, const TxRect& area) {
    for (int32_t i = 0; i < count;) {
        const int32_t end = RunEnd(first, i, count);
        int32_t left = first[i].rect.left, right = first[i].rect.right;
        for (int32_t k = i; k < end; ++k) {
            left = std::min(left, first[k].rect.left);
            right = std::max(right, first[k].rect.right);
        }
        // The run as a whole takes its mirror place; inside it the pieces
        // keep their order, so each moves by the same distance.
        const int32_t shift = Mirror(right, area) - left;
        // In an area of 0..100 a run at 10..40 has its right edge mirrored to 60, so it shifts by
        // 50 to 60..90; a second call shifts it by -50, back to 10..40.
        for (int32_t k = i; k < end; ++k) TxOffsetRect(first[k].rect, shift, 0);
        i = end;
    }
    if (lineBounds != nullptr) MirrorRect(lineBounds, area);
}

void TxMirrorLineByDirection(TxDocRef document, TxLineBuilderState* state, int32_t first) {
    const int32_t count = state->current - first;
    if (count <= 0) return;
    // Piece offsets count from the block's start. The builder's own walker is moved to the line's
    // first piece and left there.
    TxWalkerSetOffset(&state->walker, state->blockStart + state->pieces[size_t(first)].offset);
    if (TxGetParDirection(document, state->walker.paragraph) != kTxRightToLeft) return;
    TxRect area = TxGetShapeBounds(TxGetPageArea(document));
    TxPoint offset;
    TxGetPageOffset(document, std::max(state->containerIndex, 0), &offset);
    TxOffsetRect(area, offset.h, 0);
    TxMirrorLinePieces(&state->pieces[size_t(first)], count, &state->lineBounds, area);
}

bool TxCheckDirectionChange(TxDocRef document) {
    const int32_t wanted = TxGetTextDirection() == kTxRightToLeft ? kTxRightToLeft : kTxLeftToRight;
    {
        TxDocLock lock(document);
        // Both directions are brought to -1 or 1 before comparing, so a stored 0 counts as left to
        // right and is no change under a left-to-right system.
        const int32_t current = lock->direction == kTxRightToLeft ? kTxRightToLeft : kTxLeftToRight;
        if (current == wanted) return false;
        lock->direction = wanted;
        lock->caretPoint = TxPoint{};
    }
    // The lines are mirrored: every point's place in them changes.
    TxMarkSelectionToLocate(document, 0);
    for (int32_t i = 0, n = TxGetTextBlockCount(document); i < n; ++i) {
        TxTextBlock block = TxGetTextBlock(document, i);
        block.flags ^= kTxBlockMirrorOnly;
        TxSetTextBlock(document, i, block);
    }
    return true;
}

void TxMirrorBlockLines(TxDocRef document, int32_t blockIndex) {
    TxTextBlock block = TxGetTextBlock(document, blockIndex);
    const TxRect area = TxGetShapeBounds(TxGetPageArea(document));
    block.flags &= uint16_t(~kTxBlockMirrorOnly);
    const int32_t count = block.lines != 0 ? TxGetBlockCount(block.lines) : 0;
    // The last record is a terminator, so fewer than two records hold no piece to turn.
    if ((block.flags & kTxBlockRemeasure) || count < 2) {
        MirrorRect(&block.bounds, area);
        TxSetTextBlock(document, blockIndex, block);
        return;
    }
    // The lines are changed in a copy, so their block is locked only while it is read and written
    // back, not during the walker and mirror calls.
    std::vector<TxLineRecord> lines(static_cast<size_t>(count));
    {
        TxBlockLock lock(block.lines);
        std::copy_n(lock.As<TxLineRecord>(), lines.size(), lines.begin());
    }
    const TxLineRecord* lastShown = nullptr;
    TxStyleWalker walker;
    TxInitStyleWalker(document, block.start, &walker, true);
    TxRect bounds{};
    const size_t terminator = lines.size() - 1;
    for (size_t i = 0; i < terminator;) {
        size_t end = i + 1;
        while (end < terminator && !IsLineStart(lines[end], end)) ++end;
        TxWalkerSetOffset(&walker, block.start + lines[i].offset);
        // Only paragraphs that follow the document change with it.
        if (walker.paragraph.value2 == 0)
            TxMirrorLinePieces(&lines[i], int32_t(end - i), nullptr, area);
        // Lines of paragraphs with their own direction stay put but still count here, as the
        // bounds cover the whole block. Hidden pieces were mirrored with their line yet add
        // nothing to the bounds.
        for (size_t k = i; k < end; ++k) {
            if (lines[k].flags & kTxPieceHidden) continue;
            TxUnionRect(bounds, lines[k].rect, &bounds);
            lastShown = &lines[k];
        }
        i = end;
    }
    {
        TxBlockLock lock(block.lines);
        std::copy(lines.begin(), lines.end(), lock.As<TxLineRecord>());
    }
    block.bounds = bounds;
    // The end state follows the last piece that is not hidden; when all are hidden its old
    // rectangle stays, while the bounds become zero.
    if (lastShown != nullptr) block.endState.rect = lastShown->rect;
    TxSetTextBlock(document, blockIndex, block);
}
