#include "TxEditKeys.h"

#include <algorithm>

#include "TxCharClassAt.h"
#include "TxDocument.h"
#include "TxDocumentRecord_p.h"
#include "TxEdit.h"
#include "TxEditRedraw_p.h"
#include "TxGlobals.h"
#include "TxMeasure.h"
#include "TxRuns.h"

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
    int32_t anchor = TxDocLock(document)->anchorOffset;
    if (selection.start != selection.end && anchor == selection.end) return {selection.end, selection.start};
    return {selection.start, selection.end};
}

// Where a step that does not move leaves the caret: the moving end of an
// extension, else the edge of the selection in the step's direction.
int32_t PointNotMoved(TxDocRef document, int32_t direction, int32_t keyFlags) {
    if (keyFlags & kTxKeyExtend) return SelectionEnds(document).moving;
    const TxRange selection = TxGetSelectionRange(document);
    return direction < 0 ? selection.start : selection.end;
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
        TxDeleteText(document, &selection, drawMode);
        return;
    }
    int32_t caret = selection.start;
    if ((backspace && caret == 0) || (!backspace && caret == TxGetTextLength(document))) return;
    int32_t other = TxMoveByChars(backspace ? -1 : 1, document, false, keyFlags & ~kTxKeyExtend);
    TxRange step = VisibleStep(document, TxRange{std::min(caret, other), std::max(caret, other)});
    if (step.start == step.end) return;
    TxDeleteText(document, &step, 0);
    TxRedrawEdit(document, TxPlanRangeRedraw(drawMode, step.start, step.start, nullptr));
}

void ArrowKey(TxDocRef document, int32_t direction, int32_t keyFlags) {
    if (keyFlags & kTxKeyWords) return;  // word steps wait for the selection layer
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
    // FIXME: word steps (kTxKeyWords) go through the selection layer's
    // movement verbs once it exists. Until then they do not move: a step of
    // one character would quietly do something else than the writer asked.
    if (keyFlags & kTxKeyWords) return PointNotMoved(document, direction, keyFlags);
    if (keyFlags & kTxKeyExtend) {
        Ends ends = SelectionEnds(document);
        int32_t moved = TxStepCaret(document, ends.moving, direction);
        if (updateSelection) SetSelection(document, ends.anchor, moved);
        return moved;
    }
    TxRange selection = TxGetSelectionRange(document);
    int32_t from = direction < 0 ? selection.start : selection.end;
    int32_t caret = TxStepCaret(document, from, direction);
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
    // FIXME: the up and down arrows move by a line (TxMoveCaretVertically),
    // which needs line lookup and the drag selection; until they exist these
    // keys are consumed without moving the caret.
    TxDocLock(document)->caretPoint = TxPoint{};
    if (drawMode != 0) TxRedrawCaret(kTxCaretRedraw, document);
}

int32_t TxGetSelectionPoint(TxDocRef document) { return TxGetSelectionRange(document).start; }

bool TxIsSelectionPointAt(const int32_t* remembered, TxDocRef document) {
    return remembered == nullptr || *remembered == TxGetSelectionPoint(document);
}
