// The scroll position and its limits, scrolling by distances and units,
// and the redraw after a scroll: the window's pixels are moved and only the
// strips they uncovered are drawn again.

#include "TxScroll.h"

#include <algorithm>
#include <cstdlib>

#include "TxDevice.h"
#include "TxDeviceLayer.h"
#include "TxDisplay_p.h"
#include "TxDocument.h"
#include "TxDocumentAreas.h"
#include "TxDocumentRecord_p.h"
#include "TxDrawLines.h"
#include "TxGeometry.h"
#include "TxPageCount.h"
#include "TxRegion.h"
#include "TxRuns.h"
#include "TxScroll_p.h"
#include "TxShape.h"
#include "TxTextBlock.h"
#include "TxUtilities.h"

namespace {


// Takes one axis's mask out of the packed pair: axis 0 (horizontal) is the low half, axis 1
// (vertical) the high half. The int16_t cast sign-extends, so 0xFFF8 becomes -8 and can be ANDed
// with 32-bit positions. A zero half means no quantum was set and gives -1, which keeps every bit.
int32_t Mask(uint32_t packed, int axis) {
    const int16_t mask = int16_t(axis == 0 ? packed & 0xFFFF : packed >> 16);
    return mask == 0 ? -1 : int32_t(mask);
}

// The visible area's bounds in document units.
TxRect VisibleInDocumentUnits(const TxDocumentRecord& d) {
    TxRect visible = TxGetShapeBounds(d.visibleArea);
    // The scale is negated to undo the document's scaling. Only bottom and right are converted,
    // the two edges TxComputeScrollLimits subtracts; top and left stay as the shape gives them.
    if (!(d.attributes & kTxAttrAreasScaled) && d.scaling.scale != 0) {
        TxScaling inverse = d.scaling;
        inverse.scale = -inverse.scale;
        TxScaleValue(inverse.scale, inverse.originY, &visible.bottom);
        TxScaleValue(inverse.scale, inverse.originX, &visible.right);
    }
    return visible;
}

// The bottom of the text. While the text blocks after some point are not
// laid out yet, the height of those before stands in for theirs, character
// for character.
int32_t EstimatedTextBottom(TxDocRef document, int32_t laidOutBottom) {
    const int32_t count = TxGetTextBlockCount(document);
    // Only the last block is tested here: once it is laid out, the measured bottom is taken as
    // final.
    if (!(TxGetTextBlock(document, count - 1).flags & kTxBlockTextChanged)) return laidOutBottom;
    int32_t prefix = -1;
    // Ends on the last block before the first one still flagged, or at -1 when the very first is
    // flagged and there is no height to estimate from.
    for (int32_t b = 0; b < count && !(TxGetTextBlock(document, b).flags & kTxBlockTextChanged); ++b) prefix = b;
    if (prefix < 0) return laidOutBottom;
    const TxTextBlock first = TxGetTextBlock(document, 0);
    const TxTextBlock last = TxGetTextBlock(document, prefix);
    // Also keeps the division below from dividing by zero.
    if (last.end <= 0) return laidOutBottom;
    // The sums are 64-bit because the product of characters and height can exceed 32 bits. With
    // 1000 characters laid out from 0 to 200 and 4000 still to come, the estimate is 200 + 4000 *
    // 200 / 1000 = 1000.
    const int64_t height = last.bounds.bottom - first.bounds.top;
    const int64_t rest = TxGetTextLength(document) - last.end;
    const int64_t estimate = last.bounds.bottom + rest * height / last.end;
    // The estimate never falls below what is already laid out, and stopping at half the 32-bit
    // range leaves room for the extras and gaps added later.
    return int32_t(std::clamp<int64_t>(estimate, laidOutBottom, INT32_MAX / 2));
}

// The extent scrolling covers: the text bounds, or whole page repeats.
TxRect ScrollExtent(TxDocRef document) {
    // Must come before textBottom and textBounds are read, as both are taken from the record
    // afterwards.
    TxUpdateTextBounds(document);
    const int32_t bottom = EstimatedTextBottom(document, TxDocLock(document)->textBottom);
    TxDocLock d(document);
    TxRect extent = d->textBounds;
    extent.bottom = bottom;
    if (d->info.flags & kTxInfoScrollWholeRepeats) {
        const TxRect page = TxGetShapeBounds(d->pageArea);
        const int32_t bottom = extent.bottom;
        extent = page;
        if (d->info.flags & kTxInfoRepeatDown) {
            const int32_t distance = std::max(page.bottom - page.top + d->info.verticalGap, 1);
            // Rounds the text up to whole pages. With a page from 0 to 800, a gap of 20 and text
            // down to 1000, the distance is 820, the index 999 / 820 = 1 and the bottom 2 * 820 -
            // 20 = 1620, the end of the second page without the gap after it. The minimum distance
            // of 1 avoids a division by zero.
            const int32_t index = std::max(bottom - 1 - page.top, 0) / distance;
            extent.bottom = (index + 1) * distance + page.top - d->info.verticalGap;
        }
    }
    return extent;
}

// Rounds a distance away from zero to a whole quantum, so that a small nonzero request still
// moves. With mask -8, a delta of 5 gives (5 + 7) & -8 = 8, and -5 gives -8; 0 stays 0.
int32_t QuantumRound(int32_t delta, int32_t mask) {
    const int32_t quantum = -mask;  // the mask is -quantum
    if (quantum <= 1) return delta;
    const int32_t magnitude = (std::abs(delta) + quantum - 1) & mask;
    return delta < 0 ? -magnitude : magnitude;
}

}  // namespace

// Works out the limits afresh on each call from the current text bounds, areas and scaling.
// ScrollExtent runs before the lock here is taken and does its own locking.
TxScrollLimits TxComputeScrollLimits(TxDocRef document) {
    const TxRect extent = ScrollExtent(document);
    TxDocLock d(document);
    const TxRect visible = VisibleInDocumentUnits(*d);
    TxScrollLimits limits;
    limits.extent = extent;
    limits.visible = visible;
    limits.mask = {Mask(d->scrollQuantumMasks, 1), Mask(d->scrollQuantumMasks, 0)};
    // Text shorter than the visible area gives 0. Masking rounds the maximum down, so the furthest
    // position is itself a multiple of the quantum: 1020 with mask -8 becomes 1016.
    limits.max.v = std::max(0, d->scrollExtra[1] + extent.bottom - visible.bottom) & limits.mask.v;
    limits.max.h = std::max(0, d->scrollExtra[0] + extent.right - visible.right) & limits.mask.h;
    return limits;
}

// Rounds the distance, clamps the resulting position, stores it and redraws. The answer is the
// distance really moved, which can differ from the one asked for in either direction.
TxPoint TxClampScrollBy(TxDocRef document, TxPoint delta, TxScrollRounding rounding, TxScrollNotify notify,
                        int32_t drawMode) {
    const TxScrollLimits limits = TxComputeScrollLimits(document);
    if (!(rounding.skip & kTxSkipRoundingV)) delta.v = QuantumRound(delta.v, limits.mask.v);
    if (!(rounding.skip & kTxSkipRoundingH)) delta.h = QuantumRound(delta.h, limits.mask.h);
    TxPoint position;
    {
        TxDocLock d(document);
        // Positive distances lower the position, hence the subtraction. From position 30, a delta
        // of 50 would reach -20, is held at 0, and the distance becomes 30.
        position = {std::clamp(d->scroll.v - delta.v, 0, std::max(limits.max.v, 0)),
                    std::clamp(d->scroll.h - delta.h, 0, std::max(limits.max.h, 0))};
        delta = {d->scroll.v - position.v, d->scroll.h - position.h};
    }
    // At a limit nothing has changed, so the caret, the attributes and the window are left alone.
    if (delta.v == 0 && delta.h == 0) return delta;
    const bool caret = TxGetSelectionRange(document).start == TxGetSelectionRange(document).end;
    // The caret has to go while the record still holds the old position, before the new one is
    // stored below.
    if (caret && drawMode != kTxDrawNothing) TxHideCaretForScroll(document);
    {
        TxDocLock d(document);
        d->attributes |= kTxAttrSelectionChanged;
        d->scroll = position;
        // A document that scrolls itself keeps its own drawOffset; for others the drawing offset
        // follows the scroll position.
        if (!(d->attributes & kTxAttrSelfScrolling)) d->drawOffset = position;
    }
    TxScrollRedraw(document, notify, drawMode);
    return delta;
}

// Brings the window in line with the stored position. The distance comes from previousScroll and
// scroll in the record, not from an argument, so both must be set before the call.
void TxScrollRedraw(TxDocRef document, TxScrollNotify notify, int32_t drawMode) {
    TxPoint previous, now;
    TxRect area;
    TxScaling scaling;
    {
        TxDocLock d(document);
        d->device.clipFlags |= kTxClipScrolled;
        previous = d->previousScroll;
        now = d->scroll;
        scaling = d->scaling;
        area = TxGetShapeBounds(d->visibleArea);
        // Brings the visible area into the same scaled units as the distances before pixels are
        // moved.
        if ((d->attributes & kTxAttrAreasScaled) && scaling.scale != 0) TxScaleRect(scaling, nullptr, &area);
        TxInsetRect(area, d->info.areaInset, d->info.areaInset);
    }
    // Each position is scaled on its own and the results are subtracted afterwards. Scaling the
    // difference instead could round differently from the positions the text is drawn at.
    if (scaling.scale != 0) {
        TxScaleValue(scaling.scale, 0, &previous.v);
        TxScaleValue(scaling.scale, 0, &previous.h);
        TxScaleValue(scaling.scale, 0, &now.v);
        TxScaleValue(scaling.scale, 0, &now.h);
    }
    const TxColor background = TxGetBackgroundColor(document);
    TxDrawingBracket bracket(document, &background);
    TxSetDrawingClip(document, kTxClipTemporary, 0);
    const int32_t dv = previous.v - now.v;
    const int32_t dh = previous.h - now.h;
    const bool notifying = notify == TxScrollNotify::Yes;
    TxRegion uncovered;
    if (dv != 0) {
        // The hook hears the distance before the pixels move and a pair of zeros after, once for
        // each axis that moves. It is called even when drawMode draws nothing.
        if (notifying) TxCallHook<kTxHookScrollNotify>(document, int32_t(0), dv, drawMode);
        if (drawMode != kTxDrawNothing) uncovered = TxUnionRegions(uncovered, TxMovePixels(document, area, 0, dv));
        if (notifying) TxCallHook<kTxHookScrollNotify>(document, int32_t(0), int32_t(0), drawMode);
    }
    if (dh != 0) {
        if (notifying) TxCallHook<kTxHookScrollNotify>(document, dh, int32_t(0), drawMode);
        // The second move runs over pixels the first has already shifted, so the strips of both
        // are gathered and drawn once, after both moves.
        if (drawMode != kTxDrawNothing) uncovered = TxUnionRegions(uncovered, TxMovePixels(document, area, dh, 0));
        if (notifying) TxCallHook<kTxHookScrollNotify>(document, int32_t(0), int32_t(0), drawMode);
    }
    if (drawMode != kTxDrawNothing && !uncovered.empty()) TxRedrawRegion(document, uncovered, drawMode);
    if (notifying && TxGetSelectionRange(document).start == TxGetSelectionRange(document).end)
        TxShowCaretAfterScroll(document);
    // The strips have been handled by now. Leaving them pending would add them to the region of
    // the next TxMovePixels.
    TxSetPendingUpdate(document, nullptr);
}

// Moves the pixels inside the rectangle and answers everything still to be drawn: the strips just
// uncovered together with those already pending. Without a graphics context nothing moves and the
// answer is just the pending region.
TxRegion TxMovePixels(TxDocRef document, const TxRect& rect, int32_t dh, int32_t dv) {
    TxRegion uncovered;
    TxDevice* device = TxDocumentDevice(document);
    const TxDeviceDCScope taken(device);
    TxGraphicsContext* context = taken.Get();
    if (context != nullptr) {
        const TxPlatformRect r = TxRectToPlatform(rect, nullptr);
        context->ScrollPixels(r, dh, dv, &r, &uncovered);
        TxDocInfo info;
        TxGetDocInfo(document, &info);
        // Fills the strips at once, so that the old pixels left in them do not show until the text
        // is drawn.
        if (info.flags & kTxInfoFillBackground)
            for (const TxPlatformRect& u : uncovered) context->FillRect(u, TxDeviceColor(*device, device->background));
    }
    // What earlier moves of the same redraw uncovered stays to be drawn.
    TxRegion pending;
    {
        TxDocLock d(document);
        if (d->device.pendingUpdate != 0) {
            TxBlockLock lock(d->device.pendingUpdate);
            const int32_t count = TxGetBlockCount(d->device.pendingUpdate);
            // The rectangles are copied out under the block's lock, because TxSetPendingUpdate
            // replaces the pending region below.
            pending.assign(lock.As<TxPlatformRect>(), lock.As<TxPlatformRect>() + count);
        }
    }
    const TxRegion all = TxUnionRegions(pending, uncovered);
    TxSetPendingUpdate(document, &all);
    return all;
}

// Turns the region into one shape and uses it to limit both the text and the page backgrounds. The
// redraw hook is called around the drawing, with 0 before and 1 after, and gets the same shape and
// position both times.
void TxRedrawRegion(TxDocRef document, const TxRegion& region, int32_t drawMode) {
    TxRect bounds{};
    TxBlockOwner shape(TxNewShape(TxGetGlobals(document), nullptr));
    for (const TxPlatformRect& r : region) {
        TxRect rect{r.top, r.left, r.bottom, r.right};
        TxAddRectToShape(shape.Get(), rect);
        TxUnionRect(bounds, rect, &bounds);
    }
    TxPoint position = TxGetScrollPosition(document);
    TxCallHook<kTxHookScrollRedraw>(document, shape.Get(), static_cast<const TxPoint*>(&position), int32_t(0));
    // kTxDrawBest is replaced for the text only; the page backgrounds below receive the mode as it
    // was passed.
    TxDraw(document, nullptr, 0, -1, shape.Get(), nullptr, drawMode == kTxDrawBest ? kTxDrawDirectNoErase : drawMode,
           0);
    TxDrawPageBackgrounds(document, nullptr, nullptr, shape.Get(), drawMode);
    TxCallHook<kTxHookScrollRedraw>(document, shape.Get(), static_cast<const TxPoint*>(&position), int32_t(1));
}

// ---- the state ----

void TxSetScrollUnits(TxDocRef document, int32_t horizontalUnit, int32_t verticalUnit, int32_t horizontalExtra,
                      int32_t verticalExtra) {
    TxDocLock d(document);
    // Units and extras are stored in 16 bits, so callers must keep them between -32768 and 32767.
    d->scrollUnits[0] = int16_t(horizontalUnit);
    d->scrollUnits[1] = int16_t(verticalUnit);
    d->scrollExtra[0] = int16_t(horizontalExtra);
    d->scrollExtra[1] = int16_t(verticalExtra);
}

// Any output may be null and is then skipped.
void TxGetScrollUnits(TxDocRef document, int32_t* horizontalUnit, int32_t* verticalUnit, int32_t* horizontalExtra,
                      int32_t* verticalExtra) {
    TxDocLock d(document);
    if (horizontalUnit) *horizontalUnit = d->scrollUnits[0];
    if (verticalUnit) *verticalUnit = d->scrollUnits[1];
    if (horizontalExtra) *horizontalExtra = d->scrollExtra[0];
    if (verticalExtra) *verticalExtra = d->scrollExtra[1];
}

// Changes the masks only. The current position is not realigned here; the quantum takes effect
// when a later scroll rounds its distance and its maximum.
void TxSetScrollQuantum(TxDocRef document, int32_t horizontalExponent, int32_t verticalExponent) {
    TxDocLock d(document);
    uint32_t packed = d->scrollQuantumMasks;
    auto set = [&](int axis, int32_t exponent) {
        // A 16-bit mask holds quanta up to 2^14.
        if (exponent < 2 || exponent > 15) return;
        // Exponent 4 gives -1 << 3 = -8, stored as 0xFFF8. Going through uint16_t drops the upper
        // sign bits, which would otherwise spill into the other axis's half when the mask is
        // merged.
        const uint32_t mask = uint32_t(uint16_t(int16_t(-1 << (exponent - 1))));
        packed = axis == 0 ? (packed & 0xFFFF0000u) | mask : (packed & 0xFFFFu) | (mask << 16);
    };
    set(0, horizontalExponent);
    set(1, verticalExponent);
    d->scrollQuantumMasks = packed;
}

void TxGetScrollQuantum(TxDocRef document, int32_t* horizontalExponent, int32_t* verticalExponent) {
    const uint32_t packed = TxDocLock(document)->scrollQuantumMasks;
    // Finds the lowest set bit of the mask, the inverse of TxSetScrollQuantum: -8 has bits 0 to 2
    // clear and bit 3 set, which gives 4. An axis without a quantum reads as -1 and gives 1, a
    // value the setter ignores.
    auto exponent = [&](int axis) {
        const int32_t mask = Mask(packed, axis);
        int32_t n = 1;
        while (n < 16 && !(mask & (1 << (n - 1)))) ++n;
        return n;
    };
    if (horizontalExponent) *horizontalExponent = exponent(0);
    if (verticalExponent) *verticalExponent = exponent(1);
}

TxPoint TxGetScrollPosition(TxDocRef document) { return TxDocLock(document)->scroll; }

void TxGetLastScrollDistance(TxDocRef document, int32_t* horizontal, int32_t* vertical) {
    TxDocLock d(document);
    // Positive when the position moved towards the start, the same sign as the distances
    // TxScrollBy takes. The values are in document units, before the scaling TxScrollRedraw
    // applies.
    if (horizontal) *horizontal = d->previousScroll.h - d->scroll.h;
    if (vertical) *vertical = d->previousScroll.v - d->scroll.v;
}

// Not a plain read: the limits are recomputed, which also updates the text bounds.
TxPoint TxGetMaxScroll(TxDocRef document) { return TxComputeScrollLimits(document).max; }

// The bounds come straight from the shapes, with neither scaling nor scroll offset applied.
void TxGetAreaBounds(TxDocRef document, TxRect* pageArea, TxRect* visibleArea) {
    TxDocLock d(document);
    if (pageArea) *pageArea = TxGetShapeBounds(d->pageArea);
    if (visibleArea) *visibleArea = TxGetShapeBounds(d->visibleArea);
}

int32_t TxFindPageAtPoint(TxDocRef document, const TxPoint& point, TxPoint* repeatOffset,
                          int32_t* horizontalDistance, int32_t* verticalDistance, int32_t* regionEnd,
                          int32_t scrolled) {
    TxDocLock d(document);
    TxRect page = TxGetShapeBounds(d->pageArea);
    if (scrolled) TxOffsetRect(page, -d->drawOffset.h, -d->drawOffset.v);
    // The last position of the repeated region, equal to textBottom + extraLength + verticalGap -
    // 1.
    const int32_t end = page.top + (d->textBottom - page.top) + d->info.extraLength + d->info.verticalGap - 1;
    int32_t index = 0;
    TxPoint offset;
    int32_t dh = 0, dv = 0;
    if (d->info.flags & kTxInfoRepeatDown) {
        dv = std::max(page.bottom - page.top + d->info.verticalGap, 1);
        // Points above the first page count as page 0 and points past the end as the page holding
        // the end. With a page from 0 to 800 and a gap of 20, point 900 gives 900 / 820 = 1 and
        // offset 820, while 810, in the gap, still belongs to page 0.
        index = std::max(std::min(point.v, end) - page.top, 0) / dv;
        offset.v = index * dv;
    } else if (d->info.flags & kTxInfoRepeatRight) {
        dh = std::max(page.right - page.left + d->info.horizontalGap, 1);
        // Repeats to the right have no upper bound, unlike those going down. Repeating down wins
        // when both flags are set.
        index = std::max(point.h - page.left, 0) / dh;
        offset.h = index * dh;
    }
    if (repeatOffset) *repeatOffset = offset;
    if (horizontalDistance) *horizontalDistance = dh;
    if (verticalDistance) *verticalDistance = dv;
    if (regionEnd) *regionEnd = end;
    return int32_t(int16_t(index));
}

// Finds the page repeat first, then tests the page area's shape at that repeat's offset. The
// repeat alone is not enough, since a point in a gap also gets one. On a miss the outputs are left
// untouched.
bool TxContainerAtPoint(TxDocRef document, const TxPoint& point, int32_t* container, TxPoint* pageOffset) {
    TxPoint offset;
    TxFindPageAtPoint(document, point, &offset, nullptr, nullptr, nullptr, 0);
    const int32_t hit = TxShapeContainsPoint(TxGetPageArea(document), point, nullptr, &offset, nullptr);
    if (hit == 0) return false;
    // The shape test counts from 1, with 0 for no hit; containers count from 0.
    if (container != nullptr) *container = hit - 1;
    if (pageOffset != nullptr) *pageOffset = offset;
    return true;
}
