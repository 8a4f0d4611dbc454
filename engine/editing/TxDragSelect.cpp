// Tracking the mouse into a selection: a click starts a selection (or
// extends one with shift), a drag extends it unit by unit, the release
// tidies the ranges; embedded objects and links get their clicks.

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "TxCharClassAt.h"
#include "TxDeviceLayer.h"
#include "TxDocument.h"
#include "TxDocumentAreas.h"
#include "TxDocumentRecord_p.h"
#include "TxEdit.h"
#include "TxGeometry.h"
#include "TxLinePieces_p.h"
#include "TxLinks.h"
#include "TxMeasure.h"
#include "TxRecords.h"
#include "TxRuns.h"
#include "TxSelection.h"
#include "TxSelectionAnchor.h"
#include "TxSelectionDisplay.h"
#include "TxSelectionList.h"
#include "TxSelectionPoints.h"
#include "TxShape.h"
#include "TxStyleWalker.h"
#include "TxTextBlock.h"

namespace {

// Turns mouse clicks, drags and releases into changes of the selection's list of points, two per
// range. TxDragSelect finds the point under the mouse and offers it to an embedded object; if that
// declines, TrackingStep starts or extends the last range. Between calls the document record
// carries the state: the anchor unit, the unit last reached, the anchor offset and the object
// holding the mouse. A click sets this up, drags build on it, and the release tidies the ranges
// and ends the tracking. Links are asked last, on clicks and releases no object took.
constexpr uint32_t kAttr2NoHorizontalScroll = 0x80000;
constexpr uint32_t kAttr2NoVerticalScroll = 0x100000;
constexpr uint32_t kStyleSelectsWhole = 0x08;
constexpr int32_t kParagraphEndSlack = 5;

// Indices of a range's two points in the flat list: `first` is the end that stays, `second` the
// one that follows the mouse.
struct Pair {
    size_t first;
    size_t second;
};

// Two ranges give 2 and 3. No range gives 0 and 1, so even a caret needs two points in the list;
// TrackingStep and TidyRanges keep it that long.
Pair LastPair(int32_t ranges) {
    const size_t f = ranges > 0 ? size_t(ranges) * 2 - 2 : 0;
    return {f, f + 1};
}

TxUnit AnchorUnit(TxDocRef document) {
    TxDocLock d(document);
    return {d->anchorStart, d->anchorEnd};
}

// The anchor unit stays fixed through a drag; the last unit lets the next step see whether the
// mouse has left it.
void SetUnits(TxDocRef document, TxUnit anchor, TxUnit last) {
    TxDocLock d(document);
    d->anchorStart = anchor.start;
    d->anchorEnd = anchor.end;
    d->lastUnitStart = last.start;
    d->lastUnitEnd = last.end;
}

// With a new offset the point's line data no longer match, so the flag asks for it to be located
// again.
void Relocate(TxSelectPoint& p, int32_t offset) {
    p.offset = offset;
    p.flags |= kTxPointNeedsLocating;
}

// Extending the last range by a unit: the anchor unit always stays
// selected. Answers false when the unit is the one of the previous step.
bool ExtendByUnit(TxDocRef document, std::vector<TxSelectPoint>& pts, Pair pair, const TxSelectPoint& point,
                  int32_t modifiers) {
    // `second` still holds the previous step's offset here, so `backwards` is the direction before
    // this step, not the new one.
    TxSelectPoint& first = pts[pair.first];
    TxSelectPoint& second = pts[pair.second];
    const bool backwards = second.offset < first.offset;
    const TxUnit u = TxSelectionUnit(document, point.offset, modifiers, backwards);
    second.unitStart = u.start;
    second.unitEnd = u.end;
    TxUnit last;
    {
        TxDocLock d(document);
        last = {d->lastUnitStart, d->lastUnitEnd};
    }
    // The mouse is still in the same unit. The changes so far were made to the caller's copy of
    // the points, which is then dropped.
    if (u == last) return false;
    const TxUnit anchor = AnchorUnit(document);
    SetUnits(document, anchor, u);
    // Picks the far edge of the new unit, seen from the anchor. With anchor 10 to 15, a drag to 20
    // to 24 puts `second` at 24; going back to 3 to 7 puts it at 3.
    Relocate(second, backwards ? (u.end > anchor.start ? u.end : u.start) : (u.start >= anchor.end ? u.end : u.start));
    // The trailing flag belongs to the later of the two points and these may have changed sides,
    // so it is cleared on both before being set on one.
    first.flags &= uint16_t(~kTxPointTrailing);
    second.flags &= uint16_t(~kTxPointTrailing);
    const bool controlRun = (modifiers & kTxSelControlRun) != 0;
    if (second.offset >= first.offset) {
        if (controlRun) second.flags |= kTxPointTrailing;
        // These corrections keep the whole anchor unit selected. Once `second` has gone from 24 to
        // 3 with anchor 10 to 15, `first` moves from 10 to 15, so the range covers 3 to 15.
        if (first.offset > anchor.start) Relocate(first, anchor.start);
        if (second.offset < anchor.end) Relocate(second, anchor.end);
    } else {
        if (controlRun) first.flags |= kTxPointTrailing;
        if (first.offset < anchor.end) Relocate(first, anchor.end);
        if (second.offset > anchor.start) Relocate(second, anchor.start);
    }
    return true;
}

enum class TrackAs { NewSelection, Extension };

// Works on a copy of the points and stores it at the end. The highlight is rebuilt before the
// points change and again afterwards, so TxUpdateHighlight must come after both.
void TrackingStep(TxDocRef document, TxSelectPoint point, int32_t modifiers, TrackAs as) {
    const bool unit = (modifiers & kTxSelUnits) != 0;
    if (unit) point.flags |= kTxPointMadeByUnit;
    point.unitStart = point.unitEnd = point.offset;
    std::vector<TxSelectPoint> pts = TxGetSelectPoints(document);
    int32_t ranges = TxGetSelectionCount(document);
    // The caret goes as soon as a range is about to appear: the point has moved, or a unit is
    // being selected.
    if (ranges == 0 && (pts[0].offset != point.offset || unit)) TxDisplayVerb(document, kTxHideCaret);
    TxRebuildHighlight(document, TxKeepPrevious::Yes);
    if (as == TrackAs::NewSelection) {
        // Adding keeps the earlier ranges and appends one; otherwise the list shrinks to two
        // points and the old ranges are gone.
        ranges = (modifiers & kTxSelAddRange) ? ranges + 1 : 0;
        pts.resize(std::max<size_t>(2, size_t(ranges) * 2));
        const Pair pair = LastPair(ranges);
        pts[pair.first] = pts[pair.second] = point;
        if (unit) {
            // A click by unit selects the whole unit at once. It becomes both the anchor and the
            // last unit, so small movements inside it change nothing.
            const TxUnit u = TxSelectionUnit(document, point.offset, modifiers, false);
            for (size_t i : {pair.first, pair.second}) {
                pts[i].unitStart = u.start;
                pts[i].unitEnd = u.end;
                pts[i].flags = uint16_t((pts[i].flags & ~kTxPointTrailing) | kTxPointNeedsLocating);
            }
            pts[pair.first].offset = u.start;
            pts[pair.second].offset = u.end;
            if (modifiers & kTxSelControlRun) pts[pair.second].flags |= kTxPointTrailing;
            SetUnits(document, u, u);
        }
    } else {
        const Pair pair = LastPair(ranges);
        const bool shiftOnRange = (modifiers & kTxSelExtend) && ranges > 0 && !(modifiers & kTxSelMarkUnit);
        const int32_t anchor = TxGetSelectionAnchor(document);
        // During a drag with shift, the end at the anchor has to be `first`. An anchor above the
        // first point means that it sits at the other end, so the two are exchanged.
        if ((modifiers & kTxSelDragging) && shiftOnRange && anchor > pts[pair.first].offset)
            std::swap(pts[pair.first], pts[pair.second]);
        // A shift-click moves the nearer end. With a range from 10 to 30 and a click at 14, the
        // distances are 4 and 16, so 30 becomes the fixed end and the range runs from 14 to 30. On
        // a tie `second` moves.
        if (!(modifiers & kTxSelDragging) && shiftOnRange &&
            std::abs(point.offset - pts[pair.first].offset) < std::abs(point.offset - pts[pair.second].offset))
            std::swap(pts[pair.first], pts[pair.second]);
        if (!unit) pts[pair.second] = point;
        else if (!ExtendByUnit(document, pts, pair, point, modifiers)) return;
    }
    const Pair pair = LastPair(ranges);
    // Replaces all flags on both points, including the trailing flags set above, so it has to
    // follow the extension.
    if (modifiers & kTxSelMarkUnit) {
        uint16_t marks = kTxPointNeedsLocating | kTxPointUnitExtent;
        if (modifiers & kTxSelControlRun) marks |= kTxPointControlRunUnit;
        pts[pair.first].flags = pts[pair.second].flags = marks;
    }
    // A lone range whose ends meet becomes a caret, and a caret whose points part becomes a range.
    // An empty range among several stays for now, and TidyRanges drops it at the release.
    if (pts[pair.first].offset == pts[pair.second].offset && ranges == 1) ranges = 0;
    else if (pts[pair.first].offset != pts[pair.second].offset && ranges == 0) ranges = 1;
    TxSetSelectPoints(document, pts, ranges);
    TxRebuildHighlight(document, TxKeepPrevious::No);
    TxUpdateHighlight(document);
    if (ranges == 0) TxDisplayVerb(document, kTxShowCaret);
}

// Removes ranges whose ends met and orders each range low to high.
void TidyRanges(TxDocRef document) {
    // Ranges 5 to 9, 12 to 12 and 30 to 20 come out as 5 to 9 and 20 to 30. The fixed end is
    // forgotten by the ordering, which is why a later shift-click chooses its end by distance.
    std::vector<TxSelectPoint> pts = TxGetSelectPoints(document);
    std::vector<TxSelectPoint> kept;
    const int32_t ranges = TxGetSelectionCount(document);
    for (int32_t r = 0; r < ranges; ++r) {
        TxSelectPoint a = pts[size_t(2 * r)], b = pts[size_t(2 * r + 1)];
        if (a.offset == b.offset) continue;
        if (a.offset > b.offset) std::swap(a, b);
        kept.push_back(a);
        kept.push_back(b);
    }
    const int32_t left = int32_t(kept.size() / 2);
    // With nothing left the first point becomes the caret, stored twice to keep the list at two
    // points. The typing style and the remembered caret position then have to follow it.
    if (left == 0) kept = {pts[0], pts[0]};
    TxSetSelectPoints(document, kept, left);
    if (left == 0) {
        TxUpdateTypingStyle(document);
        TxDocLock(document)->caretPoint = TxPoint{};
    }
}

// Automatic scrolling while a drag is outside the visible area.
void AutoScroll(TxDocRef document, const TxPoint& window) {
    TxRect visible = TxGetShapeBounds(TxGetVisibleArea(document));
    TxScaling scaling;
    TxGetScaling(document, &scaling);
    TxPoint origin;
    uint32_t attributes2;
    int32_t drawMode;
    {
        TxDocLock d(document);
        origin = d->device.origin;
        attributes2 = d->attributes2;
        drawMode = d->autoScrollDrawMode;
    }
    // The mouse point is in window units, so the visible bounds get the device origin, and the
    // scaling too when the areas are scaled, before they are compared.
    visible = {visible.top + origin.v, visible.left + origin.h, visible.bottom + origin.v, visible.right + origin.h};
    if (TxGetAttributes(document) & kTxAttrAreasScaled) TxScaleRect(scaling, nullptr, &visible);
    TxPoint p = window;
    // On an axis that must not scroll, the point is put just inside the edge, so the tests below
    // give 0 for it.
    if (attributes2 & kAttr2NoHorizontalScroll) p.h = visible.left + 1;
    if (attributes2 & kAttr2NoVerticalScroll) p.v = visible.top + 1;
    // The signs are those of the unit codes of TxSetScrollValues, which the default hook calls: 1
    // is a line towards the start, -1 a line towards the end. A point exactly on the right or
    // bottom edge is already outside.
    const int32_t h = p.h < visible.left ? 1 : p.h >= visible.right ? -1 : 0;
    const int32_t v = p.v < visible.top ? 1 : p.v >= visible.bottom ? -1 : 0;
    if (h != 0 || v != 0) TxCallHook<kTxHookAutoScroll>(document, h, v, &p, drawMode);
}

// Hands the event to the mouse procedure of the style under the point.
int32_t PassToEmbed(TxDocRef document, int32_t verb, int32_t object, TxSelectPoint* point, int32_t modifiers,
                    int32_t value) {
    const std::vector<TxSelectPoint> pts = TxGetSelectPoints(document);
    const Pair pair = LastPair(TxGetSelectionCount(document));
    const TxSelectPoint first = pts[pair.first];
    // The offset may lie past the last character, or the text may be empty; clamping gives an
    // index that can be looked up, 0 for empty text.
    const int32_t at = std::clamp(object, 0, std::max(TxGetTextLength(document) - 1, 0));
    const TxStyleInfo style = TxGetStyleRecord(document, TxStyleIndexAt(document, at));
    auto proc = TxLookupProc<TxStyleProcTraits<kTxStyleProcMouse>::Proc>(style.procs[kTxStyleProcMouse]);
    // Without a procedure the event is not taken, and the point's flags and the hold are left as
    // they were.
    if (proc == nullptr) return 0;
    // The walker and the text pointer both start at the style run's beginning, not at the object's
    // own offset, so the procedure sees them in step.
    const int32_t runStart = TxGetRuns(document, TxRunKind::Style)[size_t(TxFindRun(document, TxRunKind::Style, at))].offset;
    TxStyleWalker walker;
    TxInitStyleWalker(document, runStart, &walker, false);
    TxBlockRef locked = 0;
    const uint8_t* text = TxLocateText(document, runStart, &locked, nullptr);
    const TxBlockPieces pieces = TxReadBlockPieces(document, TxFindTextBlock(document, at, TxBlockFetch::Find));
    const TxLineRecord* line = &pieces.lines[std::min<size_t>(first.linePiece, pieces.lines.size() - 1)];
    const int32_t taken = proc(document, verb, &first, point, &walker, text, line, modifiers, value);
    // The text pointer is good until this unlock, so it must follow the call.
    if (locked != 0) TxUnlockBlock(locked);
    if (taken != 0) point->flags |= kTxPointHeldByEmbed;
    else point->flags &= uint16_t(~kTxPointHeldByEmbed);
    // The object keeps the mouse until the release; the selection itself
    // stays as it was.
    TxDocLock(document)->embedHoldsMouse = taken != 0 && verb != kTxTrackRelease ? at + 1 : 0;
    return taken;
}

// A click or release on a link: the link's procedure hears it and the
// answer is the complement of the link's start.
int32_t OfferToLinks(TxDocRef document, int32_t verb, int32_t modifiers) {
    // Works from the start of the selection, so the selection must already be updated for this
    // event.
    const int32_t at = TxGetSelectionRange(document).start;
    const int32_t action = verb == kTxTrackRelease ? kTxLinkRelease
                           : (modifiers & kTxSelWord) ? kTxLinkDoubleClick
                                                      : kTxLinkClick;
    TxLinkRecord link;
    // Sources are asked before targets, and the first that takes the click ends the search. The
    // complement keeps a link at offset 0 apart from "no link": start 0 answers -1, start 12
    // answers -13.
    if (TxFindLinkSource(document, at, &link, false) && TxClickLinkSource(document, at, action)) return ~link.start;
    if (TxFindLinkTarget(document, at, &link, false) && TxClickLinkTarget(document, at, action)) return ~link.start;
    return 0;
}

// Dragging right past a paragraph's end takes the break itself.
void TakeParagraphEnd(TxDocRef document, const TxPoint& window, TxSelectPoint* point) {
    // At the end of the text there is no break to take.
    if (point->offset >= TxGetTextLength(document)) return;
    if (TxCharClassAt(document, point->offset, kTxClassParagraphEnd) == 0) return;
    TxRect r;
    TxGetCaretRect(document, point->offset, &r);
    TxScaling scaling;
    TxGetScaling(document, &scaling);
    TxScaleRect(scaling, nullptr, &r);
    // With the caret at 100 the mouse has to be beyond 105, and level with that line. The point
    // then steps over the break, from 20 to 21 for example, and its flags are replaced because the
    // old location no longer applies.
    if (window.h > r.left + kParagraphEndSlack && window.v >= r.top && window.v < r.bottom) {
        point->offset += 1;
        point->flags = kTxPointNeedsLocating;
    }
}

}  // namespace

int32_t TxDragSelect(TxDocRef document, const TxPoint& window, int32_t verb, int32_t modifiers, int32_t embedValue,
                     bool autoScroll) {
    // Pending text goes in first, so that the offsets read below already count it.
    TxFlushPendingText(document);
    if (verb == kTxTrackClick) {
        TxDocLock d(document);
        d->attributes2 |= kTxAttr2MouseTracking;
    }
    // Starting from a caret, its offset is kept as the anchor before the selection moves. A
    // shift-click extends from there, while a plain click overwrites it further down.
    if (verb == kTxTrackClick && TxGetSelectionCount(document) == 0)
        TxDocLock(document)->anchorOffset = TxGetCaretPoint(document).offset;
    int32_t result = 0;
    {
        TxDrawingBracket drawing(document);
        const std::vector<TxSelectPoint> pts = TxGetSelectPoints(document);
        TxSelectPoint point = pts[LastPair(TxGetSelectionCount(document)).second];
        if (TxGetSelectionCount(document) == 0) point = pts[0];
        // The hold is stored as the object's offset plus one, with 0 for none, so -1 here means
        // that no object has the mouse.
        const int32_t held = TxDocLock(document)->embedHoldsMouse - 1;
        bool embedTracking = verb != kTxTrackClick && held >= 0;
        if (verb == kTxTrackClick) TxDocLock(document)->embedHoldsMouse = 0;
        if (verb == kTxTrackRelease) {
            // A release uses the last selection point, not the window position, so the range stays
            // where the last drag left it.
            if (embedTracking) result = PassToEmbed(document, verb, held, &point, modifiers, embedValue);
            // Cleared here as well, because PassToEmbed leaves the hold alone when the style has
            // no mouse procedure.
            TxDocLock(document)->embedHoldsMouse = 0;
            TidyRanges(document);
            TxDocLock(document)->attributes2 &= ~kTxAttr2MouseTracking;
        } else {
            // Scrolling comes before the hit test, so the point is looked up in the text as it
            // stands after the scroll. An object holding the mouse gets no automatic scrolling.
            if (verb == kTxTrackDrag && autoScroll && !embedTracking) AutoScroll(document, window);
            const TxPoint docPoint = TxWindowToDocumentPoint(document, window, nullptr);
            const int32_t mode = (modifiers & (kTxSelControlRun | kTxSelAtOrBefore)) ? kTxHitAtOrBefore : 0;
            TxCallHook<kTxHookPointToOffset>(document, &docPoint, mode, &point);
            TxDocLock(document)->caretPoint = TxPoint{};
            const int32_t length = TxGetTextLength(document);
            // A style that selects as a whole adds its flag for the rest of this call, so the
            // tracking step and the hook after it both see it. The length test comes first because
            // there is no character at the end of the text.
            if (point.offset < length &&
                (TxGetStyleRecord(document, TxStyleIndexAt(document, point.offset)).styleFlags & kStyleSelectsWhole))
                modifiers |= kTxSelStyleRun;
            if (verb == kTxTrackDrag) TakeParagraphEnd(document, window, &point);
            if (verb == kTxTrackClick) {
                TxDocLock(document)->attributes |= kTxAttrSelectionChanged;
                // On a click the hit test decides whether an object is involved, and lineStart is
                // then passed as its offset; a drag goes on with the object already held.
                embedTracking = (point.flags & kTxPointHeldByEmbed) != 0;
            }
            if (embedTracking)
                result = PassToEmbed(document, verb, verb == kTxTrackClick ? point.lineStart : held, &point, modifiers,
                                     embedValue);
            // Reached with 0 when no object was involved or it declined. An object that takes the
            // event leaves the selection untouched.
            if (result == 0) {
                point.flags &= uint16_t(~kTxPointHeldByEmbed);
                const bool fresh = verb == kTxTrackClick && !(modifiers & kTxSelExtend);
                TrackingStep(document, point, modifiers, fresh ? TrackAs::NewSelection : TrackAs::Extension);
                if (fresh) TxDocLock(document)->anchorOffset = point.offset;
            }
        }
        const std::vector<TxSelectPoint> now = TxGetSelectPoints(document);
        const int32_t ranges = TxGetSelectionCount(document);
        const Pair pair = LastPair(ranges);
        const TxSelectPoint& a = now[pair.first];
        // With no range, both references are to the caret's point. They refer into `now`, so they
        // are good for the hook call and not beyond.
        const TxSelectPoint& b = ranges > 0 ? now[pair.second] : now[0];
        TxCallHook<kTxHookAfterDrag>(document, verb, modifiers, result, &a, &b);
    }
    // Links are offered the event after the drawing bracket has closed. A drag never reaches them,
    // nor does an event an object took.
    if (result == 0 && verb != kTxTrackDrag) result = OfferToLinks(document, verb, modifiers);
    return result;
}
