// Moving the caret and extending the selection from the keyboard: by
// characters, by words, to the ends of lines and of the text, and up and
// down a line keeping the goal column.

#include <algorithm>
#include <vector>

#include "TxDeviceLayer.h"
#include "TxDocument.h"
#include "TxDocumentQueries.h"
#include "TxDocumentRecord_p.h"
#include "TxFindWord.h"
#include "TxGeometry.h"
#include "TxLineLookup.h"
#include "TxLinePieces_p.h"
#include "TxSelection.h"
#include "TxSelectionAnchor.h"
#include "TxSelectionDisplay.h"
#include "TxSelectionList.h"
#include "TxSelectionPoints.h"
#include "TxTextBlock.h"

namespace {

constexpr uint32_t kAttrSystemCaret = 0x8000000;

// The end that moves when the selection is extended.
int32_t MovingEnd(TxDocRef document) {
    // The end away from the anchor moves: for 4 to 9 with anchor 4 it is 9, with anchor 9 it is 4.
    // With several ranges only the first is looked at. TxMoveSelection picks the same end under
    // kTxSelDragging, so callers may measure their delta from this value; the two must stay in
    // step.
    const std::vector<TxSelectPoint> pts = TxGetSelectPoints(document);
    if (TxGetSelectionCount(document) == 0) return pts[0].offset;
    return pts[0].offset >= TxGetSelectionAnchor(document) ? pts[1].offset : pts[0].offset;
}

void CaretAt(TxDocRef document, TxSelectPoint point, TxRedraw redraw) {
    point.flags &= uint16_t(~kTxPointNeedsLocating);
    // The count of 0 is what makes the two equal points a caret and not an empty range.
    TxSetSelectPoints(document, {point, point}, 0);
    {
        TxDocLock d(document);
        d->anchorOffset = point.offset;
        d->caretPoint = TxPoint{};
        d->attributes |= kTxAttrSelectionChanged;
    }
    TxUpdateTypingStyle(document);
    if (redraw == TxRedraw::Yes) TxDisplayVerb(document, kTxShowCaret);
}

// Line start (kTxVerbLineStart) or end (kTxVerbLineEnd) of the point's line.
TxSelectPoint LineEdge(TxDocRef document, TxSelectPoint p, bool toEnd) {
    TxLocateSelectPoint(document, &p);
    const TxBlockPieces pieces = TxReadBlockPieces(document, TxFindTextBlock(document, p.offset, TxBlockFetch::LoadAndUpdate));
    if (pieces.PieceCount() <= 0) return p;
    // Clamped so that a piece number beyond the block's last piece can't index past the list.
    const int32_t i = std::min<int32_t>(p.linePiece, pieces.PieceCount() - 1);
    if (!toEnd) {
        const int32_t first = pieces.LineFirst(i);
        p.offset = pieces.PieceStart(first);
        p.linePiece = uint16_t(first);
        p.caretX = p.preferredX = 0;
        // Cleared so that the point belongs to this line's start and not to the end of the line
        // before.
        p.flags &= uint16_t(~kTxPointTrailing);
        return p;
    }
    const int32_t last = pieces.LineLast(i);
    p.offset = pieces.PieceEnd(last);
    p.caretX = p.preferredX = pieces.Width(last);
    // A line that ends in a break puts the point before the break: a last piece ending at 20 gives
    // 19. Without a break, the end offset is also where the next line starts, and the trailing
    // flag keeps the point on this line.
    if ((pieces.lines[size_t(last)].flags & kTxPieceBreakEnds) && p.offset != 0) {
        p.offset -= 1;
        p.flags &= uint16_t(~kTxPointTrailing);
    } else {
        p.flags |= kTxPointTrailing;
    }
    p.flags |= kTxPointNeedsLocating;
    return p;
}

TxSelectPoint LineVerb(TxDocRef document, int32_t verb, bool extend) {
    const std::vector<TxSelectPoint> pts = TxGetSelectPoints(document);
    const bool toEnd = verb == kTxVerbLineEnd;
    // Extending a range to the line end starts from its end; the other cases start from the first
    // point.
    TxSelectPoint from = pts[(toEnd && extend && TxGetSelectionCount(document) > 0) ? 1 : 0];
    TxLocateSelectPoint(document, &from);
    TxSelectPoint p = LineEdge(document, from, toEnd);
    const int32_t length = TxGetTextLength(document);
    // Already at the line start, so extending goes on to the line before. From 20 on a line
    // starting at 20, the edge is taken again from 19. The test for 0 stops this at the text
    // start.
    if (extend && !toEnd && p.offset >= from.offset && p.offset != 0)
        p = LineEdge(document, TxMakeSelectPoint(p.offset - 1), false);
    // The mirror case: from a line end at 19 the edge is taken again from 20, and the text's end
    // stops it.
    if (extend && toEnd && p.offset <= from.offset && p.offset != length)
        p = LineEdge(document, TxMakeSelectPoint(p.offset + 1), true);
    TxLocateSelectPoint(document, &p);
    return p;
}

}  // namespace

int32_t TxWordStepTarget(TxDocRef document, int32_t c, int32_t direction) {
    const int32_t length = TxGetTextLength(document);
    c = std::clamp(c, 0, length);
    if (direction > 0) {
        if (c >= length) return length;
        int32_t runStart = 0, runEnd = 0;
        TxFindControlRun(document, c + 1, &runStart, &runEnd, false);
        // A run starting right after the character at `c` means that this character is a control
        // character, which is a step of its own.
        if (runStart == c + 1) return c + 1;
        int32_t s = 0, e = 0;
        TxFindWord(document, c + 1, &s, &e, TxEmptyWiden::Forwards, TxWordBlanks::With);
        int32_t s2 = 0, e2 = 0;
        TxFindWord(document, e, &s2, &e2, TxEmptyWiden::Forwards, TxWordBlanks::Without);
        // The first lookup ends at `e`, and the second finds the word from there without blanks.
        // If `e` is 4 and that word is 4 to 7, the step lands on 4; if nothing lies beyond `e`, it
        // lands on `e2`.
        return std::min(e < e2 ? s2 : e2, length);
    }
    if (c <= 0) return 0;
    int32_t runStart = 0, runEnd = 0;
    TxFindControlRun(document, c, &runStart, &runEnd, true);
    if (c - 1 == runStart) return c - 1;
    int32_t s = 0, e = 0;
    TxFindWord(document, c - 1, &s, &e, TxEmptyWiden::Backwards, TxWordBlanks::Without);
    // Capped at `c - 1`, so a step back moves at least one character.
    return std::clamp(s, 0, c - 1);
}

void TxMoveSelection(TxDocRef document, int32_t delta, int32_t modifiers, TxRedraw redraw) {
    const int32_t ranges = TxGetSelectionCount(document);
    std::vector<TxSelectPoint> pts = TxGetSelectPoints(document);
    if (ranges == 0) TxDocLock(document)->anchorOffset = pts[0].offset;
    size_t moving;
    // While dragging, the end away from the anchor moves. Otherwise the direction decides:
    // forwards moves the end of the last range (index 3 with two ranges), backwards the start of
    // the first.
    if ((modifiers & kTxSelDragging) && ranges > 0) moving = pts[0].offset >= TxGetSelectionAnchor(document) ? 1 : 0;
    else moving = (ranges > 0 && delta > 0) ? size_t(ranges) * 2 - 1 : 0;
    const int32_t target = TxResolveOffset(document, std::max(pts[moving].offset + delta, 0));
    if (redraw == TxRedraw::Yes) {
        TxRect caret = TxGetPointCaretRect(document, TxMakeSelectPoint(target));
        // With redraw, the move is played through mouse tracking, so the target needs a window
        // position. One unit below the caret's top puts the point inside its line. Scroll is taken
        // off, the scale applied and the device origin added: unscaled, top 200 with scroll 150
        // and origin 10 gives 61.
        TxPoint window{caret.top + 1, caret.left};
        TxScaling scaling;
        TxGetScaling(document, &scaling);
        TxPoint scroll, origin;
        {
            TxDocLock d(document);
            scroll = d->drawOffset;
            origin = d->device.origin;
        }
        window = {window.v - scroll.v, window.h - scroll.h};
        const TxPoint about{-scroll.v, -scroll.h};
        TxScalePoint(scaling, &about, &window);
        window = {window.v + origin.v, window.h + origin.h};
        // An existing range with a unit goes on as a drag; anything else starts as an extending
        // click. The release then ends the tracking.
        const bool unitDrag = (modifiers & (kTxSelWord | kTxSelParagraph | kTxSelLine | kTxSelStyleRun)) && ranges > 0;
        TxDragSelect(document, window, unitDrag ? kTxTrackDrag : kTxTrackClick, modifiers | kTxSelExtend, 0, false);
        TxDragSelect(document, window, kTxTrackRelease, modifiers, 0, false);
        return;
    }
    // The other end stays where it is.
    const size_t other = ranges == 0 ? 0 : (moving == 0 ? size_t(ranges) * 2 - 1 : 0);
    const int32_t fixed = pts[other].offset;
    const int32_t anchor = TxGetSelectionAnchor(document);
    // The ends are put in order because the target may have crossed the fixed end.
    TxSetSelection(document, std::min(fixed, target), std::max(fixed, target), modifiers & ~kTxSelExtend,
                   TxRedraw::No);
    // Set after TxSetSelection, which moves the anchor when the result is a caret. From a caret at
    // 5, a delta of 3 gives 5 to 8 with anchor 5, so the next drag step moves 8.
    TxDocLock(document)->anchorOffset = ranges == 0 ? fixed : anchor;
}

void TxMoveCaretByKey(TxDocRef document, int32_t verb, TxRedraw redraw) {
    TxDrawingBracket drawing(document);
    const bool extend = (verb & kTxVerbExtend) != 0;
    verb &= kTxVerbMask;
    const int32_t ranges = TxGetSelectionCount(document);
    const int32_t c = TxGetCaretPoint(document).offset;
    const int32_t length = TxGetTextLength(document);
    if (redraw == TxRedraw::No || ranges == 0 || extend) {
        const uint32_t attributes = TxGetAttributes(document);
        // With no range, the hide verb is sent only if the attributes show a caret to hide.
        if (ranges == 0 && (attributes & (kTxAttrCaretShown | kAttrSystemCaret))) TxDisplayVerb(document, kTxHideCaret);
    } else {
        TxDisplayVerb(document, kTxHideCaret);
    }
    switch (verb) {
    case kTxVerbTextStart:
    case kTxVerbTextEnd: {
        const int32_t target = verb == kTxVerbTextStart ? 0 : length;
        if (extend) {
            const int32_t from = MovingEnd(document);
            if (from != target) TxMoveSelection(document, target - from, kTxSelExtend | kTxSelDragging, TxRedraw::No);
        } else {
            CaretAt(document, TxMakeSelectPoint(target), redraw);
        }
        break;
    }
    case kTxVerbNextWord:
    case kTxVerbPreviousWord: {
        const int32_t from = extend && ranges > 0 ? MovingEnd(document) : c;
        const int32_t target = TxWordStepTarget(document, from, verb == kTxVerbNextWord ? 1 : -1);
        // Extending changes the stored selection without drawing it. Leaving out kTxSelExtend
        // makes no difference here, since TxMoveSelection strips it when not redrawing.
        if (extend) TxMoveSelection(document, target - from, kTxSelDragging, TxRedraw::No);
        else CaretAt(document, TxMakeSelectPoint(target), redraw);
        break;
    }
    case kTxVerbLineStart:
    case kTxVerbLineEnd: {
        const TxSelectPoint p = LineVerb(document, verb, extend);
        if (extend) {
            const int32_t from = MovingEnd(document);
            // Measured from the end that will move, so the move lands on `p.offset` whichever
            // point LineVerb started from.
            TxMoveSelection(document, p.offset - from, kTxSelExtend | kTxSelDragging, TxRedraw::No);
        } else {
            CaretAt(document, p, redraw);
        }
        break;
    }
    default: break;
    }
}

TxSelectPoint TxVerticalTarget(TxDocRef document, TxSelectPoint from, int32_t direction, int32_t* goal) {
    TxLocateSelectPoint(document, &from);
    const int32_t block = TxFindTextBlock(document, from.offset, TxBlockFetch::LoadAndUpdate);
    TxRect line;
    const int32_t x = TxSelectPointX(document, block, from, &line, nullptr);
    // The caller keeps the goal between moves, so passing through a short line does not lose the
    // column.
    if (*goal < 0) *goal = x;
    const TxRect text = TxGetTextBounds(document, false);
    TxSelectPoint out;
    if (direction < 0 && line.top <= text.top) {
        out = TxMakeSelectPoint(0);
    } else if (direction > 0 && line.bottom >= text.bottom) {
        out = TxMakeSelectPoint(TxGetTextLength(document));
    } else {
        // Just outside the current line: for a line from 40 to 56, up asks at 39 and down at 56.
        const TxPoint p{direction < 0 ? line.top - 1 : line.bottom, *goal};
        TxCallHook<kTxHookPointToOffset>(document, &p, 0, &out);
    }
    TxLocateSelectPoint(document, &out);
    return out;
}
