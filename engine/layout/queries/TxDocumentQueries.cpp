/*
 * Answers questions about the laid-out document, such as its height, its last page or the room a
 * paragraph has, from the line records of its text blocks. Questions about an offset take one
 * path: the block holding it is brought up to date, its records give the line's container, and the
 * page area gives that container's rectangle. A query can therefore run layout. Where a flag
 * controls this, passing false reads the lines or bounds as they stand.
 */
#include "TxDocumentQueries.h"

#include <algorithm>

#include "TxBlockLayout.h"
#include "TxDocInfo.h"
#include "TxDocument.h"
#include "TxDocumentAreas.h"
#include "TxDocumentRecord_p.h"
#include "TxFormat.h"
#include "TxGeometry.h"
#include "TxMemory.h"
#include "TxRuns.h"
#include "TxShape.h"
#include "TxTextBlock.h"

namespace {

// Blocks whose lines do not stand for their text: still to be laid out, or
// showing nothing.
constexpr uint16_t kNoLinesToShow = kTxBlockTextChanged | kTxBlockNoVisibleLine;

// Copies the records so that they outlive the lock. The terminator is left out, and a block
// without lines gives an empty list.
std::vector<TxLineRecord> BlockLines(const TxTextBlock& block) {
    std::vector<TxLineRecord> lines;
    if (block.lines == 0) return lines;
    TxBlockLock lock(block.lines);
    const auto* pieces = lock.As<TxLineRecord>();
    for (int32_t i = 0, n = TxGetBlockCount(block.lines); i < n && pieces[i].flags != kTxPieceTerminator; ++i)
        lines.push_back(pieces[i]);
    return lines;
}

// The container of the line that holds `offset` (the block laid out first).
int32_t LineContainerAt(TxDocRef document, int32_t offset) {
    const int32_t index = TxFindTextBlock(document, offset, TxBlockFetch::LoadAndUpdate);
    const TxTextBlock block = TxGetTextBlock(document, index);
    int32_t container = 0;
    for (const TxLineRecord& piece : BlockLines(block)) {
        // Record offsets count from the block's start. In a block at 100 with lines at 0, 30 and
        // 60, offset 135 passes the line at 130 and stops at 160, so the second line's container
        // is the answer.
        if (block.start + piece.offset > offset) break;
        if (piece.flags & kTxPieceLineStart) container = piece.container;
    }
    return container;
}

TxRect ContainerRect(TxDocRef document, int32_t container) {
    const std::vector<TxRect> rects = TxGetShapeRects(TxGetPageArea(document));
    // Must come before the clamp below, whose upper bound would be -1 for an empty list.
    if (rects.empty()) return TxRect{};
    TxPoint offset;
    const int32_t index = TxGetPageOffset(document, std::max(container, 0), &offset);
    TxRect r = rects[size_t(std::clamp(index, 0, int32_t(rects.size()) - 1))];
    return TxOffsetRect(r, offset.h, offset.v);
}

// A null range means the selection. The ends may come in either order, so 40 to 12 starts at 12,
// and the result is kept within the text.
int32_t RangeStart(TxDocRef document, const TxRange* range) {
    const TxRange r = range != nullptr ? *range : TxGetSelectionRange(document);
    return std::clamp(std::min(r.start, r.end), 0, TxGetTextLength(document));
}

}  // namespace

void TxLayOutAllBlocks(TxDocRef document) {
    // The count is read again on each round, so a block added while layout runs is reached too.
    for (int32_t i = 0; i < TxGetTextBlockCount(document); ++i) TxUpdateTextBlock(document, i, nullptr, true);
}

int32_t TxGetDocumentHeight(TxDocRef document, bool finishLayout) {
    if (finishLayout) TxLayOutAllBlocks(document);
    const TxRect bounds = TxDocLock(document)->textBounds;
    return bounds.bottom - bounds.top;
}

TxRect TxGetTextBounds(TxDocRef document, bool layOutFirst) {
    if (layOutFirst) TxLayOutAllBlocks(document);
    // Empty text has no line rectangles to unite, so the first block's own bounds answer.
    if (TxGetTextLength(document) == 0) return TxGetTextBlock(document, 0).bounds;
    // Read in place: a hit test asks for these bounds, and a long text
    // holds thousands of pieces.
    TxRect bounds{};
    for (int32_t i = 0, n = TxGetTextBlockCount(document); i < n; ++i) {
        const TxTextBlock block = TxGetTextBlock(document, i);
        if ((block.flags & kNoLinesToShow) || block.lines == 0) continue;
        int32_t count = 0;
        // The pointer is used only while rectangles are united; no call that takes the document
        // comes between.
        const auto* pieces = static_cast<const TxLineRecord*>(TxPeekBlock(block.lines, &count));
        for (int32_t k = 0; k < count && pieces[k].flags != kTxPieceTerminator; ++k)
            TxUnionRect(bounds, pieces[k].rect, &bounds);
    }
    return bounds;
}

// The page number follows from the container of the last line. With 2 rectangles a page, container
// 5 gives 5 / 2 + 1 = 3, and the page offset is asked for container 4, the first of page 3. An
// area that does not repeat answers 1.
int32_t TxGetLastPage(TxDocRef document, TxRect* page) {
    const int32_t last = TxGetTextBlockCount(document) - 1;
    TxUpdateTextBlock(document, last, nullptr, true);
    const std::vector<TxLineRecord> lines = BlockLines(TxGetTextBlock(document, last));
    const int32_t container = lines.empty() ? 0 : lines.back().container;
    TxDocInfo info;
    TxGetDocInfo(document, &info);
    // At least 1, since the container number is divided by it.
    const int32_t perPage = std::max(TxGetShapeRectCount(TxGetPageArea(document)), 1);
    const bool repeats = (info.flags & (kTxInfoRepeatDown | kTxInfoRepeatRight)) != 0;
    const int32_t number = repeats ? container / perPage + 1 : 1;
    if (page != nullptr) {
        *page = TxGetShapeBounds(TxGetPageArea(document));
        TxPoint offset;
        TxGetPageOffset(document, (number - 1) * perPage, &offset);
        TxOffsetRect(*page, offset.h, offset.v);
    }
    return number;
}

TxRect TxLineContainerRect(TxDocRef document, int32_t offset) {
    return ContainerRect(document, LineContainerAt(document, offset));
}

void TxGetParIndents(TxDocRef document, const TxRange* range, TxParIndents* indents, TxParIndents* mask,
                     int32_t* leftEdge, int32_t* rightEdge) {
    TxParInfo par{}, same{};
    TxGetParInfo(document, range, false, &par, &same);
    if (indents != nullptr) *indents = {par.leftIndent, par.rightIndent, par.firstIndent};
    if (mask != nullptr) *mask = {same.leftIndent, same.rightIndent, same.firstIndent};
    // Finding the edges can lay out a block, so a caller wanting only the indents is spared that.
    if (leftEdge == nullptr && rightEdge == nullptr) return;
    const TxRect container = TxLineContainerRect(document, RangeStart(document, range));
    if (leftEdge != nullptr) *leftEdge = container.left;
    if (rightEdge != nullptr) *rightEdge = container.right;
}

void TxSetParIndents(TxDocRef document, const TxRange* range, const TxParIndents& indents, const TxParIndents& mask,
                     int32_t drawMode) {
    // Fields outside the three indents stay 0 in `select`. A nonzero mask value of any size
    // becomes -1, all bits set.
    TxParInfo par{}, select{};
    par.leftIndent = indents.left;
    par.rightIndent = indents.right;
    par.firstIndent = indents.first;
    select.leftIndent = mask.left != 0 ? -1 : 0;
    select.rightIndent = mask.right != 0 ? -1 : 0;
    select.firstIndent = mask.first != 0 ? -1 : 0;
    // The paragraph format change marks the paragraphs for layout itself.
    TxSetParInfo(document, range, par, select, drawMode);
}

int32_t TxGetParWidth(TxDocRef document, int32_t offset) {
    offset = std::clamp(offset, 0, TxGetTextLength(document));
    const TxParInfo par = TxGetParInfoAt(document, offset);
    const TxRect container = TxLineContainerRect(document, offset);
    // A negative first indent hangs out to the left and adds to the width; a positive one is not
    // taken off. In a container from 100 to 500 with indents 40 and 20, a first indent of -30
    // gives 370 and one of 30 gives 340.
    return container.right - container.left - par.leftIndent - par.rightIndent + std::max(-par.firstIndent, 0);
}

std::vector<TxTab> TxGetTabs(TxDocRef document, const TxRange* range, std::vector<int32_t>* flags,
                             int32_t* firstPosition) {
    std::vector<TxTab> tabs = TxGetTabs(document, range, flags);
    // The position is the left edge of the container holding the range's first line, without the
    // paragraph's indent. Asking for it can lay out that block.
    if (firstPosition != nullptr) *firstPosition = TxLineContainerRect(document, RangeStart(document, range)).left;
    return tabs;
}
