// Keys typed into a text object: navigation and deletion keys, then typing
// through the engine with one undo action per key; selection moves.

#include <algorithm>
#include <cctype>

#include "QMAppPrefs.h"
#include "QMCaretTargets.h"
#include "QMKeyEvent.h"
#include "QMNestedRangeSpec.h"
#include "QMNotificationNames.h"
#include "QMPreferencesFactory.h"
#include "QMNotificationCenter.h"
#include "QMProgramRangeSpecs.h"
#include "QMTxTextEditing.h"
#include "QMTxUndo.h"
#include "TxEdit.h"
#include "TxDocument.h"
#include "TxEditKeys.h"
#include "TxGlobals.h"

namespace {

namespace Keys = QMKeyCodes;

// Undo action ids of typed keys.
constexpr int32_t kTypingAction = 1;
constexpr int32_t kBackspaceAction = 2;
constexpr int32_t kDeleteAction = 3;
// Arrow keys open an undo action in CharTyped too, though no undo step is prepared for them.
constexpr int32_t kArrowAction = 6;
// Shared by the word deletions in both directions.
constexpr int32_t kDeleteWordAction = 11;

// The unsigned parameter keeps bytes above 127 within the range std::isspace accepts; a negative
// value would be undefined behavior.
bool IsWhiteSpace(uint8_t c) { return std::isspace(c) != 0; }

// The character the engine takes for the key; 0 for a key it does not type.
uint8_t EngineCharacter(TxDocRef document, const QMKey& key) {
    // Return, tab and the two deletion keys take whatever characters this document's globals hold,
    // while arrows have fixed engine codes. Keys such as Escape, Home and End fall through to 0,
    // at which CharTyped stops.
    const TxGlobals* globals = TxGetGlobals(document);
    switch (key.GetCode()) {
        case Keys::kCharacter: return key.GetCharacter();
        case Keys::kEnter: return uint8_t(globals->specialChars[kTxCharParagraph]);
        case Keys::kTab: return uint8_t(globals->specialChars[kTxCharTab]);
        case Keys::kBackspace: return uint8_t(globals->specialChars[kTxCharBackspace]);
        case Keys::kForwardDelete: return uint8_t(globals->specialChars[kTxCharForwardDelete]);
        case Keys::kUpArrow: return kTxKeyUpArrow;
        case Keys::kDownArrow: return kTxKeyDownArrow;
        case Keys::kLeftArrow: return kTxKeyLeftArrow;
        case Keys::kRightArrow: return kTxKeyRightArrow;
        default: return 0;
    }
}

// The key as undo records tell keys apart.
int32_t UndoKey(const QMKey& key) {
    // A tab key and a typed tab character give the same value, so undo records don't tell them
    // apart. Other keys that aren't characters go by their key code.
    switch (key.GetCode()) {
        case Keys::kCharacter: return key.GetCharacter();
        case Keys::kTab: return '\t';
        default: return int32_t(key.GetCode());
    }
}

int32_t ActionOf(uint32_t code) {
    if (code == Keys::kBackspace) return kBackspaceAction;
    if (code == Keys::kForwardDelete) return kDeleteAction;
    // The range test needs the arrow codes to lie together, with up first and right last.
    if (code >= Keys::kUpArrow && code <= Keys::kRightArrow) return kArrowAction;
    return kTypingAction;
}

}  // namespace

// HandleKey gets the key first and may finish it, or just change the selection and leave the key
// to be typed here. What remains goes to the engine as a character, inside one undo action. The
// early returns skip AfterKey.
void QMTxTextEditing::CharTyped(QMKeyEvent& event) {
    PrepareDisplay();
    HandleKey(event);
    if (event.IsHandled()) return;
    const QMKey key = event.GetKey();
    const bool arrow = key.IsArrowKey();
    if (key.IsFunctionKey() || (event.IsControlDown() && !arrow)) return;
    // Keys that would change a read-only text are left to the caller.
    if (IsReadOnly() && !arrow) return;
    const uint8_t character = EngineCharacter(GetEngineDocument(), key);
    if (character == 0) return;
    int32_t flags = 0;
    // Control steps by words and shift extends the selection. In an editable text control with up
    // or down was already dealt with by HandleEditingKey, so those reach the engine with the word
    // flag only when the text is read-only.
    if (arrow) flags = (event.IsControlDown() ? kTxKeyWords : 0) | (event.IsShiftDown() ? kTxKeyExtend : 0);
    {
        const QMUndoActionScope action(*this, ActionOf(key.GetCode()));
        // Read after HandleKey, which may have widened the selection for a deletion key.
        const QMGenericRange<int> before = GetSelectionRange();
        const bool replacing = before.GetStart() < before.GetEnd() && !arrow;
        if (replacing) {
            // Typing over paragraphs that end with a mark keeps the mark,
            // unless whole paragraphs are deleted.
            int32_t end = before.GetEnd();
            const bool deleting = key.GetCode() == Keys::kBackspace || key.GetCode() == Keys::kForwardDelete;
            // Take a paragraph from 10 to 14, its mark at 13, with text after it. Typing over 12
            // to 14 replaces 12 to 13 and keeps the mark. Backspace over 10 to 14 starts at the
            // paragraph's start, so the mark goes too. A selection of one character, even the mark
            // alone, is not shortened, nor is one that reaches the end of the text.
            if (end - before.GetStart() > 1 && GetParagraphRange(end - 1).GetEnd() == end && end != GetTextLength() &&
                !(deleting && GetParagraphRange(before.GetStart()).GetStart() == before.GetStart()))
                --end;
            SetSelection(QMRangeSpec(before.GetStart(), end), QMRedraw::kNo);
            BeforeTypingReplace();
        }
        // Prepared after the selection has its final extent and before the engine changes the
        // text. Arrows change no text and need no step.
        if (!arrow) PrepareUndo(QMTxStepKind::kTyping, QMUndoStepValues{UndoKey(key), 0, nullptr, 0});
        int32_t changed = TxInsertText(GetEngineDocument(), &character, 1, -1, kTxInsertTyped, flags, DrawMode());
        // Text the engine still holds back is put in now, so that the steps below see the
        // resulting text and selection. Its result is merged with the insertion's, as either may
        // report the change.
        changed |= TxFlushPendingText(GetEngineDocument());
        if (replacing) AfterTypingReplace();
        ScrollActiveEndIntoView();
        if (arrow) {
            const QMGenericRange<int> after = GetSelectionRange();
            // An arrow that moves nothing, as at the end of the text, sends no notice and leaves
            // the event unhandled for the caller.
            if (after.GetStart() != before.GetStart() || after.GetEnd() != before.GetEnd()) {
                if (QMNotificationCenter* center = QMNotificationCenter::Instance())
                    center->PostNamedMessage(QMNotificationNames::kSelectionChanged, nullptr);
                NotifyListener(QMTextChange::kSelectionMovedByArrow, QMDelivery::kLater);
                event.SetHandled();
            }
        } else if (changed != 0) {
            NotifyListener(QMTextChange::kSelectionTouched, QMDelivery::kLater);
            Post(QMNotificationNames::kTextChanged);
            event.SetHandled();
        }
    }
    // Runs outside the undo action, and also when the engine changed nothing and the event is
    // still unhandled.
    AfterKey(event);
}

void QMTxTextEditing::HandleKey(QMKeyEvent& event) {
    // In a read-only text no key is treated as an editing key, so arrows go from CharTyped
    // straight to the engine.
    if (IsReadOnly()) return;
    // Comes before the auto-capitalizer, which is given the selection as this call leaves it.
    HandleEditingKey(event);
    if (IsAutoCapitalizeOn())
        fAutoCapitalizer.HandleTypedKey(
            event, GetSelectionRange(),
            ResolveRange(QMParagraphRangeSpec::InitWholeParagraph(QMProgramRangeSpecs::Selection())));
}

// Either carries the key out and marks the event handled, or returns with it unhandled so that
// CharTyped types it through the engine.
void QMTxTextEditing::HandleEditingKey(QMKeyEvent& event) {
    const uint32_t code = event.GetKey().GetCode();
    const bool control = event.IsControlDown();
    const bool shift = event.IsShiftDown();
    const QMGenericRange<int> selection = GetSelectionRange();
    const int32_t start = selection.GetStart();
    const int32_t end = selection.GetEnd();
    const bool empty = start >= end;
    // Selecting and marking the event handled belong together: a key that only moved the selection
    // here would otherwise be typed as well.
    const auto select = [&](int32_t from, int32_t to) {
        SetSelection(QMRangeSpec(from, to), QMRedraw::kYes);
        event.SetHandled();
    };
    switch (code) {
        case Keys::kBackspace:
        case Keys::kForwardDelete:
            if (control) {
                if (code == Keys::kBackspace) DeleteWordBackward();
                else DeleteWordForward();
                event.SetHandled();
            } else if (!empty) {
                // Typing the key deletes the widened selection.
                SelectRange(QMSmartExtendRangeSpec(QMRangeSpec(selection), QMSmartExtendRangeSpec::kSpacing),
                            QMRedraw::kNo);
            }
            return;
        case Keys::kUpArrow: {
            if (!control) return;
            // At the text start the caret stays where it is.
            const int32_t p = std::max(0, QMCaretTargets::PreviousParagraphStart(*this, start));
            // With shift only the start moves and the end stays, so 5 to 9 grows backward; the
            // down arrow mirrors this by moving only the end.
            return shift ? select(p, end) : select(p, p);
        }
        case Keys::kDownArrow: {
            if (!control) return;
            const int32_t p = QMCaretTargets::NextParagraphStart(*this, end);
            return shift ? select(start, p) : select(p, p);
        }
        case Keys::kLeftArrow:
            // A selection collapses to its near side instead of moving a character on: from 5 to
            // 9, left gives 5 and right gives 9. A bare caret, or any arrow with shift, is left to
            // the engine.
            if (!shift && !empty) select(start, start);
            return;
        case Keys::kRightArrow:
            if (!shift && !empty) select(end, end);
            return;
        case Keys::kEscape: return select(start, start);
        case Keys::kHome:
        case Keys::kEnd: break;
        default: return;
    }
    // Without the program's settings (a bare core) the keys act as in a
    // word processor, the preference's default.
    const bool likeWordProcessor = !QMPreferencesFactory::Instance() || QMAppPrefs::GetNavigationKeysMimicWord();
    if (!likeWordProcessor) {
        // The view goes to the top or the bottom of the text; the
        // selection stays.
        ScrollByParts(QMScrollPart::kNone, code == Keys::kHome ? QMScrollPart::kToStart : QMScrollPart::kToEnd);
        event.SetHandled();
        return;
    }
    if (code == Keys::kHome) {
        // The new position is found from the selection's start, and End below works from its end,
        // so with shift the selection grows outward on either side.
        const int32_t p = control ? 0 : QMCaretTargets::LineStart(*this, start);
        return shift ? select(p, end) : select(p, p);
    }
    const int32_t p = control ? GetTextLength() : QMCaretTargets::LineEnd(*this, end);
    return shift ? select(start, p) : select(p, p);
}

void QMTxTextEditing::DeleteWordBackward() {
    CheckEditable();
    const QMGenericRange<int> selection = GetSelectionRange();
    const int32_t start = selection.GetStart();
    int32_t probe = start;
    if (start > 0) {
        // Walks back to the white space before the word, then steps onto its first letter. In "one
        // two" with the caret at 7, probe runs from 6 to the space at 3 and ends at 4. White space
        // directly before the caret stays as the probe.
        probe = start - 1;
        while (probe > 0 && !IsWhiteSpace(QMTxWrapper::GetCharAt(probe))) --probe;
        if (!(probe == start - 1 && IsWhiteSpace(QMTxWrapper::GetCharAt(probe)))) ++probe;
    }
    const int32_t word = ResolveRange(QMWordRangeSpec(QMRangeSpec::QMRangeSpecAtOffset(probe), false)).GetStart();
    const QMUndoActionScope action(*this, kDeleteWordAction);
    // The deletion runs to the selection's end, so selected text goes together with the word
    // before it.
    DeleteText(QMRangeSpec(std::min(word, start), selection.GetEnd()));
}

void QMTxTextEditing::DeleteWordForward() {
    CheckEditable();
    const QMGenericRange<int> selection = GetSelectionRange();
    const int32_t start = selection.GetStart();
    const int32_t end = selection.GetEnd();
    QMGenericRange<int> word = ResolveRange(QMWordRangeSpec(QMRangeSpec::QMRangeSpecAtOffset(end), false));
    // A word that begins before the selection's end means the position is inside or just after it,
    // so the lookup moves one character on. The length test keeps that character within the text.
    if (word.GetStart() < end && end + 1 < GetTextLength()) {
        // With a caret at 3 and a return at 4, the range ends at 4, so it stops short of the
        // return.
        if (QMTxWrapper::GetCharAt(end + 1) == '\r') word = QMGenericRange<int>(word.GetStart(), start + 1);
        else word = ResolveRange(QMWordRangeSpec(QMRangeSpec::QMRangeSpecAtOffset(end + 1), false));
    }
    const QMGenericRange<int> widened =
        ResolveRange(QMSmartExtendRangeSpec(QMRangeSpec(word), QMSmartExtendRangeSpec::kSpacing));
    // Deletion starts at the selection's start, wherever the word itself begins, and the maximum
    // keeps the range from running backward. DeleteText below removes the selection, so this has
    // to come first.
    SelectRange(QMRangeSpec(start, std::max(start, widened.GetEnd())), QMRedraw::kYes);
    const QMUndoActionScope action(*this, kDeleteWordAction);
    DeleteText(QMProgramRangeSpecs::Selection());
}

// Answers whether the selection really changed, so a caller can tell a move blocked at the edge of
// the text from one that happened.
bool QMTxTextEditing::MoveSelection(const QMSelectionMove& request) {
    const DisplayBracket bracket(*this);
    const QMGenericRange<int> before = GetSelectionRange();
    int32_t start = before.GetStart();
    int32_t end = before.GetEnd();
    const int32_t length = GetTextLength();
    const bool forward = request.forward != 0;
    switch (request.kind) {
        case QMSelectionMove::kCharacter:
            if (forward ? end >= length : start <= 0) return false;
            if (forward) {
                ++end;
                // Without extending, the caret lands one past the far side: 5 to 9 moves forward
                // to 10, unlike the right arrow key in HandleEditingKey, which stops at 9.
                if (!request.extend) start = end;
            } else {
                --start;
                if (!request.extend) end = start;
            }
            break;
        case QMSelectionMove::kLine: {
            // The engine finds the target line itself: the move is typed as an arrow key and
            // flushed, then the selection is compared with the old one. This case returns here
            // because the selection is already in place.
            const uint8_t key = forward ? kTxKeyDownArrow : kTxKeyUpArrow;
            TxInsertText(GetEngineDocument(), &key, 1, -1, kTxInsertTyped, request.extend ? kTxKeyExtend : 0,
                         DrawMode());
            TxFlushPendingText(GetEngineDocument());
            const QMGenericRange<int> after = GetSelectionRange();
            return after.GetStart() != start || after.GetEnd() != end;
        }
        // FIXME: word, line-bound and text-bound moves go through the
        // engine's caret verbs once the selection layer offers them.
        case QMSelectionMove::kWord:
        case QMSelectionMove::kLineBounds:
        case QMSelectionMove::kTextBounds: {
            int32_t target = 0;
            if (request.kind == QMSelectionMove::kTextBounds) {
                target = forward ? length : 0;
            } else {
                const int32_t from = forward ? end : start;
                // Going backward, the word is looked up one character earlier, so that a caret at
                // a word's start reaches the word before it.
                const QMRangeSpec caret = QMRangeSpec::QMRangeSpecAtOffset(forward ? from : std::max(0, from - 1));
                const QMRangeSpec at = QMRangeSpec::QMRangeSpecAtOffset(from);
                const QMGenericRange<int> unit = request.kind == QMSelectionMove::kWord
                                                     ? ResolveRange(QMWordRangeSpec(caret, false))
                                                     : ResolveRange(QMLineRangeSpec(at));
                // A forward word move advances at least one character, though not past the text:
                // from 12 with a unit that also ends at 12, the target is 13.
                target = forward ? std::max(unit.GetEnd(), std::min(from + 1, length)) : unit.GetStart();
                // Line bounds drop that minimum, so a caret already at the line's bound stays
                // there and the method answers false.
                if (request.kind == QMSelectionMove::kLineBounds) target = forward ? unit.GetEnd() : unit.GetStart();
            }
            if (request.extend) {
                if (forward) end = target;
                else start = target;
            } else {
                start = end = target;
            }
            break;
        }
        default: return false;
    }
    SelectRange(QMRangeSpec(start, end), QMRedraw::kYes);
    // Read back rather than assumed, since the answer depends on the selection SelectRange
    // actually left.
    const QMGenericRange<int> after = GetSelectionRange();
    return after.GetStart() != before.GetStart() || after.GetEnd() != before.GetEnd();
}
