/*
 * Keeps a set of edit fields in step with one scene of the current script, or with the colour of
 * several, and writes changed fields back under undo. fSceneIndex ties this together: it is the
 * scene whose fields are shown, or -1 when none is singled out. ScriptChanged derives it from the
 * selection, Refresh fills the fields from it, and CommitChanges reads the fields back. A commit
 * has to run before the index moves or the fields are refilled, otherwise typed text is lost or
 * lands on another scene.
 */
#include "QMNavScenePropertiesController.h"

#include <algorithm>
#include <vector>

#include "QMNavigatorContext.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMScene.h"
#include "QMScript.h"
#include "QMScriptUndoObjects.h"
#include "QMTypedMessages.h"
#include "QMUndoable.h"

QMScene QMNavScenePropertiesController::CurrentScene() {
    QMScript* script = QMNavCurrentScript();
    if (script == nullptr) {
        fSceneIndex = -1;
        return {};
    }
    // An index of -1 is read as 0 here, so a valid scene can come back although none is chosen.
    // That is why the code that fills or commits fields tests fSceneIndex as well as IsValid.
    const int32_t index = std::max(fSceneIndex, 0);
    if (index >= script->GetSceneCount()) return {};
    return script->GetScene(index);
}

void QMNavScenePropertiesController::SetSceneIndex(int32_t index) {
    fSceneIndex = index;
    if (QMScript* script = QMNavCurrentScript()) QMNavSelectionOf(*script).scene = index;
}

void QMNavScenePropertiesController::SetScriptPane(QMScript* script) {
    if (script == nullptr) script = QMNavCurrentScript();
    if (script == nullptr) {
        fSceneIndex = -1;
        return;
    }
    // The remembered scene wins. Only without one, and with exactly one scene selected, is the
    // current scene taken, and that fallback is not written back to the remembered selection.
    fSceneIndex = QMNavSelectionOf(*script).scene;
    if (fSceneIndex == -1 && QMNavSelectedScenes(*script).size() == 1) fSceneIndex = QMNavCurrentSceneIndex(*script);
}

void QMNavScenePropertiesController::ScriptChanged() {
    QMScript* script = QMNavCurrentScript();
    // No scene or several clear the index, in the remembered selection too. With one scene
    // selected but a current index of -1, the former scene stays.
    if (script == nullptr || QMNavSelectedScenes(*script).size() != 1) {
        SetSceneIndex(-1);
        return;
    }
    const int32_t index = QMNavCurrentSceneIndex(*script);
    if (index >= 0) SetSceneIndex(index);
}

void QMNavScenePropertiesController::Refresh() {
    QMScript* script = QMNavCurrentScript();
    SetShownScript(script);
    const std::vector<QMScene> selected = script ? QMNavSelectedScenes(*script) : std::vector<QMScene>();
    const QMScene scene = CurrentScene();
    if (fSceneIndex >= 0 && scene.IsValid()) {
        SetTitleEnabled(true);
        SetTitleText(scene.GetTitle());
        SetSummaryEnabled(true);
        SetSummaryText(scene.GetSummary());
        SetColorEnabled(true);
        SetColorIndex(scene.GetColorValue());
        SetHeadingEnabled(true);
        SetHeadingText(scene.GetHeadingText());
    } else if (selected.size() >= 2) {
        // With the index at -1, a later CommitColor takes its scenes from the selection instead of
        // from a single index.
        SetSceneIndex(-1);
        SetTitleEnabled(false);
        SetTitleText({});
        SetSummaryText({});
        SetSummaryEnabled(false);
        SetColorEnabled(true);
        // A shared colour is shown, a mixed one becomes -1: colours 2, 2, 2 give 2, while 2, 4
        // give -1, which CommitColor takes as nothing to write.
        const int32_t first = selected.front().GetColorValue();
        const bool same = std::ranges::all_of(selected, [&](const QMScene& s) { return s.GetColorValue() == first; });
        SetColorIndex(same ? first : -1);
        SetHeadingEnabled(false);
        SetHeadingText(kMultipleScenes);
    } else {
        SetTitleEnabled(false);
        SetTitleText({});
        SetSummaryText({});
        SetSummaryEnabled(false);
        SetColorEnabled(false);
        SetColorIndex(-1);
        SetHeadingEnabled(false);
        SetHeadingText({});
    }
}

void QMNavScenePropertiesController::CommitEdits() { CommitChanges(QMNavCurrentScript()); }

bool QMNavScenePropertiesController::CommitChanges(QMScript* script) {
    if (!IsShowing(script)) return false;
    // The three results are stored first and tested afterwards; joining the calls with || would
    // skip the remaining fields after the first change.
    const bool title = CommitTitle(*script);
    const bool color = CommitColor(*script);
    const bool summary = CommitSummary(*script);
    if (!title && !color && !summary) return false;
    QMNotificationCenter* center = QMNotificationCenter::Instance();
    const QMScene scene = CurrentScene();
    if (QMNavSelectedScenes(*script).size() == 1 && scene.IsValid())
        center->PostNamedMessageWithInfo(QMNotificationNames::kScenePropertiesChanged,
                                         std::to_string(scene.GetHeadingOffset()), script);
    else
        center->PostNamedMessage(QMNotificationNames::kScenePropertiesChanged, script);
    return true;
}

bool QMNavScenePropertiesController::CommitTitle(QMScript& script) {
    const QMScene scene = CurrentScene();
    if (fSceneIndex < 0 || !scene.IsValid()) return false;
    const std::string text = GetTitleText();
    if (text == scene.GetTitle()) return false;
    {
        // The block ends the undo action and its recorder before the scene list is refreshed.
        // PrepareUndo comes before SetTitle so that the record is made while the old title is
        // still in place.
        QMScriptRecordUndoable records(script);
        const QMUndoActionScope action(records, QMScriptUndoIDs::kSceneTitle);
        records.PrepareUndo(QMScriptUndoIDs::kSceneTitle, {fSceneIndex, 0});
        scene.SetTitle(text);
    }
    script.RefreshSceneList();
    return true;
}

bool QMNavScenePropertiesController::CommitSummary(QMScript& script) {
    const QMScene scene = CurrentScene();
    if (fSceneIndex < 0 || !scene.IsValid()) return false;
    const std::string text = GetSummaryText();
    if (text == scene.GetSummary()) return false;
    QMScriptRecordUndoable records(script);
    const QMUndoActionScope action(records, QMScriptUndoIDs::kSceneSummary);
    records.PrepareUndo(QMScriptUndoIDs::kSceneSummary, {fSceneIndex, 0});
    scene.SetSummary(text);
    return true;
}

bool QMNavScenePropertiesController::CommitColor(QMScript& script) {
    const int32_t color = GetColorIndex();
    std::vector<int32_t> scenes;
    // A single shown scene is the only target; otherwise each selected scene is turned into its
    // index in the script.
    if (fSceneIndex >= 0) {
        if (CurrentScene().IsValid()) scenes.push_back(fSceneIndex);
    } else {
        for (const QMScene& scene : QMNavSelectedScenes(script)) scenes.push_back(script.FindScene(scene));
    }
    // Drops scenes that were not found and those that have the colour already. With scenes 2, 5
    // and 7 coloured 3, 1 and 3 and colour 3 chosen, only scene 5 is left, and an empty list opens
    // no undo action.
    std::erase_if(scenes, [&](int32_t i) { return i < 0 || script.GetScene(i).GetColorValue() == color; });
    if (scenes.empty() || color == -1) return false;
    QMScriptRecordUndoable records(script);
    // The scope spans the loop, so the records of all scenes belong to one action.
    const QMUndoActionScope action(records, QMScriptUndoIDs::kSceneColor);
    for (int32_t index : scenes) {
        records.PrepareUndo(QMScriptUndoIDs::kSceneColor, {index, 0});
        script.GetScene(index).SetColorValue(color);
    }
    return true;
}

void QMNavScenePropertiesController::Activate() {
    QMNotificationCenter* center = QMNotificationCenter::Instance();
    for (std::string_view name :
         std::initializer_list<std::string_view>{QMMessageNames::kNavigateScene, QMMessageNames::kNavigatorSelectedScene})
        center->AddObserver(this, name);
}

void QMNavScenePropertiesController::Notify(const QMNotification& notification) {
    // The type of the message decides, not its name. A navigate message moves the active pane and
    // leaves the fields alone; a select message changes only what is shown here.
    const QMMessage* message = notification.GetMessage();
    if (const auto* go = dynamic_cast<const QMNavigateSceneMessage*>(message)) {
        QMNavGoToScene(go->GetSceneIndex(), true);
    } else if (const auto* select = dynamic_cast<const QMSelectSceneMessage*>(message)) {
        SetSceneIndex(select->GetSceneIndex());
        Refresh();
    }
}
