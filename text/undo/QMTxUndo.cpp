/*
 * Records the edits of a text as engine undo records and plays them back. AddKeyStroke first tries
 * to fold an edit into the last step, and otherwise makes a new atom, which prepares its record
 * while the text is still unchanged. CanMerge uses the caret and the last step's continuation
 * offset to decide whether a later action may join. Undo runs the steps backwards, collects their
 * counterparts into a redo object and then tells the listeners.
 */
#include "QMTxUndo.h"

#include <cctype>

#include "QMException.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMRangeSpec.h"
#include "QMStringResourceKeys.h"
#include "QMStringResourceMgr.h"
#include "QMTxText.h"

namespace {

bool IsRecordedCharacter(int32_t key) {
    // The mask keeps the value within 0 to 255, which isprint and isspace accept. It also cuts
    // kQMKeyEnter (0x20004) down to 4, a control character, which is why AddKey tests that key by
    // itself.
    const auto byte = static_cast<unsigned char>(key & 0xFF);
    return std::isprint(byte) != 0 || std::isspace(byte) != 0;
}

void Post(std::string_view name, const QMTxText& text) {
    const void* sender = text.AsSender();
    if (QMNotificationCenter* center = QMNotificationCenter::Instance()) center->PostNamedMessage(name, sender);
}

// Undo action ids of text edits and the "Core" string that names each.
struct ActionName {
    int32_t action;
    // An index into QMStringKeys::kCore, used without a range check.
    int32_t key;
};
constexpr ActionName kActionNames[] = {
    {1, 17}, {2, 17}, {3, 17},  // typing, backspaces and deletes: "Typing"
    {4, 20}, {5, 21}, {6, 22}, {7, 23}, {8, 25}, {9, 27}, {10, 29}, {11, 19},
    {15, 24}, {16, 18}, {23, 35}, {24, 36}, {25, 37},
};

}  // namespace

QMTxUndoAtom::QMTxUndoAtom(int32_t kind, const QMUndoStepValues& values, QMTxText& text) : fText(&text) {
    using namespace QMTxStepKind;
    switch (kind) {
        case kTyping:
            if (!values.typed) {
                AddKey(values.first);
            } else if (!values.typed->empty()) {
                // The first character makes the record and the rest lengthen it: "abc" typed at 5
                // moves the continuation offset to 6, then by 2 more to 8.
                AddKey(static_cast<unsigned char>((*values.typed)[0]));
                ExtendTyping(static_cast<int32_t>(values.typed->size()) - 1);
            }
            break;
        case kPaste: Prepare(QMTxUndoVerb::kPaste, QMTxUndoData{0, 0, false, values.source}); break;
        case kFormat: Prepare(QMTxUndoVerb::kFormat, QMTxUndoData{}); break;
        case kDeletion:
            Prepare(QMTxUndoVerb::kDelete, QMTxUndoData{values.first, values.second, values.first != -1, 0});
            break;
        case kInsertion:
            // Here first is a length and second an offset, with -1 for none given: 4 characters at
            // 10 give the range 10 to 14.
            if (values.second == -1) Prepare(QMTxUndoVerb::kInsertAtCaret, QMTxUndoData{0, values.first, false, 0});
            else Prepare(QMTxUndoVerb::kInsertAt, QMTxUndoData{values.second, values.second + values.first, true, 0});
            break;
        case kTwoCharacters:
            Prepare(QMTxUndoVerb::kInsertTwo, QMTxUndoData{values.second, values.second + 2, true, 0});
            break;
        // An unknown kind leaves the atom without a record, and AddKeyStroke then drops it.
        default: break;
    }
}

QMTxUndoAtom::~QMTxUndoAtom() {
    if (fRecord) QMTxEngineUndo::Get().Dispose(fRecord);
}

void QMTxUndoAtom::Prepare(int32_t verb, const QMTxUndoData& data) {
    // The record held so far, 0 at first, is passed in and replaced by the answer, so the atom
    // holds one reference however many keys it takes.
    fRecord = QMTxEngineUndo::Get().Prepare(fText->GetEngineDocument(), verb, data, fRecord);
}

int32_t QMTxUndoAtom::SelectionStart() const { return fText->GetSelectionRange().GetStart(); }

void QMTxUndoAtom::AddKey(int32_t key) {
    // Only the first key reads the caret; later keys move the offset by count, because the record
    // is prepared before the text changes.
    if (fContinuation == -1) fContinuation = SelectionStart();
    if (key == kQMKeyBackspace) {
        Prepare(QMTxUndoVerb::kBackspace, QMTxUndoData{});
        // The offset is where the caret should stand after the key: from 10, a backspace gives 9,
        // a forward delete leaves 10 and a character gives 11.
        --fContinuation;
    } else if (key == kQMKeyForwardDelete) {
        Prepare(QMTxUndoVerb::kForwardDelete, QMTxUndoData{});
    } else if (key == kQMKeyEnter || IsRecordedCharacter(key)) {
        // A typed return is a character like any other: undo takes it out.
        Prepare(QMTxUndoVerb::kTyping, QMTxUndoData{});
        ++fContinuation;
    }
}

void QMTxUndoAtom::ExtendTyping(int32_t count) {
    QMTxEngineUndo& engine = QMTxEngineUndo::Get();
    // The record grows only while its end is at the continuation offset; the offset itself moves
    // on in either case.
    if (fRecord && engine.GetEnd(fRecord) == fContinuation) engine.GrowEnd(fRecord, count);
    fContinuation += count;
}

int32_t QMTxUndoAtom::GetVerb() const { return fRecord ? QMTxEngineUndo::Get().GetVerb(fRecord) : 0; }

bool QMTxUndoAtom::IsTyping() const {
    const int32_t verb = GetVerb();
    return verb == QMTxUndoVerb::kTyping || verb == -1;
}

bool QMTxUndoAtom::CanContinueTyping(int32_t offset) const {
    return IsTyping() && (offset == -1 ? SelectionStart() : offset) == fContinuation;
}

bool QMTxUndoAtom::CanMergeKey(int32_t) const { return IsTyping() && SelectionStart() == fContinuation; }

std::unique_ptr<QMUndoObject> QMTxUndoAtom::Undo() {
    if (!fRecord) return nullptr;
    const TxUndoRef redo = QMTxEngineUndo::Get().Perform(fText->GetEngineDocument(), fRecord, 0);
    fText->NotifyListener(QMTextChange::kText, QMDelivery::kLater);
    // The new atom owns the redo record. Its continuation offset stays at -1, which no caret
    // position matches, so typing does not fold into a redone step.
    return std::unique_ptr<QMTxUndoAtom>(new QMTxUndoAtom(*fText, redo));
}

std::string QMTxUndo::GetName() const {
    for (const ActionName& name : kActionNames)
        if (name.action == fKind) return MakeResourceString(QMStringKeys::kCore[size_t(name.key)]);
    return std::string();
}

bool QMTxUndo::AddToLastStep(int32_t kind, const QMUndoStepValues& values) {
    // Needs at least one step, which AddKeyStroke checks before calling.
    QMTxUndoAtom& last = *fSteps.back();
    if (kind == QMTxStepKind::kInsertion) {
        // After typing up to 12, an insertion of 3 at 12 joins the step and moves its offset to
        // 15; one at 20 is turned away.
        if (!last.CanContinueTyping(values.second)) return false;
        last.ExtendTyping(values.first);
        return true;
    }
    if (kind != QMTxStepKind::kTyping) return false;
    if (values.typed) {
        if (!last.CanMergeKey(0)) return false;
        last.ExtendTyping(static_cast<int32_t>(values.typed->size()));
        return true;
    }
    const bool merged = last.CanMergeKey(values.first);
    if (merged) last.AddKey(values.first);
    // Noted even when the key did not merge; CanMerge then refuses later typing actions, so the
    // burst ends with the return.
    if (values.first == kQMKeyEnter) fReturnTyped = true;
    return merged;
}

void QMTxUndo::AddKeyStroke(int32_t kind, const QMUndoStepValues& values) {
    // A format step that is the object's first leaves fFormatTaken unset, so one more can still
    // follow it.
    if (kind == QMTxStepKind::kFormat && !fSteps.empty()) {
        // Only the first format step behind other steps is recorded.
        if (fFormatTaken) return;
        fFormatTaken = true;
    }
    if (!fSteps.empty() && AddToLastStep(kind, values)) return;
    auto step = std::make_unique<QMTxUndoAtom>(kind, values, *fText);
    // Without an engine record there is nothing to undo, as with an empty typed string or a key
    // that AddKey passes over.
    if (step->HasRecord()) fSteps.push_back(std::move(step));
}

bool QMTxUndo::CanMerge(int32_t actionID, QMUndoObject& candidate) {
    // Action 0 joins without a look at the candidate or the caret.
    if (actionID == 0) return true;
    if (actionID < 1 || actionID > 3) return false;
    auto* other = dynamic_cast<QMTxUndo*>(&candidate);
    if (!other) return false;
    const bool sameOpen = other->fKind == actionID && other->fOpen;
    // Typing after a run of backspaces or deletes joins it, and from then
    // on only typing does.
    const bool typingAfterDeletes = actionID == 1 && (other->fKind == 2 || other->fKind == 3);
    if (!sameOpen && !typingAfterDeletes) return false;
    // Closed before the remaining checks, so the candidate stays closed even if they refuse. A
    // later backspace (action 2) then fails sameOpen, while typing (action 1) can still join.
    if (typingAfterDeletes) other->fOpen = false;
    if (other->fReturnTyped || fSteps.empty()) return false;
    const QMGenericRange<int> selection = fText->GetSelectionRange();
    // The selection must be a bare caret standing exactly where the last step left off.
    return selection.GetStart() >= selection.GetEnd() &&
           selection.GetStart() == fSteps.back()->GetContinuationOffset();
}

std::unique_ptr<QMUndoObject> QMTxUndo::Undo() {
    QMTxText& text = *fText;
    text.SuspendDrawing();
    std::unique_ptr<QMUndoObject> made = text.CreateUndoObject(fKind);
    // This check is what allows the static_cast on the next line.
    if (!dynamic_cast<QMTxUndo*>(made.get())) throw QMException("A text made an undo object of another kind", 0);
    std::unique_ptr<QMTxUndo> redo(static_cast<QMTxUndo*>(made.release()));
    std::vector<std::unique_ptr<QMTxUndoAtom>> redoSteps;
    // Later steps rest on the text that earlier ones left, so they go first. Steps A, B, C give
    // redo steps in the order C, B, A, and undoing the redo walks that list backwards, applying A
    // first again.
    for (auto step = fSteps.rbegin(); step != fSteps.rend(); ++step) {
        std::unique_ptr<QMUndoObject> redoStep = (*step)->Undo();
        if (redoStep) redoSteps.emplace_back(static_cast<QMTxUndoAtom*>(redoStep.release()));
    }
    // Runs before the notifications, so listeners find what a derived class puts back already in
    // place.
    AfterUndo();
    redo->fSteps = std::move(redoSteps);
    redo->fFormatTaken = fFormatTaken;
    Post(QMNotificationNames::kSelectionChanged, text);
    Post(QMNotificationNames::kTextChanged, text);
    // What the undo changed comes into view.
    text.ScrollRangeIntoView(QMScrollMode::kWithMargins, QMSelectionRangeSpec());
    text.NotifyListener(QMTextChange::kText, QMDelivery::kLater);
    Post(QMNotificationNames::kUndoOccurred, text);
    Post(QMNotificationNames::kCheckMaxScroll, text);
    // Drawing resumes last, after the steps, the hook and the scrolling are done.
    text.ResumeDrawing(QMRedraw::kYes);
    return redo;
}
