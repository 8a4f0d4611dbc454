/*
 * Changes a document's three area shapes and works out what that costs the laid-out text: nothing,
 * a shift of the existing lines, or a full layout. The shapes are blocks named in the document
 * record, and a change rewrites their contents while the references stay the same. The functions
 * that may need a new layout decide it under a record lock, release the lock and only then
 * invalidate the text. Clip flags left in the device make its clip region be rebuilt later.
 */
#include "TxDocumentAreas.h"

#include "TxDevice.h"
#include "TxDocInfo.h"
#include "TxDocument.h"
#include "TxDocumentRecord_p.h"
#include "TxGeometry.h"
#include "TxInvalidate.h"
#include "TxLineRecord.h"
#include "TxMemory.h"
#include "TxShape.h"
#include "TxTextBlock.h"

namespace {

// The page or exclusion area changed: the repeats are recomputed and all
// text is laid out again.
void RelayoutAllText(TxDocRef document) {
    {
        // The lock ends with this inner block, so the record is free again when
        // TxInvalidateAllText runs.
        TxDocLock d(document);
        d->layoutState |= kTxLayoutRepeatsStale;
        d->changeCount += 1;
    }
    TxInvalidateAllText(document);
}

// Moves every block's laid-out lines, bounds and end state by (dh, dv): the
// page area moved with everything the lines flow around, so a layout would
// build the same lines moved.
void MoveLaidOutText(TxDocRef document, int32_t dh, int32_t dv) {
    // A new position kept per line, per block or for the document as a whole has to be moved here
    // too, or it would disagree with the rest after a shift.
    for (int32_t b = 0, n = TxGetTextBlockCount(document); b < n; ++b) {
        TxTextBlock block = TxGetTextBlock(document, b);
        TxOffsetRect(block.bounds, dh, dv);
        TxOffsetRect(block.endState.rect, dh, dv);
        // The block is a copy, so it is written back, and this comes before the test for line
        // records: a block without any still gets its moved bounds and end state.
        TxSetTextBlock(document, b, block);
        if (block.lines == 0) continue;
        TxBlockLock lock(block.lines);
        TxLineRecord* lines = lock.As<TxLineRecord>();
        for (int32_t i = 0, count = TxGetBlockCount(block.lines); i < count; ++i) TxOffsetRect(lines[i].rect, dh, dv);
    }
    TxDocLock d(document);
    TxOffsetRect(d->textBounds, dh, dv);
    // Only the vertical part applies, as this is a single coordinate.
    d->textBottom += dv;
    d->changeCount += 1;
}

}  // namespace

void TxSetAreas(TxDocRef document, TxBlockRef visible, TxBlockRef page, TxBlockRef exclusion) {
    TxDocumentRecord d;
    {
        TxDocLock lock(document);
        // The copy of the record is enough for what follows: it holds the area references, and the
        // contents are copied into the blocks they name with the record unlocked.
        d = *lock;
    }
    if (visible != 0) TxCopyBlockContents(visible, d.visibleArea);
    if (page != 0) TxCopyBlockContents(page, d.pageArea);
    if (exclusion != 0) TxCopyBlockContents(exclusion, d.exclusionArea);
    {
        TxDocLock lock(document);
        if (visible != 0) {
            TxRect bounds = TxGetShapeBounds(d.visibleArea);
            // Remembers where the visible area lies as the base from which TxSyncVisibleArea later
            // applies the scroll position.
            lock->pageAreaOrigin = {bounds.top, bounds.left};
            lock->device.clipFlags |= kTxClipVisibleChanged;
        }
        if (page != 0 || exclusion != 0) {
            lock->device.clipFlags |= kTxClipPageChanged;
            lock->attributes |= kTxAttrAreasChanged;
        }
    }
    // A new visible area alone changes what is seen, not where lines break, so it causes no
    // layout.
    if (page != 0 || exclusion != 0) RelayoutAllText(document);
}

void TxGetAreas(TxDocRef document, TxBlockRef visible, TxBlockRef page, TxBlockRef exclusion) {
    TxDocumentRecord d;
    {
        TxDocLock lock(document);
        d = *lock;
    }
    if (visible != 0) TxCopyBlockContents(d.visibleArea, visible);
    if (page != 0) TxCopyBlockContents(d.pageArea, page);
    if (exclusion != 0) TxCopyBlockContents(d.exclusionArea, exclusion);
}

TxBlockRef TxGetPageArea(TxDocRef document) { return TxDocLock(document)->pageArea; }
TxBlockRef TxGetVisibleArea(TxDocRef document) { return TxDocLock(document)->visibleArea; }
TxBlockRef TxGetExclusionArea(TxDocRef document) { return TxDocPeek(document).exclusionArea; }

// Equal points move the rectangles; different ones resize them. For example (0, 0) and (10, 0)
// make each rectangle 10 units taller.
void TxOffsetVisibleArea(TxDocRef document, const TxPoint& topLeft, const TxPoint& bottomRight) {
    TxBlockRef visible = TxGetVisibleArea(document);
    std::vector<TxRect> rects = TxGetShapeRects(visible);
    for (TxRect& r : rects) {
        r.top += topLeft.v;
        r.left += topLeft.h;
        r.bottom += bottomRight.v;
        r.right += bottomRight.h;
    }
    TxSetShapeRects(visible, rects);
}

// Moving the page down by 30 shifts the existing lines when there are no exclusions or they move
// along, and lays out anew when exclusions stay behind. Moving the visible area alone, or an empty
// exclusion area alone, leaves the text as it is.
void TxOffsetAreas(TxDocRef document, int32_t dh, int32_t dv, uint32_t areas) {
    bool noExclusions;
    bool tabsFollow;
    {
        TxDocLock d(document);
        if (areas & kTxAreaPage) TxOffsetShape(d->pageArea, dh, dv);
        if (areas & kTxAreaVisible) TxOffsetShape(d->visibleArea, dh, dv);
        if (areas & kTxAreaExclusion) TxOffsetShape(d->exclusionArea, dh, dv);
        // Asked after the move, which is harmless: an offset does not make a shape empty or fill
        // it.
        noExclusions = TxIsShapeEmpty(d->exclusionArea);
        tabsFollow = d->layoutValue < 0;
    }
    // A move by nothing must not cost a full layout.
    if (dh == 0 && dv == 0) return;
    const bool page = (areas & kTxAreaPage) != 0;
    const bool exclusion = (areas & kTxAreaExclusion) != 0;
    // The text moves with its page area when what it flows around moved
    // along (or there is nothing) and, for a move sideways, its tab stops
    // are measured from the page or the line; otherwise it flows anew, as
    // it does when only the exclusions moved.
    if (page && (exclusion || noExclusions) && (dh == 0 || tabsFollow)) MoveLaidOutText(document, dh, dv);
    else if (page || (exclusion && !noExclusions)) RelayoutAllText(document);
}

// With two rectangles per page, 800 high, and a vertical gap of 20, container 5 is on page 2: the
// offset is 2 * 820 = 1640 down and the answer is 1.
int32_t TxGetPageOffset(TxDocRef document, int32_t container, TxPoint* offset) {
    TxDocInfo info;
    TxBlockRef pageArea;
    {
        TxDocReadLock lock(document);
        info = lock->info;
        pageArea = lock->pageArea;
    }
    *offset = {};
    uint32_t repeat = info.flags & (kTxInfoRepeatDown | kTxInfoRepeatRight);
    int32_t perPage = TxGetShapeRectCount(pageArea);
    // Without repeats the container index is already the rectangle index and the offset stays
    // zero. The second test also keeps an empty page area from causing a division by zero below.
    if (repeat == 0 || perPage <= 0) return container;
    int32_t page = container / perPage;
    TxRect bounds = TxGetShapeBounds(pageArea);
    if (page != 0) {
        if (info.flags & kTxInfoRepeatDown) offset->v = page * (info.verticalGap + (bounds.bottom - bounds.top));
        if (info.flags & kTxInfoRepeatRight) offset->h = page * (info.horizontalGap + (bounds.right - bounds.left));
    }
    return container % perPage;
}

void TxSetAreaRects(TxDocRef document, const TxRect* page, const TxRect* visible) {
    bool relayout = false;
    {
        TxDocLock d(document);
        // The old rectangles and bounds are read before TxSetShapeToRect overwrites the shape,
        // since the tests below compare against them.
        const std::vector<TxRect> oldRects = TxGetShapeRects(d->pageArea);
        const TxRect oldPage = TxGetShapeBounds(d->pageArea);
        if (page != nullptr) {
            if (!(oldPage == *page)) d->device.clipFlags |= kTxClipPageChanged;
            TxSetShapeToRect(d->pageArea, page);
            // The lines follow the area's sides and, where the area is fixed
            // or repeats, its bottom too (pages break there); an area of
            // several rectangles becoming one changes every column.
            const bool sides = oldRects.size() != 1 || page->top != oldPage.top || page->left != oldPage.left ||
                               page->right != oldPage.right;
            // Without these flags a bottom going from 800 to 900 only raises the clip flag, and
            // the lines stay valid.
            const bool bottomCounts =
                (d->info.flags & (kTxInfoRepeatDown | kTxInfoRepeatRight | kTxInfoFixedPageArea)) != 0;
            relayout = sides || (bottomCounts && page->bottom != oldPage.bottom);
        }
        if (visible != nullptr) {
            if (!(TxGetShapeBounds(d->visibleArea) == *visible)) d->device.clipFlags |= kTxClipVisibleChanged;
            TxSetShapeToRect(d->visibleArea, visible);
            d->pageAreaOrigin = {visible->top, visible->left};
        }
        // Set even when both areas come out unchanged, as is the rise of the change count.
        if (!(d->attributes & kTxAttrNoCaret)) d->attributes |= kTxAttrSelectionChanged;
        d->changeCount += 1;
    }
    // Runs after the lock's block has ended, because it takes its own lock, and before the
    // invalidation, so that the new sides are in place by then.
    TxUpdateTextBounds(document);
    if (relayout) TxInvalidateAllText(document);
}

void TxUpdateTextBounds(TxDocRef document) {
    TxDocLock d(document);
    const TxRect page = TxGetShapeBounds(d->pageArea);
    d->textBounds.top = page.top;
    d->textBounds.left = page.left;
    d->textBounds.right = page.right;
}

// The target is the remembered origin plus the scroll distance, and the shape moves by what it
// still lacks. With origin 10 and a scroll from 0 to 50, a top at 10 moves by 50 to 60; a second
// call finds 60 and moves by 0. Repeated calls therefore do not add up.
void TxSyncVisibleArea(TxDocRef document, const TxPoint* oldPosition, const TxPoint* newPosition) {
    TxDocLock d(document);
    TxPoint from = oldPosition ? *oldPosition : TxPoint{};
    TxPoint to = newPosition ? *newPosition : d->scroll;
    TxRect bounds = TxGetShapeBounds(d->visibleArea);
    int32_t dv = d->pageAreaOrigin.v + (to.v - from.v) - bounds.top;
    int32_t dh = d->pageAreaOrigin.h + (to.h - from.h) - bounds.left;
    TxOffsetShape(d->visibleArea, dh, dv);
}
