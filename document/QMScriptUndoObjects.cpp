/*
 * Records script edits other than typing so that they can be undone and redone: changes to scene
 * properties, and script notes that are altered, added or deleted. QMScriptRecordUndoable picks a
 * record class by action id, AddKeyStroke captures state into the record, and Undo puts that state
 * back and returns a record for the opposite step. Scene records share one Undo and supply only
 * the reading and writing of their own property. Capturing has to happen before the change it
 * covers, except for an inserted note, where the id alone is enough.
 */
#include "QMScriptUndoObjects.h"

#include <algorithm>

#include "QMNoteUndoObjects.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMSPParagraphDataMgr.h"
#include "QMSPText.h"
#include "QMSPTextData.h"
#include "QMSPTxTextBase.h"
#include "QMScene.h"
#include "QMScript.h"
#include "QMScriptNoteMgr.h"
#include "QMStringResourceKeys.h"
#include "QMStringResourceMgr.h"
#include "QMTxText.h"

namespace {

// The scene ids are not one range: 1013 to 1016 lie together, but the arc beat is 1024, beyond the
// note ids 1019 to 1023, so it needs its own test.
bool IsSceneAction(int32_t id) {
    return (id >= QMScriptUndoIDs::kSceneTitle && id <= QMScriptUndoIDs::kSceneCastList) ||
           id == QMScriptUndoIDs::kArcBeat;
}

}  // namespace

void QMAttachScriptNote(QMScript& script, int32_t id, int32_t anchor) {
    if (anchor < 0) return;
    QMSPParagraphDataMgr& records = script.GetText().GetParagraphDataMgr();
    // With no run at the anchor an empty one is stored first, then looked up again, so that the id
    // goes onto the run the manager holds.
    if (!records.FindRun(anchor)) records.SetRunData(QMSPParagraphRun(), anchor);
    QMSPParagraphRun* run = records.FindRun(anchor);
    // An id already on the run is skipped, so attaching the same note twice lists it once.
    if (run && std::ranges::find(run->GetNoteIds(), id) == run->GetNoteIds().end()) run->AddNoteId(id);
}

// Takes off only the id; a run that attaching had to create stays behind.
void QMDetachScriptNote(QMScript& script, int32_t id, int32_t anchor) {
    if (anchor < 0) return;
    if (QMSPParagraphRun* run = script.GetText().GetParagraphDataMgr().FindRun(anchor)) run->RemoveNoteId(id);
}

QMScriptNoteMgr& QMScriptUndo::GetNoteMgr() const { return fScript.GetText().GetTextData().GetScriptNoteMgr(); }

void QMScriptUndo::Post(std::string_view name) const {
    if (auto* center = QMNotificationCenter::Instance()) center->PostNamedMessage(name, &fScript);
}

// Calls with another action id or for a scene that does not exist record nothing. Each accepted
// call adds one index here and one value in Take, so position i means the same scene in both
// lists; a Take that did not add exactly one value would break Restore.
void QMScenePropertyUndoObject::AddKeyStroke(int32_t kind, const QMUndoStepValues& values) {
    if (kind != GetActionID() || !IsSceneAction(kind)) return;
    const QMScene scene = GetScript().GetScene(values.first);
    if (!scene.IsValid()) return;
    fScenes.push_back(values.first);
    Take(values.first);
}

// A scene that is gone since the edit (its index now beyond the list) is
// left alone rather than failing the whole step.
std::unique_ptr<QMUndoObject> QMScenePropertyUndoObject::Undo() {
    QMScript& script = GetScript();
    // The recorded indices are resolved against the scene list, so it is brought up to date before
    // any lookup.
    script.RefreshSceneList();
    std::unique_ptr<QMScenePropertyUndoObject> inverse = MakeInverse();
    // The inverse reads the current values before the loop below overwrites them; swapping the
    // loops would make redo restore the undone state. Scenes that are gone drop out here too: with
    // 2 and 5 recorded and 5 missing, the inverse covers scene 2 only.
    for (const int32_t index : fScenes) inverse->AddKeyStroke(GetActionID(), QMUndoStepValues{index, -1});
    for (size_t i = 0; i < fScenes.size(); ++i)
        if (script.GetScene(fScenes[i]).IsValid()) Restore(i, fScenes[i]);
    Post(QMNotificationNames::kScriptChanged);
    if (GetActionID() == QMScriptUndoIDs::kSceneCastList || GetActionID() == QMScriptUndoIDs::kArcBeat)
        Post(QMNotificationNames::kScenePropertiesChanged);
    return inverse;
}

QMSceneTextUndoObject::QMSceneTextUndoObject(int32_t actionID, QMScript& script)
    : QMScenePropertyUndoObject(actionID, script) {}

std::string QMSceneTextUndoObject::GetName() const {
    return MakeResourceString(GetActionID() == QMScriptUndoIDs::kSceneTitle
                                  ? QMStringKeys::kQuillmateSceneTitleUndo
                                  : QMStringKeys::kQuillmateSceneSummaryUndo);
}

void QMSceneTextUndoObject::Take(int32_t sceneIndex) {
    const QMScene scene = GetScript().GetScene(sceneIndex);
    fTexts.push_back(GetActionID() == QMScriptUndoIDs::kSceneTitle ? scene.GetTitle() : scene.GetSummary());
}

void QMSceneTextUndoObject::Restore(size_t i, int32_t sceneIndex) {
    const QMScene scene = GetScript().GetScene(sceneIndex);
    if (GetActionID() == QMScriptUndoIDs::kSceneTitle)
        scene.SetTitle(fTexts.at(i));
    else
        scene.SetSummary(fTexts.at(i));
}

// One class serves both titles and summaries, so the action id is passed on to tell the new record
// which text to read.
std::unique_ptr<QMScenePropertyUndoObject> QMSceneTextUndoObject::MakeInverse() const {
    return std::make_unique<QMSceneTextUndoObject>(GetActionID(), GetScript());
}

std::string QMSceneColorUndoObject::GetName() const {
    return MakeResourceString(QMStringKeys::kQuillmateSceneColorUndo);
}

void QMSceneColorUndoObject::Take(int32_t sceneIndex) {
    fColors.push_back(GetScript().GetScene(sceneIndex).GetColorValue());
}

void QMSceneColorUndoObject::Restore(size_t i, int32_t sceneIndex) {
    GetScript().GetScene(sceneIndex).SetColorValue(fColors.at(i));
}

std::unique_ptr<QMScenePropertyUndoObject> QMSceneColorUndoObject::MakeInverse() const {
    return std::make_unique<QMSceneColorUndoObject>(GetScript());
}

std::string QMSceneCastListUndoObject::GetName() const {
    return MakeResourceString(QMStringKeys::kQuillmateSceneCastListUndo);
}

// Keeps the stored cast list whole. Arc beat records inherit this, since beats live in the cast
// entries.
void QMSceneCastListUndoObject::Take(int32_t sceneIndex) {
    fCasts.push_back(GetScript().GetScene(sceneIndex).GetStoredCastList());
}

void QMSceneCastListUndoObject::Restore(size_t i, int32_t sceneIndex) {
    GetScript().GetScene(sceneIndex).SetCastList(fCasts.at(i));
}

std::unique_ptr<QMScenePropertyUndoObject> QMSceneCastListUndoObject::MakeInverse() const {
    return std::make_unique<QMSceneCastListUndoObject>(GetScript());
}

std::string QMArcBeatUndoObject::GetName() const { return MakeResourceString(QMStringKeys::kQuillmateArcBeatUndo); }

// The inherited version would build a record with the cast list id, whose AddKeyStroke rejects the
// arc beat id that Undo passes, leaving redo empty.
std::unique_ptr<QMScenePropertyUndoObject> QMArcBeatUndoObject::MakeInverse() const {
    return std::make_unique<QMArcBeatUndoObject>(GetScript());
}

// The first note found is kept and later calls are ignored. The whole note is copied, though Undo
// writes back just the property named by the action id and the time stamp. An unknown id leaves
// the record empty.
void QMScriptNotePropertiesUndoObject::AddKeyStroke(int32_t kind, const QMUndoStepValues& values) {
    if (kind != GetActionID() || fNote) return;
    if (const QMScriptNote* note = GetNoteMgr().FindNote(values.first)) fNote = *note;
}

std::string QMScriptNotePropertiesUndoObject::GetName() const {
    switch (GetActionID()) {
        case QMScriptUndoIDs::kNoteName: return MakeResourceString(QMStringKeys::kQuillmateScriptNoteNameUndo);
        case QMScriptUndoIDs::kNoteColor: return MakeResourceString(QMStringKeys::kQuillmateScriptNoteColorUndo);
        default: return MakeResourceString(QMStringKeys::kQuillmateScriptNoteTypeUndo);
    }
}

// The property goes back, and so does the note's time stamp, which the
// edit moved on.
std::unique_ptr<QMUndoObject> QMScriptNotePropertiesUndoObject::Undo() {
    auto inverse = std::make_unique<QMScriptNotePropertiesUndoObject>(GetActionID(), GetScript());
    if (!fNote) return inverse;
    // Copies the note as it stands now, before the setters below change it, so that redo has the
    // edited value and its time stamp.
    inverse->AddKeyStroke(GetActionID(), QMUndoStepValues{fNote->GetID(), -1});
    if (QMScriptNote* note = GetNoteMgr().FindNote(fNote->GetID())) {
        switch (GetActionID()) {
            case QMScriptUndoIDs::kNoteName: note->SetName(fNote->GetName()); break;
            case QMScriptUndoIDs::kNoteColor: note->SetColor(fNote->GetColor()); break;
            default: note->SetType(fNote->GetType()); break;
        }
        // Written after the property, so the recorded stamp is the one that remains whatever the
        // setter does to it.
        note->SetModified(fNote->GetModified());
    }
    Post(QMNotificationNames::kDocModified);
    // Unlike the messages sent through Post, this one names the script's text as its object and
    // carries the note id as a string.
    if (auto* center = QMNotificationCenter::Instance())
        center->PostNamedMessageWithInfo(QMNotificationNames::kScriptNoteDataUpdated, std::to_string(fNote->GetID()),
                                         &GetScript().GetText());
    Post(QMNotificationNames::kGeneralRefreshNavigator);
    return inverse;
}

// Only the first id of zero or more counts. The anchor in the second value is not read; undo and
// redo use the anchor held in the note itself.
void QMScriptNoteUndoObject::AddKeyStroke(int32_t kind, const QMUndoStepValues& values) {
    if (kind != GetActionID() || fID >= 0) return;
    fID = values.first;
    // A deletion is recorded before the note goes: keep it for undo.
    if (!fRemoves)
        if (const QMScriptNote* note = GetNoteMgr().FindNote(fID)) fNote = *note;
}

std::string QMScriptNoteUndoObject::GetName() const {
    return MakeResourceString(QMStringKeys::kQuillmateScriptNoteUndo);
}

// Flipping the direction is what alternates undo and redo. Deleting note 7 makes a record that
// puts it back; undoing that returns one that removes note 7, and undoing that one again returns a
// record that puts it back.
std::unique_ptr<QMScriptNoteUndoObject> QMScriptNoteUndoObject::MakeInverse() const {
    return std::make_unique<QMScriptNoteUndoObject>(GetActionID(), GetScript(), !fRemoves);
}

std::string QMScriptNoteInsertUndoObject::GetName() const {
    return MakeResourceString(QMStringKeys::kQuillmateScriptNoteInsertUndo);
}

// Overridden so that the redo record stays an insertion and keeps the insertion's name.
std::unique_ptr<QMScriptNoteUndoObject> QMScriptNoteInsertUndoObject::MakeInverse() const {
    return std::make_unique<QMScriptNoteInsertUndoObject>(GetActionID(), GetScript(), !Removes());
}

// Removing keeps a copy of the note, so putting it back restores the same
// note (id, anchor, name, text) and not a new one.
std::unique_ptr<QMUndoObject> QMScriptNoteUndoObject::Undo() {
    std::unique_ptr<QMScriptNoteUndoObject> inverse = MakeInverse();
    inverse->fID = fID;
    QMScriptNoteMgr& notes = GetNoteMgr();
    if (fRemoves) {
        if (const QMScriptNote* note = notes.FindNote(fID)) {
            inverse->fNote = *note;
            // The anchor is read from the live note, so detaching comes before the note is
            // removed. The copy for the inverse is taken earlier for the same reason.
            QMDetachScriptNote(GetScript(), fID, note->GetAnchor());
            notes.RemoveNote(fID);
        }
    } else if (fNote) {
        // Both steps are needed: the manager gets the note itself, and the paragraph run gets its
        // id back.
        notes.PutBackNote(*fNote);
        QMAttachScriptNote(GetScript(), fNote->GetID(), fNote->GetAnchor());
    }
    Post(QMNotificationNames::kScriptChanged);
    return inverse;
}

std::unique_ptr<QMUndoObject> QMCreateScriptUndoObject(int32_t actionID, QMScript& script) {
    using namespace QMScriptUndoIDs;
    switch (actionID) {
        case kSceneTitle:
        case kSceneSummary: return std::make_unique<QMSceneTextUndoObject>(actionID, script);
        case kSceneColor: return std::make_unique<QMSceneColorUndoObject>(script);
        case kSceneCastList: return std::make_unique<QMSceneCastListUndoObject>(script);
        case kArcBeat: return std::make_unique<QMArcBeatUndoObject>(script);
        case kNoteName:
        case kNoteColor:
        case kNoteType: return std::make_unique<QMScriptNotePropertiesUndoObject>(actionID, script);
        // A deleted note comes back on undo and goes again on redo.
        case kNoteDelete: return std::make_unique<QMScriptNoteUndoObject>(actionID, script, false);
        case kNoteInsert: return std::make_unique<QMScriptNoteInsertUndoObject>(actionID, script, true);
        // Null is not a failure here: it lets CreateUndoObject try the other factories.
        default: return nullptr;
    }
}

namespace {

// Null when the script's text base is of another kind; both callers pass that on as null.
QMTxText* TxTextOf(QMScript& script) {
    auto* base = dynamic_cast<QMSPTxTextBase*>(&script.GetText().GetBase());
    return base ? &base->GetTxText() : nullptr;
}

}  // namespace

QMUndoMgr* QMScriptRecordUndoable::GetUndoMgr() const {
    QMTxText* text = TxTextOf(fScript);
    return text ? text->GetUndoMgr() : nullptr;
}

// An id of a text edit gets the script text's own record.
std::unique_ptr<QMUndoObject> QMScriptRecordUndoable::CreateUndoObject(int32_t actionID) {
    if (auto made = QMCreateScriptUndoObject(actionID, fScript)) return made;
    if (auto made = QMCreateNoteUndoObject(actionID, fScript)) return made;
    QMTxText* text = TxTextOf(fScript);
    return text ? text->CreateUndoObject(actionID) : nullptr;
}
