/*
 * Keeps the cast pane in step with one scene of the active script. The scene index and character
 * name say what is wanted; Refresh turns them into a copy of the scene's cast and the view state,
 * then posts that the pane changed. Selecting also writes back into the script's stored navigator
 * selection, so SetScriptPane can pick it up again later. Edits run the other way: they change the
 * scene first, then refresh, while an arc beat is written when the pane commits or its script is
 * deactivated.
 */
#include "QMNavCastListController.h"

#include <algorithm>
#include <cctype>

#include "QMNavigatorContext.h"
#include "QMNonSpeakingCast.h"
#include "QMNonSpeakingEdits.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMScene.h"
#include "QMScript.h"
#include "QMScriptUndoObjects.h"
#include "QMTypedMessages.h"
#include "QMUndoable.h"

QMScript* QMNavCastListController::QMNavCurrentScriptForPane() { return QMNavCurrentScript(); }

QMScene QMNavCastListController::CurrentScene() {
    QMScript* script = QMNavCurrentScript();
    // The stored index can outlast the scene it was taken from, so it is checked against the
    // present count; callers get an invalid scene instead.
    if (script == nullptr || fSceneIndex < 0 || fSceneIndex >= script->GetSceneCount()) return {};
    return script->GetScene(fSceneIndex);
}

std::vector<QMCastEntry> QMNavCastListController::Cast() {
    const QMScene scene = CurrentScene();
    if (!scene.IsValid()) return {};
    return scene.GetCastList().GetEntries();
}

void QMNavCastListController::PostShownChanged() {
    QMNotificationCenter::Instance()->PostNamedMessage(QMNotificationNames::kNavigatorPaneChanged, this);
}

std::string QMNavCastListController::GetSelectedName() {
    // The selection indexes the copy made by the last Refresh, not the live cast, and the window
    // half can set it to any value, hence the range check.
    const int32_t index = fView.selected;
    if (index < 0 || index >= static_cast<int32_t>(fShown.size())) return {};
    return fShown[static_cast<size_t>(index)].name;
}

bool QMNavCastListController::IsRemovable(const std::string& name) {
    const std::vector<QMCastEntry> cast = Cast();
    const auto found = std::ranges::find(cast, name, &QMCastEntry::name);
    // Looks at the live cast: a speaking character, or a name no longer there, cannot be removed.
    return found != cast.end() && !found->speaking;
}

void QMNavCastListController::UpdateRemoveButton() {
    fView.removeEnabled = !fShown.empty() && IsRemovable(GetSelectedName());
    PostShownChanged();
}

void QMNavCastListController::SetSceneAndCharacter(int32_t sceneIndex, const std::string& name) {
    fSceneIndex = sceneIndex;
    fCharacterName = name;
    QMScript* script = QMNavCurrentScript();
    if (script == nullptr) return;
    const std::vector<QMCastEntry> cast = Cast();
    const auto found = std::ranges::find(cast, name, &QMCastEntry::name);
    QMNavSelection& selection = QMNavSelectionOf(*script);
    selection.scene = sceneIndex;
    // The script stores the character as a position in the cast, so a name that is not in this
    // scene becomes -1, although the pane still remembers the name.
    selection.character = found == cast.end() ? -1 : static_cast<int32_t>(found - cast.begin());
}

void QMNavCastListController::SetScriptPane(QMScript* script) {
    if (script == nullptr) script = QMNavCurrentScript();
    if (script == nullptr) {
        fSceneIndex = -1;
        fCharacterName.clear();
        return;
    }
    const QMNavSelection selection = QMNavSelectionOf(*script);
    fSceneIndex = selection.scene;
    // With several scenes selected no single cast applies, so the current scene stands in only for
    // a selection of exactly one.
    if (fSceneIndex == -1 && QMNavSelectedScenes(*script).size() == 1) fSceneIndex = QMNavCurrentSceneIndex(*script);
    // Cast reads fSceneIndex, so the scene has to be settled before this line.
    const std::vector<QMCastEntry> cast = Cast();
    fCharacterName = selection.character >= 0 && selection.character < static_cast<int32_t>(cast.size())
                         ? cast[static_cast<size_t>(selection.character)].name
                         : std::string();
}

void QMNavCastListController::ScriptChanged() {
    QMScript* script = QMNavCurrentScript();
    if (script == nullptr || QMNavSelectedScenes(*script).size() != 1) {
        SetSceneAndCharacter(-1, {});
        return;
    }
    const int32_t index = QMNavCurrentSceneIndex(*script);
    // The name is carried over to the new scene, so the same character can stay selected when it
    // appears there too.
    if (index >= 0) SetSceneAndCharacter(index, fCharacterName);
}

void QMNavCastListController::Refresh() {
    QMScript* script = QMNavCurrentScript();
    SetShownScript(script);
    const bool shown = fSceneIndex >= 0 && script != nullptr && CurrentScene().IsValid();
    fShown = shown ? Cast() : std::vector<QMCastEntry>();
    // The list is filled anew, without a selection until one is chosen.
    ++fView.filling;
    fView.selected = -1;
    fView.entries = fShown;
    fView.listEnabled = shown;
    fView.addEnabled = shown;
    if (fShown.empty()) {
        fCharacterName.clear();
        fView.removeEnabled = false;
    } else {
        // With no remembered name the first entry is chosen. SelectCharacter also falls back to
        // the first entry for an unknown name and updates fCharacterName, which the arc text below
        // depends on.
        SelectCharacter(fCharacterName.empty() ? fShown.front().name : fCharacterName);
    }
    ShowArcText(fCharacterName);
    std::string heading;
    bool headingEnabled = false;
    if (script != nullptr) {
        const size_t selected = QMNavSelectedScenes(*script).size();
        if (selected >= 2) {
            heading = kMultipleScenes;
        } else if (CurrentScene().IsValid()) {
            heading = CurrentScene().GetHeadingText();
            headingEnabled = true;
        }
    }
    fView.headingEnabled = headingEnabled;
    fView.heading = heading;
    PostShownChanged();
}

void QMNavCastListController::SelectCharacter(const std::string& name) {
    const auto found = std::ranges::find(fShown, name, &QMCastEntry::name);
    // Stays 0 when the name is not found, matching the first entry chosen in the fallback below.
    int32_t index = 0;
    if (found != fShown.end()) {
        index = static_cast<int32_t>(found - fShown.begin());
        SetSceneAndCharacter(fSceneIndex, name);
    } else {
        SetSceneAndCharacter(fSceneIndex, fShown.empty() ? std::string() : fShown.front().name);
    }
    // While an arc beat is being committed, its notification may lead back here; the list's
    // selection is then left as it is.
    if (!fCommittingArc) fView.selected = fShown.empty() ? -1 : index;
    UpdateRemoveButton();
}

void QMNavCastListController::ShowArcText(const std::string& name) {
    if (name.empty()) {
        fView.arcText.clear();
        fView.arcEnabled = false;
    } else {
        const QMScene scene = CurrentScene();
        fView.arcText = scene.IsValid() ? scene.FindArcBeat(name) : std::string();
        fView.arcEnabled = true;
    }
    PostShownChanged();
}

void QMNavCastListController::CommitArc(QMScript* script) {
    // fCharacterName and fSceneIndex describe the script the pane last refreshed from, so the text
    // must not go into a different one.
    if (fCharacterName.empty() || !IsShowing(script)) return;
    const QMScene scene = CurrentScene();
    if (!scene.IsValid() || scene.GetHeadingRun() == nullptr) return;
    const std::string text = fView.arcText;
    // Unchanged text ends here, so losing the focus without typing leaves no undo step.
    if (text == scene.FindArcBeat(fCharacterName)) return;
    {
        QMScriptRecordUndoable records(*script);
        const QMUndoActionScope action(records, QMScriptUndoIDs::kArcBeat);
        // Recorded before SetArcBeat, while the scene still holds the old beat.
        records.PrepareUndo(QMScriptUndoIDs::kArcBeat, {fSceneIndex, 0});
        scene.SetArcBeat(fCharacterName, text);
        // Raised before the notification goes out and lowered after the scope has closed the undo
        // action, so reactions to either find it set.
        fCommittingArc = true;
        QMNotificationCenter::Instance()->PostNamedMessageWithInfo(
            QMNotificationNames::kScenePropertiesChanged, std::to_string(scene.GetHeadingOffset()), &script->GetText());
    }
    fCommittingArc = false;
}

void QMNavCastListController::AddCharacter() {
    const QMScene scene = CurrentScene();
    if (!scene.IsValid()) return;
    const std::string name = SuggestNonSpeakingName(scene);
    AddNonSpeakingCharacter(name, scene);
    // Marks the name as provisional until RenameCharacter settles it.
    fNameSettled = false;
    fCharacterName = name;
    Refresh();
    // Refresh has already posted once, before the edit was due, so a second post lets the window
    // find it.
    fNameEdit = name;
    PostShownChanged();
}

void QMNavCastListController::RenameCharacter(const std::string& oldName, const std::string& newName) {
    const QMScene scene = CurrentScene();
    if (!scene.IsValid()) return;
    if (newName == oldName) {
        // Keeping the suggested name also settles it, so a later rename is no longer treated as
        // part of the addition.
        fNameSettled = true;
        return;
    }
    if (!CheckNonSpeakingCharacterName(newName, scene)) {
        // A refused name opens the edit again with the old one and leaves fNameSettled alone, so
        // another try counts the same way.
        fNameEdit = oldName;
        PostShownChanged();
        return;
    }
    // A character just added is renamed within its own undo step.
    if (RenameNonSpeakingCharacter(oldName, newName, scene, fNameSettled)) {
        fNameSettled = true;
        // Refresh finds the entry by exact comparison, so "Anna" is remembered as "ANNA". The
        // conversion goes byte by byte, and the unsigned parameter keeps negative char values away
        // from toupper.
        std::string upper = newName;
        std::ranges::transform(upper, upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        fCharacterName = upper;
        Refresh();
    }
}

void QMNavCastListController::RemoveSelectedCharacter() {
    // Taken before Refresh, which replaces the selection.
    const int32_t index = fView.selected;
    const std::string name = GetSelectedName();
    const QMScene scene = CurrentScene();
    if (index < 0 || !scene.IsValid() || !IsRemovable(name)) return;
    RemoveNonSpeakingCharacter(name, scene);
    fCharacterName.clear();
    Refresh();
    if (!fShown.empty()) {
        // Selects the entry above the removed one: removing index 3 of four leaves three and
        // selects index 2, while removing index 0 clamps -1 to 0.
        SelectCharacter(fShown[static_cast<size_t>(std::clamp(index - 1, 0, static_cast<int32_t>(fShown.size()) - 1))].name);
    }
    // SelectCharacter does not touch the arc text, so it is loaded here for the newly selected
    // name.
    ShowArcText(fCharacterName);
}

void QMNavCastListController::Activate() {
    QMNotificationCenter* center = QMNotificationCenter::Instance();
    for (std::string_view name : std::initializer_list<std::string_view>{
             QMMessageNames::kNavigateScene, QMMessageNames::kSelectCharacterArc,
             QMMessageNames::kNavigatorSelectedScene})
        center->AddObserver(this, name);
}

void QMNavCastListController::Notify(const QMNotification& notification) {
    const QMMessage* message = notification.GetMessage();
    if (const auto* go = dynamic_cast<const QMNavigateSceneMessage*>(message)) {
        QMNavGoToScene(go->GetSceneIndex(), true);
    } else if (const auto* select = dynamic_cast<const QMSelectSceneMessage*>(message)) {
        // The empty name makes Refresh choose the first character of the new scene.
        SetSceneAndCharacter(select->GetSceneIndex(), {});
        Refresh();
    } else if (const auto* arc = dynamic_cast<const QMSelectCharacterArcMessage*>(message)) {
        SelectCharacter(arc->GetCharacterName());
        // Asks for the selected name because SelectCharacter may have fallen back to another entry
        // than the message named.
        ShowArcText(GetSelectedName());
    }
}
