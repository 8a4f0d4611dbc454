#pragma once

// The lower pane of the navigator's Characters tab: the cast of one scene
// ("Characters in this scene"), speaking and non-speaking, with Add, Remove
// and in-place renaming of the non-speaking ones, and the arc beat of the
// selected character in this scene. Every change is one undo step of the
// script. The controller works out what the pane shows (GetShown) and
// posts "Navigator Pane Changed" when that changed; the window half reads
// it then, and tells the controller what the writer does in its fields.

#include <optional>
#include <string>
#include <vector>

#include "QMCastEntryList.h"
#include "QMNavBottomPaneController.h"

class QMScene;

// What the cast pane shows.
struct QMNavCastShown {
    // Counts the fillings of the list: a new count fills it again.
    int64_t filling = 0;
    std::vector<QMCastEntry> entries;
    bool listEnabled = false;
    // The selected entry, -1 for none.
    int32_t selected = -1;
    bool addEnabled = false;
    bool removeEnabled = false;
    bool arcEnabled = false;
    std::string arcText;
    bool headingEnabled = false;
    std::string heading;
};

class QMNavCastListController : public QMNavBottomPaneController {
public:
    static constexpr const char* kMultipleScenes = "Multiple scenes are selected.";

    QMNavCastListController() = default;

    void Refresh() override;
    void CommitEdits() override { CommitArc(QMNavCurrentScriptForPane()); }
    void PaneDeactivated(QMScript* script) override { CommitArc(script); }
    void ScriptChanged() override;
    void Activate() override;
    void SetScriptPane(QMScript* script) override;
    void Notify(const QMNotification& notification) override;

    // What the pane shows now.
    const QMNavCastShown& GetShown() const { return fView; }
    // The name whose in-place edit the pane opens, once; none when no
    // edit is due.
    std::optional<std::string> TakeNameEdit() { return std::exchange(fNameEdit, std::nullopt); }
    // The writer moved the list's selection (-1: none).
    void SelectedIndexChanged(int32_t index) { fView.selected = index; }
    // The writer typed into the arc beat field: its whole text.
    void ArcTextEdited(const std::string& text) { fView.arcText = text; }

    // The Add button: a new non-speaking character, its name open for
    // editing.
    void AddCharacter();
    // The end of an in-place name edit.
    void RenameCharacter(const std::string& oldName, const std::string& newName);
    // The Remove button.
    void RemoveSelectedCharacter();
    // A click on an entry.
    void SelectCharacter(const std::string& name);
    bool IsRemovable(const std::string& name);
    void UpdateRemoveButton();
    void SetSceneAndCharacter(int32_t sceneIndex, const std::string& name);
    std::string GetSelectedName();
    std::string GetCharacterName() const { return fCharacterName; }
    int32_t GetSceneIndex() const { return fSceneIndex; }
    void CommitArc(QMScript* script);

private:
    static QMScript* QMNavCurrentScriptForPane();
    // Tells the window half that what the pane shows changed.
    void PostShownChanged();
    QMScene CurrentScene();
    std::vector<QMCastEntry> Cast();
    void ShowArcText(const std::string& name);

    std::string fCharacterName;
    int32_t fSceneIndex = -1;
    bool fNameSettled = true;
    bool fCommittingArc = false;
    std::vector<QMCastEntry> fShown;
    QMNavCastShown fView;
    std::optional<std::string> fNameEdit;
};
