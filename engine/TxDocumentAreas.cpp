/*
 * Reads, replaces and moves the three shapes a document is laid out and shown in: the page area,
 * the visible area and the exclusions. The document record holds a handle to each shape, and
 * changes are written into those same blocks, so the handles stay as they are. Nothing is laid out
 * or drawn here; changes that affect lines or clipping leave flags on the record and its device.
 * pageAreaOrigin remembers the visible area's corner as last set, and scrolling is measured from
 * it.
 */
#include "TxDocumentAreas.h"

#include "TxDocument.h"
#include "TxDocumentRecord_p.h"
#include "TxGeometry.h"
#include "TxMemory.h"
#include "TxShape.h"

namespace {

void MarkAllTextInvalid(TxDocumentRecord& d) {
    d.layoutState |= kTxLayoutAllInvalid | kTxLayoutRepeatsStale;
    d.changeCount += 1;
}

}  // namespace

// A handle of 0 leaves that area unchanged.
void TxSetAreas(TxDocRef document, TxBlockRef visible, TxBlockRef page, TxBlockRef exclusion) {
    TxDocumentRecord d;
    {
        TxDocLock lock(document);
        // Works on a copy of the record, so the document is not locked while the shapes are
        // copied; the handles in the copy still name the document's own blocks.
        d = *lock;
    }
    if (visible != 0) TxCopyBlockContents(visible, d.visibleArea);
    if (page != 0) TxCopyBlockContents(page, d.pageArea);
    if (exclusion != 0) TxCopyBlockContents(exclusion, d.exclusionArea);
    TxDocLock lock(document);
    if (visible != 0) {
        TxRect bounds = TxGetShapeBounds(d.visibleArea);
        lock->pageAreaOrigin = {bounds.top, bounds.left};
        lock->device.clipFlags |= 0x2;
    }
    // A new visible area alone changes only what is shown, so the lines stay valid; a new page
    // area or exclusion can move any of them.
    if (page != 0 || exclusion != 0) {
        MarkAllTextInvalid(*lock);
        lock->device.clipFlags |= 0x1;
        lock->attributes |= kTxAttrAreasChanged;
    }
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

// Gives the document's own block, not a copy: writing to the result changes the document, which is
// how TxOffsetVisibleArea works.
TxBlockRef TxGetPageArea(TxDocRef document) { return TxDocLock(document)->pageArea; }
TxBlockRef TxGetVisibleArea(TxDocRef document) { return TxDocLock(document)->visibleArea; }
TxBlockRef TxGetExclusionArea(TxDocRef document) { return TxDocLock(document)->exclusionArea; }

// The two corners move separately, so unequal points resize: a bottomRight.v of 10 with a zero
// topLeft makes each rect 10 taller.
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

void TxOffsetAreas(TxDocRef document, int32_t dh, int32_t dv, bool page, bool visible, bool exclusion) {
    TxDocLock d(document);
    if (page) TxOffsetShape(d->pageArea, dh, dv);
    if (visible) TxOffsetShape(d->visibleArea, dh, dv);
    if (exclusion) TxOffsetShape(d->exclusionArea, dh, dv);
    // FIXME: with laid-out text blocks, a page area that moves together with
    // its exclusions takes its blocks and line records along instead.
    if (page) MarkAllTextInvalid(*d);
}

int32_t TxGetPageOffset(TxDocRef document, int32_t container, TxPoint* offset) {
    TxDocumentRecord d;
    {
        TxDocLock lock(document);
        d = *lock;
    }
    *offset = {};
    uint32_t repeat = d.info.flags & (kTxInfoRepeatDown | kTxInfoRepeatRight);
    int32_t perPage = TxGetShapeRectCount(d.pageArea);
    // Without repeated pages the container number already names a rect and the offset stays zero;
    // the test for an empty page area also keeps the division below from dividing by zero.
    if (repeat == 0 || perPage <= 0) return container;
    int32_t page = container / perPage;
    TxRect bounds = TxGetShapeBounds(d.pageArea);
    if (page != 0) {
        // With 2 rects per page, container 5 is on page 2 as rect 1. For a page 800 high and a gap
        // of 20 its offset is 2 * 820 = 1640.
        if (d.info.flags & kTxInfoRepeatDown) offset->v = page * (d.info.verticalGap + (bounds.bottom - bounds.top));
        if (d.info.flags & kTxInfoRepeatRight) offset->h = page * (d.info.horizontalGap + (bounds.right - bounds.left));
    }
    return container % perPage;
}

void TxSetAreaRects(TxDocRef document, const TxRect* page, const TxRect* visible) {
    TxDocLock d(document);
    // Read before the shape is overwritten, because the test for invalid layout further down still
    // compares with the old edges.
    TxRect oldPage = TxGetShapeBounds(d->pageArea);
    if (page != nullptr) {
        if (!(oldPage == *page)) d->device.clipFlags |= 0x1;
        TxSetShapeToRect(d->pageArea, page);
    }
    if (visible != nullptr) {
        if (!(TxGetShapeBounds(d->visibleArea) == *visible)) d->device.clipFlags |= 0x2;
        TxSetShapeToRect(d->visibleArea, visible);
        d->pageAreaOrigin = {visible->top, visible->left};
    }
    if (!(d->attributes & kTxAttrNoCaret)) d->attributes |= kTxAttrSelectionChanged;
    // The bottom is not compared: going from a bottom of 500 to 800 sets the clip flag above but
    // does not mark the layout invalid.
    if (page != nullptr && (page->top != oldPage.top || page->left != oldPage.left || page->right != oldPage.right))
        d->layoutState |= kTxLayoutAllInvalid;
    d->changeCount += 1;
}

void TxSyncVisibleArea(TxDocRef document, const TxPoint* oldPosition, const TxPoint* newPosition) {
    TxDocLock d(document);
    // Without an old position the move counts from zero, and without a new one it goes to the
    // document's current scroll.
    TxPoint from = oldPosition ? *oldPosition : TxPoint{};
    TxPoint to = newPosition ? *newPosition : d->scroll;
    TxRect bounds = TxGetShapeBounds(d->visibleArea);
    // Aims at a fixed target instead of adding up moves: with origin 0, scroll 120 and a top now
    // at 100, the shift is 20, and a second call shifts by 0.
    int32_t dv = d->pageAreaOrigin.v + (to.v - from.v) - bounds.top;
    int32_t dh = d->pageAreaOrigin.h + (to.h - from.h) - bounds.left;
    TxOffsetShape(d->visibleArea, dh, dv);
}
