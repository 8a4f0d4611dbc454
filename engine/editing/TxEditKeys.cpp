#include "TxEditKeys.h"

#include <algorithm>

#include "TxCharClassAt.h"
#include "TxDocument.h"
#include "TxDocumentRecord_p.h"
#include "TxDrawLines.h"
#include "TxEdit.h"
#include "TxEditInternal_p.h"
#include "TxEditRedraw_p.h"
#include "TxGlobals.h"
#include "TxMeasure.h"
#include "TxRuns.h"
#include "TxSelection.h"
#include "TxSelectionAnchor.h"
#include "TxSelectionList.h"
#include "TxShownLines_p.h"

namespace {

constexpr uint32_t kInsideMultiByte = 0x3000;  // second byte, or inside a character or group

uint8_t Special(TxDocRef document, int index) { return uint8_t(TxGetGlobals(document)->specialChars[index]); }

bool IsSoftHyphenAt(TxDocRef document, int32_t offset) {
    return TxCharClassAt(document, offset, kTxClassOptionalHyphen) != 0;
}

// Whether the caret may not rest before the character at `offset`.
bool IsInsideUnit(TxDocRef document, int32_t offset, int32_t length) {
    if (offset <= 0 || offset >= length) return false;
    if (TxCharClassAt(document, offset, kInsideMultiByte) != 0) return true;
    if (TxIsCollapsedHiddenAt(document, offset)) return true;
    // A paragraph break and the line break after it are one step. A line
    // break on its own is a character like any other: stepping over it must
    // not swallow the character before it.
    if (TxGetAttributes(document) & kTxAttrBreakPairIsOne)
        return TxCharAt(document, offset) == Special(document, kTxCharLineEnd) &&
               TxCharAt(document, offset - 1) == Special(document, kTxCharParagraph);
    return false;
}

struct Ends {
    int32_t anchor;
    int32_t moving;
};

// The anchor of an extension is the end the selection was started from; a
// range whose anchor is unknown grows from its start.
Ends SelectionEnds(TxDocRef document) {
    TxRange selection = TxGetSelectionRange(document);
    const int32_t anchor = TxGetSelectionAnchor(document);
    if (selection.start != selection.end && anchor == selection.end) return {selection.end, selection.start};
    return {selection.start, selection.end};
}

void SetSelection(TxDocRef document, int32_t anchor, int32_t moving) {
    TxSetSelectionRange(document, TxRange{std::min(anchor, moving), std::max(anchor, moving)});
    TxDocLock d(document);
    d->anchorOffset = anchor;
    d->caretPoint = TxPoint{};
    d->attributes |= kTxAttrSelectionChanged;
}

// The characters one caret step covers, less collapsed hidden text at
// either end: a writer deleting what they see must not lose text they
// cannot see.
TxRange VisibleStep(TxDocRef document, TxRange step) {
    while (step.start < step.end && TxIsCollapsedHiddenAt(document, step.start)) ++step.start;
    while (step.end > step.start && TxIsCollapsedHiddenAt(document, step.end - 1)) --step.end;
    return step;
}

void DeleteKey(TxDocRef document, bool backspace, int32_t keyFlags, int32_t drawMode) {
    TxRange selection = TxGetSelectionRange(document);
    if (selection.start != selection.end) {
        TxDeleteText(document, nullptr, drawMode);
        return;
    }
    int32_t caret = selection.start;
    if ((backspace && caret == 0) || (!backspace && caret == TxGetTextLength(document))) return;
    int32_t other = TxMoveByChars(backspace ? -1 : 1, document, false, keyFlags & ~kTxKeyExtend);
    TxRange step = VisibleStep(document, TxRange{std::min(caret, other), std::max(caret, other)});
    if (step.start == step.end) return;
    // Every line the deletion changed is drawn again: a line that took a
    // word back from the next one, or a paragraph the page rules brought
    // back from the next page, changes more than the caret's line.
    const TxShownLines shown = drawMode != kTxDrawNothing ? TxShownLines::Read(document) : TxShownLines{};
    TxChangeReport report;
    TxDeleteReporting(document, step, drawMode != kTxDrawNothing ? &report : nullptr);
    // Drawn as before, each line through the offscreen bitmap: a line
    // that got shorter is erased to its end.
    TxRedrawPlan plan = TxPlanRangeRedraw(drawMode, report.first, report.end, nullptr);
    shown.Narrow(document, step.start, step.start - step.end, &plan);
    TxRedrawEdit(document, plan);
}

void ArrowKey(TxDocRef document, int32_t direction, int32_t keyFlags) {
    TxRange selection = TxGetSelectionRange(document);
    bool extending = (keyFlags & kTxKeyExtend) != 0;
    int32_t edge = direction < 0 ? 0 : TxGetTextLength(document);
    int32_t point = extending ? SelectionEnds(document).moving : direction < 0 ? selection.start : selection.end;
    if (point == edge) {
        // At the text's edge only a range without extension changes: it
        // collapses there.
        if (selection.start != selection.end && !extending) SetSelection(document, edge, edge);
        return;
    }
    TxMoveByChars(direction, document, true, keyFlags | kTxKeyArrow);
}

// Up and down keep the column the writer started from (the goal x, kept in
// the cached caret point until anything else moves the caret).
void VerticalKey(TxDocRef document, int32_t direction, int32_t keyFlags) {
    const bool extending = (keyFlags & kTxKeyExtend) != 0;
    TxSelectPoint from = TxGetCaretPoint(document);
    if (extending) {
        const Ends ends = SelectionEnds(document);
        for (const TxSelectPoint& p : TxGetSelectPoints(document))
            if (p.offset == ends.moving) from = p;
    } else if (TxGetSelectionCount(document) > 0) {
        from = TxMakeSelectPoint(direction < 0 ? TxGetSelectionRange(document).start : TxGetSelectionRange(document).end);
    }
    const TxPoint cached = TxDocLock(document)->caretPoint;
    int32_t goal = cached == TxPoint{} ? -1 : cached.h;
    const TxSelectPoint to = TxVerticalTarget(document, from, direction, &goal);
    if (extending) SetSelection(document, SelectionEnds(document).anchor, to.offset);
    else TxSetSelectPoints(document, {to, to}, 0);
    TxDocLock d(document);
    if (!extending) d->anchorOffset = to.offset;
    d->attributes |= kTxAttrSelectionChanged;
    d->caretPoint = TxPoint{std::max(to.lineStart, 0) + 1, goal};
}

}  // namespace

bool TxIsEditingKey(TxDocRef document, uint8_t c) {
    return c == Special(document, kTxCharBackspace) || c == Special(document, kTxCharForwardDelete) ||
           (c >= kTxKeyLeftArrow && c <= kTxKeyDownArrow);
}

int32_t TxStepCaret(TxDocRef document, int32_t offset, int32_t direction) {
    int32_t length = TxGetTextLength(document);
    offset = std::clamp(offset, 0, length);
    if (direction > 0) {
        if (offset >= length) return length;
        int32_t next = offset + 1;
        if (next < length && IsSoftHyphenAt(document, next - 1)) ++next;
        while (next < length && IsInsideUnit(document, next, length)) ++next;
        return next;
    }
    if (offset <= 0) return 0;
    int32_t previous = offset - 1;
    while (previous > 0 && IsInsideUnit(document, previous, length)) --previous;
    if (previous > 0 && IsSoftHyphenAt(document, previous - 1)) --previous;
    return previous;
}

int32_t TxMoveByChars(int32_t direction, TxDocRef document, bool updateSelection, int32_t keyFlags) {
    direction = direction < 0 ? -1 : 1;
    const auto step = [document, direction, keyFlags](int32_t from) {
        return (keyFlags & kTxKeyWords) ? TxWordStepTarget(document, from, direction)
                                        : TxStepCaret(document, from, direction);
    };
    if (keyFlags & kTxKeyExtend) {
        Ends ends = SelectionEnds(document);
        int32_t moved = step(ends.moving);
        if (updateSelection) SetSelection(document, ends.anchor, moved);
        return moved;
    }
    TxRange selection = TxGetSelectionRange(document);
    int32_t from = direction < 0 ? selection.start : selection.end;
    int32_t caret = step(from);
    if (updateSelection) SetSelection(document, caret, caret);
    return caret;
}

void TxProcessKeyChar(TxDocRef document, const uint8_t* chars, int32_t position, int32_t keyFlags, int32_t drawMode) {
    if (chars == nullptr || position < 0) return;
    uint8_t key = chars[position];
    if (key == Special(document, kTxCharBackspace) || key == Special(document, kTxCharForwardDelete))
        DeleteKey(document, key == Special(document, kTxCharBackspace), keyFlags, drawMode);
    else if (key == kTxKeyLeftArrow || key == kTxKeyRightArrow)
        ArrowKey(document, key == kTxKeyLeftArrow ? -1 : 1, keyFlags);
    if (key == kTxKeyUpArrow || key == kTxKeyDownArrow) VerticalKey(document, key == kTxKeyUpArrow ? -1 : 1, keyFlags);
    else TxDocLock(document)->caretPoint = TxPoint{};
    if (drawMode != kTxDrawNothing) TxRedrawCaret(kTxCaretRedraw, document);
}

int32_t TxGetSelectionPoint(TxDocRef document) { return TxGetSelectionRange(document).start; }

bool TxIsSelectionPointAt(const int32_t* remembered, TxDocRef document) {
    return remembered == nullptr || *remembered == TxGetSelectionPoint(document);
}
