#include "TxPageLayout.h"

#include <algorithm>

#include "TxBlockLayout.h"
#include "TxDirection.h"
#include "TxDocInfo.h"
#include "TxDocument.h"
#include "TxDocumentAreas.h"
#include "TxFailure.h"
#include "TxFailureCodes.h"
#include "TxGeometry.h"
#include "TxGlobals.h"
#include "TxHooks.h"
#include "TxLayoutText.h"
#include "TxLineBuilder.h"
#include "TxPageRules.h"
#include "TxShape.h"
#include "TxStyleWalker.h"

namespace {

// The last container of an area that does not repeat takes all the text
// that overflows the area, so during layout its bottom is pushed this far.
constexpr int32_t kUnboundedBottom = 0x7FFFFFF0;

int32_t RectCount(const TxPageCursor& c) { return int32_t(c.rects.size()); }

// Turns the line's right-to-left runs round and, in a right-to-left
// paragraph, moves the line to the mirror place inside its page.
void PlaceByDirection(TxDocRef document, TxLineBuilderState* s, TxLineRecord* first) {
    const int32_t index = int32_t(first - s->pieces.data());
    TxReorderRtlPieces(first, s->current - index);
    TxMirrorLineByDirection(document, s, index);
}

// In a flowing area, a line that passes its rectangle's bottom may go on
// into the rectangles stacked exactly below it: the line box takes the
// width they have in common and the line is built again in it. False when
// there is no such room (the line then moves on to the next container).
bool FitAcrossStackedRects(TxDocRef document, TxLineBuilderState* s) {
    TxPageCursor* c = s->page;
    if (!c->flowArea || c->spanTo >= 0 || s->lineChars <= 0 || TxIsLastContainer(*c, c->container)) return false;
    TxRect box = s->lineBox;
    box.bottom = box.top + (s->lineBounds.bottom - s->lineBounds.top);
    TxPoint offset;
    const int32_t inPage = TxGetPageOffset(document, c->container, &offset);
    int32_t index = inPage + 1;
    if (!TxFitInFlowArea(TxGetPageArea(document), &box, kTxMinimumContainerWidth, &index, offset)) return false;
    if (index - 1 <= inPage) return false;
    c->spanTo = c->container + (index - 1 - inPage);
    s->lineBox.left = std::max(s->lineBox.left, box.left);
    s->lineBox.right = std::min(s->lineBox.right, box.right);
    return true;
}

// The paragraph flags in force at a text offset.
uint16_t ParFlagsAt(TxLineBuilderState* s, int32_t textOffset) {
    TxWalkerSetOffset(&s->walker, textOffset);
    return s->walker.paragraph.parFlags;
}

void LayOut(TxDocRef document, const uint8_t* text, int32_t textStart, int32_t length, TxPageCursor* cursor,
            const TxLayoutMeasures& m, TxPageLines* out) {
    TxLineBuilderState s;
    TxStartLineBuilder(&s, document, text, textStart, length, m.positions.data(), m.classes.data(), true);
    s.page = cursor;
    cursor->movedParagraph = -1;
    TxEnterContainer(document, &s, cursor->container);
    out->bounds = TxRect{};
    bool firstLine = true;
    while (s.pieces[size_t(s.current)].offset < length || (length == 0 && firstLine)) {
        s.charsToDo = length - s.pieces[size_t(s.current)].offset;
        TxBuildFittedLine(document, &s);
        if (firstLine) out->bounds = s.lineBounds;
        else TxUnionRect(out->bounds, s.lineBounds, &out->bounds);
        firstLine = false;
        if (length == 0) break;
        const int32_t next = s.pieces[size_t(s.current)].offset;
        if (next < length) TxAdvanceLineTop(document, &s, s.pieces[size_t(s.current) - 1].flags, textStart + next);
    }
    s.pieces.resize(size_t(s.current) + 1);
    s.pieces.back().flags = kTxPieceTerminator;
    s.pieces.back().offset = uint16_t(length);
    s.pieces.back().container = cursor->container;
    out->pieces = std::move(s.pieces);
}

}  // namespace

bool TxIsLastContainer(const TxPageCursor& c, int32_t container) {
    return !c.repeating && container >= RectCount(c) - 1;
}

int32_t TxNextContainer(TxDocRef document, const TxPageCursor& c, int32_t from, bool newPage) {
    if (TxIsLastContainer(c, from)) return from;
    int32_t n = RectCount(c);
    int32_t next = from + 1;
    if (newPage && c.repeating)
        while (next % n != 0) ++next;
    // At most one page's worth of narrow rectangles is skipped, so an area
    // made only of narrow rectangles cannot loop.
    for (int32_t i = 0; i < n && !TxIsLastContainer(c, next); ++i) {
        TxRect r = TxContainerRect(document, c, next);
        if (r.right - r.left >= kTxMinimumContainerWidth) break;
        ++next;
    }
    return next;
}

// The left and top insets apply to a page's first rectangle, the right
// inset to its last, the bottom inset to all of them.
TxRect TxUsableContainerRect(TxDocRef document, TxPageCursor* c, int32_t container) {
    TxRect r = TxContainerRect(document, *c, container);
    if (!c->repeating) return r;
    const int32_t n = RectCount(*c);
    const int32_t page = container / n;
    if (page + 1 != c->insetPage) {
        c->insets = TxRect{};
        TxCallHook<kTxHookPageInsets>(document, page + 1, &c->insets);
        c->insetPage = page + 1;
    }
    if (container % n == 0) {
        r.left += c->insets.left;
        r.top += c->insets.top;
    }
    if (container % n == n - 1) r.right -= c->insets.right;
    r.bottom -= c->insets.bottom;
    return r;
}

void TxEnterContainer(TxDocRef document, TxLineBuilderState* s, int32_t container) {
    s->page->container = container;
    s->containerIndex = container;
    s->lineBox = TxUsableContainerRect(document, s->page, container);
}

bool TxLineNeedsNewContainer(TxDocRef document, TxLineBuilderState* s, uint16_t lineFlags, int32_t nextOffset) {
    const uint16_t nextPar = nextOffset < TxGetTextLength(document) ? ParFlagsAt(s, nextOffset) : 0;
    return TxNeedsNewContainer(s->page->infoFlags, lineFlags, nextOffset, nextPar);
}

void TxAdvanceLineTop(TxDocRef document, TxLineBuilderState* s, uint16_t lineFlags, int32_t nextOffset) {
    TxPageCursor* c = s->page;
    if (TxLineNeedsNewContainer(document, s, lineFlags, nextOffset) && !TxIsLastContainer(*c, c->container)) {
        const bool newPage = (lineFlags & kTxPieceContainerBreak) == 0;
        TxEnterContainer(document, s, TxNextContainer(document, *c, c->container, newPage));
        return;
    }
    TxRect box = TxUsableContainerRect(document, c, c->container);
    box.top = s->lineBounds.bottom;
    s->lineBox = box;
}

void TxBuildFittedLine(TxDocRef document, TxLineBuilderState* s) {
    const int32_t first = s->current;
    const TxLineRecord start = s->pieces[size_t(first)];
    const uint16_t flags = s->flags, previousFlags = s->previousFlags;
    const int32_t charsToDo = s->charsToDo;
    // The forced break sends this line on: the line keeps a mark of it, so
    // that an edit below it can have the page hook judge it again.
    const bool forcedHere = s->page != nullptr && s->page->forcedBreak > 0 &&
                            s->page->forcedBreak == s->blockStart + start.offset;
    s->hooks.lineBracket(document, s, int32_t(kTxLineBegins));
    for (int32_t attempt = 0;; ++attempt) {
        if (attempt > kTxMaxLineRetries)
            TxRaiseFailure(TxGetGlobals(document)->memory, kTxErrLayoutStuck, s->blockStart + start.offset);
        s->charsToDo = charsToDo;
        TxWalkerSetOffset(&s->walker, s->blockStart + start.offset);
        s->hooks.lineBuilder(document, s);
        if (s->hooks.linePiece(document, s, &s->pieces[size_t(first)]) != 0) break;
        // Refused: the hook moved the line box; build the line there.
        s->pieces.resize(size_t(first) + 1);
        s->pieces[size_t(first)] = start;
        s->current = first;
        s->flags = flags;
        s->previousFlags = previousFlags;
    }
    const int32_t container = s->page != nullptr ? s->page->container : s->containerIndex;
    const bool sentOn = forcedHere && s->page->forcedBreak == -1;
    for (int32_t i = first; i < s->current; ++i) {
        s->pieces[size_t(i)].container = container;
        s->pieces[size_t(i)].flags &= uint16_t(~kTxPieceSentOn);
    }
    if (sentOn && first < s->current) s->pieces[size_t(first)].flags |= kTxPieceSentOn;
}

int32_t TxSpaceBeforeDropped(TxLineBuilderState* s, const TxLineRecord& first) {
    if (!(first.flags & kTxPieceParagraphStart)) return 0;
    // The first paragraph of the text never had space before.
    if (s->blockStart + first.offset == 0) return 0;
    TxWalkerSetOffset(&s->walker, s->blockStart + first.offset);
    const TxParInfo& format = s->walker.paragraph;
    if ((format.parFlags & kTxParPageBreakBefore) || format.spaceBefore <= 0) return 0;
    return format.spaceBefore;
}

void TxDropSpaceBefore(TxLineBuilderState* s, TxDocRef, TxLineRecord* first) {
    const int32_t space = TxSpaceBeforeDropped(s, *first);
    if (space == 0) return;
    s->lineBounds.bottom -= space;
    const int32_t from = int32_t(first - s->pieces.data());
    for (int32_t i = from; i < s->current; ++i) s->pieces[size_t(i)].rect.bottom -= space;
}

TxPageCursor TxOpenPageCursor(TxDocRef document) {
    TxPageCursor c;
    TxDocInfo info;
    TxGetDocInfo(document, &info);
    c.infoFlags = info.flags;
    c.repeating = (info.flags & (kTxInfoRepeatDown | kTxInfoRepeatRight)) != 0;
    c.rects = TxGetShapeRects(TxGetPageArea(document));
    c.flowArea = (TxGetShapeFlags(TxGetPageArea(document)) & kTxShapeStacked) != 0;
    if (c.rects.empty()) c.rects.push_back(TxGetShapeBounds(TxGetPageArea(document)));
    if (c.repeating) {
        c.perPage = TxGetShapeRectCount(TxGetPageArea(document));
        if (c.perPage > 0) TxGetPageOffset(document, c.perPage, &c.pageStep);
    }
    return c;
}

TxRect TxContainerRect(TxDocRef document, const TxPageCursor& cursor, int32_t container) {
    int32_t n = RectCount(cursor);
    if (!cursor.repeating) {
        TxRect r = cursor.rects[size_t(std::clamp(container, 0, n - 1))];
        if (container >= n - 1) r.bottom = kUnboundedBottom;
        return r;
    }
    TxPoint offset;
    int32_t index;
    container = std::max(container, 0);
    if (cursor.perPage > 0) {
        // As TxGetPageOffset places it: the page's number of steps down or right.
        const int32_t page = container / cursor.perPage;
        index = container % cursor.perPage;
        offset = {page * cursor.pageStep.v, page * cursor.pageStep.h};
    } else {
        index = TxGetPageOffset(document, container, &offset);
    }
    TxRect r = cursor.rects[size_t(std::clamp(index, 0, n - 1))];
    TxOffsetRect(r, offset.h, offset.v);
    return r;
}

int32_t TxDefaultLinePieceProc(TxDocRef document, TxLineBuilderState* state, TxLineRecord* piece) {
    TxPageCursor* c = state->page;
    if (c == nullptr) return 1;
    const TxRect container = TxUsableContainerRect(document, c, c->container);
    const int32_t reach = c->spanTo >= 0 ? c->spanTo : c->container;
    const TxRect last = reach == c->container ? container : TxUsableContainerRect(document, c, reach);
    const int32_t lineStart = state->blockStart + piece->offset;
    const bool paragraphStart = (piece->flags & kTxPieceParagraphStart) != 0;
    if (paragraphStart && lineStart == c->movedParagraph) {
        // Sent here from the container before: the space that separated
        // the paragraph from the text above it has nothing to separate.
        TxDropSpaceBefore(state, document, piece);
        c->movedParagraph = -1;
    }
    bool fits = state->lineBounds.bottom <= last.bottom;
    bool forced = false;
    if (c->forcedBreak > 0 && c->forcedBreak == lineStart) {
        c->forcedBreak = -1;
        fits = false;
        forced = true;
    }
    // Repositioning moves a refused line itself: these modes only answer.
    if (c->fitMode == kTxFitVertical) return fits ? 1 : 0;
    if (c->fitMode == kTxFitNever) return 0;
    PlaceByDirection(document, state, piece);
    if (fits) {
        // A line that spans stacked rectangles leaves the next line in the
        // last of them.
        if (c->spanTo >= 0) {
            c->container = state->containerIndex = c->spanTo;
            c->spanTo = -1;
        }
        return 1;
    }
    if (!forced && FitAcrossStackedRects(document, state)) return 0;
    c->spanTo = -1;
    if ((c->infoFlags & kTxInfoAcceptMisfits) != 0 && !forced) return 1;
    // A line too tall for an empty container fits no other container
    // better: it stays, overflowing, rather than walking the pages forever.
    if (!forced && state->lineBox.top <= container.top) return 1;
    if (TxIsLastContainer(*c, c->container)) return 1;
    if (paragraphStart) c->movedParagraph = lineStart;
    TxEnterContainer(document, state, TxNextContainer(document, *c, c->container, false));
    return 0;
}

void TxSkipToRoom(TxLineBuilderState* state, TxDocRef document, int32_t top) {
    state->lineBox.top = top;
    if (TxPageCursor* c = state->page) {
        // Each step enters a later container, whose top the box takes; an
        // area that does not repeat ends the walk at its last container.
        for (;;) {
            const TxRect usable = TxUsableContainerRect(document, c, c->container);
            if (state->lineBox.top < usable.bottom || TxIsLastContainer(*c, c->container)) break;
            const int32_t next = TxNextContainer(document, *c, c->container, false);
            if (next == c->container) break;
            TxEnterContainer(document, state, next);
        }
    }
    state->lineBounds.top = state->lineBounds.bottom = state->lineBox.top;
}

TxPageLines TxLayoutPageLines(TxDocRef document, const uint8_t* text, int32_t textStart, int32_t length,
                              TxPageCursor* cursor) {
    if (length < 0 || length > 0xFFFF || textStart < 0)
        TxRaiseFailure(TxGetGlobals(document)->memory, kTxErrBadArgument, length);
    TxLayoutMeasures m = TxMeasureForLayout(document, text, textStart, length);
    TxPageLines out;
    LayOut(document, text, textStart, length, cursor, m, &out);
    return out;
}
