/*
 * Applies and records undoable edits of a script note's body, anchor, name, colour and type. An
 * edit looks the note up by id, opens an undo action on the script, has PrepareUndo record the old
 * state before the note changes, and posts the change once the action has closed. The two record
 * classes keep the note's id rather than a pointer and look the note up again when undone. Their
 * Undo first captures the present state in a new record of the same class and returns it, so the
 * step can be reversed in turn.
 */
#include "QMNoteUndoObjects.h"

#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMSPParagraphDataMgr.h"
#include "QMSPText.h"
#include "QMSPTextData.h"
#include "QMScript.h"
#include "QMScriptNoteMgr.h"
#include "QMStringResourceKeys.h"
#include "QMStringResourceMgr.h"
#include "QMTxText.h"

namespace {

QMScriptNoteMgr& NotesOf(QMScript& script) { return script.GetText().GetTextData().GetScriptNoteMgr(); }

// What a changed note tells the document, the windows showing the note
// and the navigator.
void PostNoteChanged(QMScript& script, int32_t id) {
    QMNotificationCenter* center = QMNotificationCenter::Instance();
    // Without a notification center nothing is posted, but the edit itself stands.
    if (!center) return;
    center->PostNamedMessage(QMNotificationNames::kDocModified, &script);
    // This message goes out under the script's text, the other two under the script, so an
    // observer must match the right one. The id travels as decimal text: note 12 is sent as "12".
    center->PostNamedMessageWithInfo(QMNotificationNames::kScriptNoteDataUpdated, std::to_string(id),
                                     &script.GetText());
    center->PostNamedMessage(QMNotificationNames::kGeneralRefreshNavigator, &script);
}

}  // namespace

QMScriptNoteBodyUndoObject::QMScriptNoteBodyUndoObject(QMScript& script)
    : QMScriptUndo(QMNoteUndoIDs::kNoteBody, script) {}

// Defined here because the header only forward declares QMTxText, and the unique_ptr needs the
// complete type to delete it.
QMScriptNoteBodyUndoObject::~QMScriptNoteBodyUndoObject() = default;

void QMScriptNoteBodyUndoObject::AddKeyStroke(int32_t kind, const QMUndoStepValues& values) {
    // The first capture wins: once fID is set, further calls in the same action leave the oldest
    // state in place. An unknown id leaves the record empty.
    if (kind != GetActionID() || fID >= 0) return;
    const QMScriptNote* note = NotesOf(GetScript()).FindNote(values.first);
    if (!note) return;
    fID = values.first;
    fBody = std::make_unique<QMTxText>(nullptr, nullptr);
    fBody->Assign(note->GetText());
    fModified = note->GetModified();
}

std::string QMScriptNoteBodyUndoObject::GetName() const {
    return MakeResourceString(QMStringKeys::kQuillmateScriptNoteEditUndo);
}

std::unique_ptr<QMUndoObject> QMScriptNoteBodyUndoObject::Undo() {
    auto inverse = std::make_unique<QMScriptNoteBodyUndoObject>(GetScript());
    // The inverse must capture before SetText below, or it would hold the restored body instead of
    // the one being replaced.
    inverse->AddKeyStroke(GetActionID(), QMUndoStepValues{fID, -1});
    if (QMScriptNote* note = NotesOf(GetScript()).FindNote(fID); note && fBody) {
        note->SetText(*fBody);
        // Set after the text, so the note ends with the recorded time whatever SetText does to it.
        note->SetModified(fModified);
    }
    PostNoteChanged(GetScript(), fID);
    return inverse;
}

void QMScriptNoteAnchorUndoObject::AddKeyStroke(int32_t kind, const QMUndoStepValues& values) {
    if (kind != GetActionID() || fID >= 0) return;
    QMScriptNoteMgr& notes = NotesOf(GetScript());
    const QMScriptNote* note = notes.FindNote(values.first);
    if (!note) return;
    fID = values.first;
    // The anchor is kept as a plain offset that is not adjusted for later typing, so it relies on
    // later text changes being undone first.
    fParagraph = notes.FindParagraphOfNote(GetScript().GetText().GetParagraphDataMgr(), fID);
    fModified = note->GetModified();
}

std::string QMScriptNoteAnchorUndoObject::GetName() const {
    return MakeResourceString(QMStringKeys::kQuillmateScriptNoteAnchorUndo);
}

std::unique_ptr<QMUndoObject> QMScriptNoteAnchorUndoObject::Undo() {
    auto inverse = std::make_unique<QMScriptNoteAnchorUndoObject>(GetScript());
    // For a note moved from the paragraph at 120 to the one at 300, this record holds 120 and the
    // inverse captures 300 before PlaceNote puts the note back at 120.
    inverse->AddKeyStroke(GetActionID(), QMUndoStepValues{fID, -1});
    QMScriptNoteMgr& notes = NotesOf(GetScript());
    if (notes.PlaceNote(GetScript().GetText().GetParagraphDataMgr(), fID, fParagraph))
        notes.FindNote(fID)->SetModified(fModified);
    PostNoteChanged(GetScript(), fID);
    return inverse;
}

std::unique_ptr<QMUndoObject> QMCreateNoteUndoObject(int32_t actionID, QMScript& script) {
    switch (actionID) {
        case QMNoteUndoIDs::kNoteBody: return std::make_unique<QMScriptNoteBodyUndoObject>(script);
        case QMNoteUndoIDs::kNoteAnchor: return std::make_unique<QMScriptNoteAnchorUndoObject>(script);
        default: return nullptr;
    }
}

bool QMEditScriptNoteBody(QMScript& script, int32_t id, const QMTxText& body) {
    QMScriptNote* note = NotesOf(script).FindNote(id);
    if (!note) return false;
    {
        // The records object is declared before the action that refers to it, so it is destroyed
        // after it. The inner block ends the action before observers are told.
        QMScriptRecordUndoable records(script);
        const QMUndoActionScope action(records, QMNoteUndoIDs::kNoteBody);
        records.PrepareUndo(QMNoteUndoIDs::kNoteBody, {id, -1});
        note->SetText(body);
    }
    PostNoteChanged(script, id);
    return true;
}

bool QMMoveScriptNote(QMScript& script, int32_t id, int32_t offset) {
    QMScriptNoteMgr& notes = NotesOf(script);
    QMSPText& text = script.GetText();
    QMSPParagraphDataMgr& runs = text.GetParagraphDataMgr();
    QMScriptNote* note = notes.FindNote(id);
    if (!note) return false;
    // An offset of 57 in a paragraph that starts at 40 becomes 40, and any negative offset becomes
    // -1, the mark of a free note.
    const int32_t paragraph = offset < 0 ? -1 : text.GetParagraphRange(offset).GetStart();
    // Both sides are paragraph starts, so a move within one paragraph records no step.
    if (paragraph == notes.FindParagraphOfNote(runs, id)) return false;
    {
        QMScriptRecordUndoable records(script);
        const QMUndoActionScope action(records, QMNoteUndoIDs::kNoteAnchor);
        records.PrepareUndo(QMNoteUndoIDs::kNoteAnchor, {id, paragraph});
        notes.PlaceNote(runs, id, paragraph);
        // Comes after PrepareUndo, so the record holds the time from before the move.
        note->Touch();
    }
    PostNoteChanged(script, id);
    return true;
}

namespace {

// One undo step of the action around the change, when the note exists.
template <typename Change>
bool ChangeNote(QMScript& script, int32_t id, int32_t actionID, Change change) {
    // Any existing note gets an undo step here, even if its value stays the same, so callers rule
    // out unchanged values first.
    QMScriptNote* note = NotesOf(script).FindNote(id);
    if (!note) return false;
    {
        QMScriptRecordUndoable records(script);
        const QMUndoActionScope action(records, actionID);
        records.PrepareUndo(actionID, {id, -1});
        change(*note);
    }
    PostNoteChanged(script, id);
    return true;
}

}  // namespace

bool QMRenameScriptNote(QMScript& script, int32_t id, const std::string& name) {
    const QMScriptNote* note = NotesOf(script).FindNote(id);
    if (!note || note->GetName() == name) return false;
    return ChangeNote(script, id, QMScriptUndoIDs::kNoteName, [&](QMScriptNote& n) { n.SetName(name); });
}

bool QMSetScriptNoteColor(QMScript& script, int32_t id, const QMColor& color) {
    const QMScriptNote* note = NotesOf(script).FindNote(id);
    if (!note || !IsNoteColor(color) || note->GetColor() == color) return false;
    return ChangeNote(script, id, QMScriptUndoIDs::kNoteColor, [&](QMScriptNote& n) { n.SetColor(color); });
}

// A new type joins the manager's list of types.
bool QMSetScriptNoteType(QMScript& script, int32_t id, const std::string& type) {
    QMScriptNoteMgr& notes = NotesOf(script);
    const QMScriptNote* note = notes.FindNote(id);
    if (!note || note->GetType() == type) return false;
    // Reached only for a type that differs from the note's own, and done before the change is
    // posted, so observers already find the type in the list.
    notes.AddNoteType(type);
    return ChangeNote(script, id, QMScriptUndoIDs::kNoteType, [&](QMScriptNote& n) { n.SetType(type); });
}
