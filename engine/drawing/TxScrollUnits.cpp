// Scrolling by line and page units, to scroll-bar values and back inside
// the text, and the 16-bit values a scroll bar shows.

#include <algorithm>
#include <climits>

#include "TxBlockLayout.h"
#include "TxDeviceLayer.h"
#include "TxDisplay_p.h"
#include "TxDocument.h"
#include "TxDocumentQueries.h"
#include "TxDocumentAreas.h"
#include "TxDocumentRecord_p.h"
#include "TxDrawLines.h"
#include "TxEditKeys.h"
#include "TxEditRedraw_p.h"
#include "TxGeometry.h"
#include "TxRegion.h"
#include "TxScroll.h"
#include "TxScroll_p.h"
#include "TxShape.h"
#include "TxTextBlock.h"
#include "TxUtilities.h"

namespace {

// Turns scroll requests into a signed distance per axis for TxClampScrollBy: unit codes go through
// UnitAmount, scroll-bar values through LayOutToValue and PositionFor. A positive distance lowers
// the scroll position, towards the start of the text, and a TxPoint holds the vertical part first.
// Apart from TxSnapToLineEdge, the functions that change the position first copy it into
// previousScroll, because the redraw takes the pixel movement from the difference. Laying out
// blocks can change the maximum, so limits are computed again once a scroll-bar target has been
// laid out. The last two functions handle pixels: one moves them, the other redraws the strips
// left bare.
constexpr int32_t kDefaultLineUnit = 16;
constexpr int32_t kScrollValueLimit = 16367;
constexpr int32_t kScrollDrawMode = kTxDrawIntoBitmapNoErase;

// Replaces kTxDrawBest alone; an explicit mode, kTxDrawNothing included, passes through unchanged.
int32_t ScrollMode(int32_t drawMode) { return drawMode == kTxDrawBest ? kScrollDrawMode : drawMode; }

// The visible area in document coordinates.
TxRect VisibleInDocument(TxDocRef document) {
    const TxScrollLimits limits = TxComputeScrollLimits(document);
    TxRect visible = limits.visible;
    TxDocLock d(document);
    // Line rectangles are compared with this result, so the device origin comes off and the
    // drawing offset goes on: a visible top of 10 with origin 10 and offset 300 becomes 300.
    TxOffsetRect(visible, d->drawOffset.h - d->device.origin.h, d->drawOffset.v - d->device.origin.v);
    return visible;
}

// Calls `visit` on every line piece of the blocks that meet the band
// [top, bottom).
template <class Visit>
void PiecesNear(TxDocRef document, int32_t top, int32_t bottom, Visit visit) {
    for (int32_t b = 0, n = TxGetTextBlockCount(document); b < n; ++b) {
        const TxTextBlock block = TxGetTextBlock(document, b);
        if (block.bounds.bottom <= top) continue;
        // Stopping here relies on the blocks being ordered from top to bottom.
        if (block.bounds.top >= bottom) break;
        // The block is laid out before its lines are read, and then fetched again, because the
        // copy taken above may hold old bounds and an old line list.
        TxUpdateTextBlock(document, b, nullptr, true);
        const TxTextBlock laid = TxGetTextBlock(document, b);
        // The lock keeps the line array in place while `visit` runs, so a visitor must not keep a
        // reference to a piece afterwards.
        TxBlockLock lock(laid.lines);
        const auto* lines = lock.As<TxLineRecord>();
        for (int32_t i = 0, count = TxGetBlockCount(laid.lines); i < count; ++i)
            if (lines[i].flags != kTxPieceTerminator) visit(lines[i]);
    }
}

// A one-line move: towards the start, the distance from the visible top up
// to the top of a line that crosses it; towards the end, from the visible
// bottom down to the bottom of a line that crosses it.
int32_t LineEdgeDistance(TxDocRef document, bool towardsStart) {
    // Answers 0 when no line qualifies, which callers take as having no edge to align to.
    const TxRect visible = VisibleInDocument(document);
    const int32_t eighth = (visible.bottom - visible.top) / 8;
    const int32_t edge = towardsStart ? visible.top : visible.bottom;
    int32_t best = INT32_MAX;
    PiecesNear(document, edge - 1, edge + 2, [&](const TxLineRecord& piece) {
        // Both tests are strict: a line that merely touches the edge is whole and needs no move.
        if (piece.rect.top >= edge || piece.rect.bottom <= edge) return;
        int32_t distance;
        if (towardsStart) {
            // A line showing more than an eighth of the visible height is left alone. With 100 to
            // 500 visible the eighth is 50, so a line from 90 to 110 counts and gives 10, while
            // one from 90 to 160 is passed over.
            if (piece.rect.bottom > visible.top + eighth) return;
            distance = edge - piece.rect.top;
        } else {
            if (piece.rect.top < visible.bottom - eighth) return;
            distance = piece.rect.bottom - edge;
        }
        // Pieces side by side on a line can differ in height; the shortest distance wins.
        if (distance > 0) best = std::min(best, distance);
    });
    return best == INT32_MAX ? 0 : best;
}

// A page move: the visible height less the part of the line cut at the
// edge moved towards, when more than half of that line shows.
int32_t PageHeight(TxDocRef document, bool towardsStart) {
    // Leaving out the cut part keeps that line in view after the move. With 0 to 400 visible and a
    // line from 388 to 408, 12 of its 20 units show, so the page is 388 and the line comes out
    // whole at the top.
    const TxRect visible = VisibleInDocument(document);
    int32_t height = visible.bottom - visible.top;
    const int32_t edge = towardsStart ? visible.top : visible.bottom;
    int32_t cut = 0;
    PiecesNear(document, edge - 1, edge + 2, [&](const TxLineRecord& piece) {
        if (piece.rect.top >= edge || piece.rect.bottom <= edge) return;
        const int32_t part = towardsStart ? piece.rect.bottom - edge : edge - piece.rect.top;
        // When half or less shows, nothing is taken off and the move is the full height.
        if (part * 2 > piece.rect.bottom - piece.rect.top) cut = std::max(cut, part);
    });
    // At least 1, so that a page move never comes out as zero or turns round in a very low area.
    return std::max(height - cut, 1);
}

// The distance of a unit code on one axis (vertical when `vertical`).
int32_t UnitAmount(TxDocRef document, int32_t code, bool vertical, const TxScrollLimits& limits) {
    // The sign of the code gives the direction, positive towards the start; its size picks the
    // unit: 1 a line, 2 a page, 3 and 4 the ends. At position 300 with maximum 1000, code 3 gives
    // 300, which leads to 0, and code 4 gives -700, which leads to 1000.
    if (code == 0) return 0;
    const int32_t sign = code > 0 ? 1 : -1;
    const TxPoint position = TxGetScrollPosition(document);
    const int32_t now = vertical ? position.v : position.h;
    const int32_t max = vertical ? limits.max.v : limits.max.h;
    switch (code * sign) {
    case 1: {
        int32_t unit;
        TxGetScrollUnits(document, vertical ? nullptr : &unit, vertical ? &unit : nullptr, nullptr, nullptr);
        // A positive unit from TxGetScrollUnits takes precedence over measuring; otherwise a
        // horizontal step is an eighth of the visible width and a vertical one follows the lines.
        if (unit > 0) return sign * unit;
        if (!vertical) return sign * std::max((limits.visible.right - limits.visible.left) / 8, 1);
        const int32_t edge = LineEdgeDistance(document, sign > 0);
        // Without a cut line at the edge the fixed unit applies, so the step still moves.
        return sign * (edge > 0 ? edge : kDefaultLineUnit);
    }
    case 2:
        if (!vertical) return sign * std::max(limits.visible.right - limits.visible.left, 1);
        return sign * PageHeight(document, sign > 0);
    case 3: return sign * now;
    case 4: return sign > 0 ? now - max : now;
    default: return 0;
    }
}

// Must run before the position changes: TxScrollRedraw moves pixels by the difference between
// previousScroll and scroll.
void RememberPosition(TxDocRef document) {
    TxDocLock d(document);
    d->previousScroll = d->scroll;
}

// Rounding is skipped on an axis whose move reaches its maximum.
TxScrollRounding SkipAtMaximum(TxDocRef document, TxPoint delta, const TxScrollLimits& limits) {
    // The maximum need not be a multiple of the quantum, and rounding could then stop short of the
    // end. At position 90 with maximum 103, a delta of -16 asks for 106, so rounding is skipped
    // and the clamp can give exactly 103.
    const TxPoint position = TxGetScrollPosition(document);
    TxScrollRounding rounding;
    if (position.v - delta.v >= limits.max.v) rounding.skip |= kTxSkipRoundingV;
    if (position.h - delta.h >= limits.max.h) rounding.skip |= kTxSkipRoundingH;
    return rounding;
}

// Answers the power of two that brings an extent within kScrollValueLimit, so that values fit 16
// bits. An extent of 50000 is halved to 25000 and 12500, which gives 4; a small or negative extent
// gives 1.
int32_t Divisor(int32_t edge) {
    int32_t divisor = 1;
    while (edge > kScrollValueLimit) {
        divisor *= 2;
        edge /= 2;
    }
    return divisor;
}

// The division drops the remainder: with divisor 4, position 1003 becomes value 250.
int32_t ValueFor(int32_t position, int32_t max, int32_t divisor) {
    return position == max ? max / divisor : position / divisor;
}

// The position a scroll-bar value stands for.
int32_t PositionFor(int32_t value, int32_t max, int32_t divisor) {
    // The top value maps to the maximum itself, because multiplying back would lose the remainder:
    // with maximum 1003 and divisor 4, value 250 gives 1003 and not 1000. Negative values give 0.
    if (value >= max / divisor) return max;
    return std::max(value, 0) * divisor;
}

// Lays the text blocks out from the first until the one holding the
// vertical target reaches the visible area's bottom, holding the value's
// share of the maximum value while the maximum grows; answers the target
// position.
int32_t LayOutToValue(TxDocRef document, int32_t value) {
    // The first block is laid out before the limits are read, so the first estimate of the maximum
    // rests on real line heights.
    TxUpdateTextBlock(document, 0, nullptr, true);
    TxScrollLimits limits = TxComputeScrollLimits(document);
    int32_t divisor = Divisor(limits.extent.bottom);
    // At least 1, since the share below divides by it.
    const int32_t maxValue = std::max(limits.max.v / divisor, 1);
    // The end of the text is known once every block is laid out, so a value at the maximum takes
    // the full layout and the final maximum.
    if (value >= maxValue) {
        TxLayOutAllBlocks(document);
        return TxComputeScrollLimits(document).max.v;
    }
    // The share is a 16.16 fraction in 64 bits, so multiplying it by the maximum value cannot
    // overflow. Value 50 of 200 gives 16384; if the maximum value grows to 300, the rounded
    // product is 75, again a quarter of the way.
    const int64_t share = (int64_t(value) << 16) / maxValue;
    const int32_t height = limits.visible.bottom - limits.visible.top;
    const int32_t count = TxGetTextBlockCount(document);
    int32_t target = PositionFor(value, limits.max.v, divisor);
    // Progress is reported once a second block has to be laid out.
    int32_t laid = 0, firstLaid = -1;
    for (int32_t b = 0; b < count; ++b) {
        if (TxGetTextBlock(document, b).flags & kTxBlockTextChanged) {
            // The first block laid out here is reported late, together with the second, so a
            // scroll that lays out a single block reports nothing.
            if (laid == 1) TxCallHook<kTxHookWait>(document, kTxWaitLayout, firstLaid, count);
            if (laid >= 1) TxCallHook<kTxHookWait>(document, kTxWaitLayout, b, count);
            if (laid == 0) firstLaid = b;
            TxUpdateTextBlock(document, b, nullptr, true);
            ++laid;
            // Laying out a block can change the extent, and with it the divisor, so limits,
            // divisor and target are renewed together.
            limits = TxComputeScrollLimits(document);
            divisor = Divisor(limits.extent.bottom);
            const int32_t newMax = limits.max.v / divisor;
            target = PositionFor(int32_t((share * newMax + 0x8000) >> 16), limits.max.v, divisor);
        }
        // Blocks further down cannot show at this target and keep their old layout.
        if (TxGetTextBlock(document, b).bounds.bottom >= target + height) break;
    }
    // Closes the progress reports with the count itself, under the same condition that opened
    // them.
    if (laid > 1) TxCallHook<kTxHookWait>(document, kTxWaitLayout, count, count);
    return target;
}

}  // namespace

void TxHideCaretForScroll(TxDocRef document) { TxRedrawCaret(kTxCaretHide, document); }
void TxShowCaretAfterScroll(TxDocRef document) { TxRedrawCaret(kTxCaretRedraw, document); }

void TxSnapToLineEdge(TxDocRef document, bool towardsEnd, int32_t drawMode) {
    // The direction is turned round on purpose: after a move towards the end, the line cut at the
    // visible top is brought back by scrolling towards the start. The exact distance is kept, and
    // previousScroll is left alone so that the earlier move still counts.
    const int32_t edge = LineEdgeDistance(document, towardsEnd);
    if (edge > 0)
        TxClampScrollBy(document, {towardsEnd ? edge : -edge, 0}, {kTxSkipRoundingV}, TxScrollNotify::Yes, drawMode);
}

void TxScrollBy(TxDocRef document, int32_t horizontal, int32_t vertical, int32_t drawMode) {
    RememberPosition(document);
    const TxScrollLimits limits = TxComputeScrollLimits(document);
    // The parameters come horizontal first, the point vertical first.
    const TxPoint delta{vertical, horizontal};
    TxClampScrollBy(document, delta, SkipAtMaximum(document, delta, limits), TxScrollNotify::Yes,
                    ScrollMode(drawMode));
}

void TxSetScrollValues(TxDocRef document, int32_t horizontalCode, int32_t verticalCode, int32_t drawMode) {
    RememberPosition(document);
    const TxScrollLimits limits = TxComputeScrollLimits(document);
    const TxPoint delta{UnitAmount(document, verticalCode, true, limits),
                        UnitAmount(document, horizontalCode, false, limits)};
    TxClampScrollBy(document, delta, SkipAtMaximum(document, delta, limits), TxScrollNotify::Yes,
                    ScrollMode(drawMode));
}

// Works out what a scroll by unit codes would do, without drawing. The applied distances go to the
// non-null outputs, and with `keep` zero the record's attributes and both positions are put back.
void TxScrollValuesNoDraw(TxDocRef document, int32_t horizontalCode, int32_t verticalCode, int32_t keep,
                          int32_t moveArea, int32_t* horizontal, int32_t* vertical) {
    uint32_t attributes;
    TxPoint previous, position, drawOffset;
    {
        TxDocLock d(document);
        attributes = d->attributes;
        previous = d->previousScroll;
        position = d->scroll;
        drawOffset = d->drawOffset;
        d->previousScroll = d->scroll;
    }
    const TxScrollLimits limits = TxComputeScrollLimits(document);
    const TxPoint delta{UnitAmount(document, verticalCode, true, limits),
                        UnitAmount(document, horizontalCode, false, limits)};
    const TxPoint applied =
        TxClampScrollBy(document, delta, SkipAtMaximum(document, delta, limits), TxScrollNotify::No, 0);
    if (horizontal) *horizontal = applied.h;
    if (vertical) *vertical = applied.v;
    // Runs while the scrolled position is still in the record, so it has to come before the
    // restore below.
    if (moveArea) TxSyncVisibleArea(document, nullptr, nullptr);
    TxDocLock d(document);
    if (!keep) {
        d->attributes = attributes;
        d->previousScroll = previous;
        d->scroll = position;
    }
    // The drawing offset goes back in either case, even when the new position is kept.
    d->drawOffset = drawOffset;
}

void TxScrollToValues(TxDocRef document, int32_t horizontalValue, int32_t verticalValue, int32_t snap,
                      int32_t drawMode) {
    RememberPosition(document);
    drawMode = ScrollMode(drawMode);
    TxScrollLimits limits = TxComputeScrollLimits(document);
    // Value 0 is the start of the text and needs no layout.
    const int32_t vTarget = verticalValue != 0 ? LayOutToValue(document, verticalValue) : 0;
    // Layout may have moved both maximums, and the tests below compare the targets with them.
    limits = TxComputeScrollLimits(document);
    const int32_t hDivisor = Divisor(limits.extent.right);
    const int32_t hTarget = PositionFor(horizontalValue, limits.max.h, hDivisor);
    const TxPoint position = TxGetScrollPosition(document);
    TxScrollRounding rounding;
    if (vTarget == limits.max.v) rounding.skip |= kTxSkipRoundingV;
    if (hTarget == limits.max.h) rounding.skip |= kTxSkipRoundingH;
    // This move and the snap both pass draw mode 0; the redraw at the end covers their sum in one
    // step.
    TxClampScrollBy(document, {position.v - vTarget, position.h - hTarget}, rounding, TxScrollNotify::No, 0);
    // At the maximum a snap would pull the view away from the end, so it is left out there, as it
    // is when the vertical target is the present position.
    if (snap && vTarget != limits.max.v && vTarget != position.v) TxSnapToLineEdge(document, vTarget > position.v, 0);
    if (drawMode != kTxDrawNothing && !(TxGetScrollPosition(document) == position))
        TxScrollRedraw(document, TxScrollNotify::Yes, drawMode);
}

// Brings the position back when the text has become shorter or narrower than it: at 900 with a
// maximum of 700 the delta is 200. Rounding is off on both axes so that the result is the maximum
// itself. Answers 1 when a scroll was needed, otherwise 0.
int32_t TxClampScroll(TxDocRef document, int32_t drawMode) {
    RememberPosition(document);
    TxUpdateDocumentBounds(document, false);
    const TxScrollLimits limits = TxComputeScrollLimits(document);
    const TxPoint position = TxGetScrollPosition(document);
    TxPoint delta;
    if (limits.max.v < position.v) delta.v = position.v - limits.max.v;
    if (limits.max.h < position.h) delta.h = position.h - limits.max.h;
    if (delta.v == 0 && delta.h == 0) return 0;
    TxClampScrollBy(document, delta, {kTxSkipRoundingV | kTxSkipRoundingH}, TxScrollNotify::Yes,
                    ScrollMode(drawMode));
    return 1;
}

int32_t TxGetScrollValues(TxDocRef document, int16_t* horizontal, int16_t* vertical, int16_t* horizontalMax,
                          int16_t* verticalMax) {
    const TxScrollLimits limits = TxComputeScrollLimits(document);
    const TxPoint position = TxGetScrollPosition(document);
    const int32_t hDivisor = Divisor(limits.extent.right);
    const int32_t vDivisor = Divisor(limits.extent.bottom);
    // The order here must match `outs` and the slots of reportedScroll: the two positions, then
    // the two maximums, horizontal first.
    const int16_t values[4] = {int16_t(ValueFor(position.h, limits.max.h, hDivisor)),
                               int16_t(ValueFor(position.v, limits.max.v, vDivisor)),
                               int16_t(limits.max.h / hDivisor), int16_t(limits.max.v / vDivisor)};
    int16_t* outs[4] = {horizontal, vertical, horizontalMax, verticalMax};
    bool changed = false;
    TxDocLock d(document);
    for (int i = 0; i < 4; ++i) {
        // A value the caller does not ask for is neither compared nor remembered, so its change is
        // still noticed by a later call that asks for it.
        if (outs[i] == nullptr) continue;
        *outs[i] = values[i];
        changed = changed || d->reportedScroll[i] != values[i];
        d->reportedScroll[i] = values[i];
    }
    return changed ? 1 : 0;
}

// Moves the pixels within the visible bounds, inset by areaInset, and leaves the scroll position
// alone. The caller receives the uncovered region and has to redraw it; the pending update is
// cleared because that region already holds it.
TxRegion TxScrollWindowBits(TxDocRef document, int32_t horizontal, int32_t vertical) {
    TxRect area;
    {
        TxDocLock d(document);
        area = TxGetShapeBounds(d->visibleArea);
        TxInsetRect(area, d->info.areaInset, d->info.areaInset);
    }
    TxDrawingBracket bracket(document);
    TxRegion uncovered = TxMovePixels(document, area, horizontal, vertical);
    TxSetPendingUpdate(document, nullptr);
    return uncovered;
}

// Takes the vertical distance first, unlike the scrolling functions above. The visible area is
// synchronised before its bounds are read, and this happens even when nothing is drawn.
void TxRedrawUncovered(TxDocRef document, int32_t vertical, int32_t horizontal, const TxPoint* oldOrigin,
                       const TxPoint* newOrigin, int32_t drawMode) {
    if (newOrigin != nullptr) TxSyncVisibleArea(document, oldOrigin, newOrigin);
    const TxRect visible = TxGetShapeBounds(TxGetVisibleArea(document));
    TxRegion strips;
    auto add = [&](const TxRect& r) {
        TxRegion strip;
        TxSetRectRgn(strip, TxRectToPlatform(r, nullptr));
        strips = TxUnionRegions(strips, strip);
    };
    // Positive distances bare the top or left, negative ones the bottom or right: with 0 to 400
    // visible, -30 gives the strip from 370 to 400. A diagonal move gives two strips, and the
    // union draws their shared corner once.
    if (vertical > 0) add({visible.top, visible.left, visible.top + vertical, visible.right});
    if (vertical < 0) add({visible.bottom + vertical, visible.left, visible.bottom, visible.right});
    if (horizontal > 0) add({visible.top, visible.left, visible.bottom, visible.left + horizontal});
    if (horizontal < 0) add({visible.top, visible.right + horizontal, visible.bottom, visible.right});
    if (strips.empty() || drawMode == kTxDrawNothing) return;
    const TxColor background = TxGetBackgroundColor(document);
    TxDrawingBracket bracket(document, &background);
    TxRedrawRegion(document, strips, ScrollMode(drawMode));
}
