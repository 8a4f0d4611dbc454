#pragma once

// The lower pane of the navigator's Characters tab: the cast of one scene
// ("Characters in this scene"), speaking and non-speaking, with Add, Remove
// and in-place renaming of the non-speaking ones, and the arc beat of the
// selected character in this scene. Every change is one undo step of the
// script. The window half answers the list and field operations.

#include <string>
#include <vector>

#include "QMCastEntryList.h"
#include "QMNavBottomPaneController.h"

class QMScene;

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

    // ---- platform ----
    // Shows the entries in this order; an empty list with `enabled` false.
    virtual void ShowCast(const std::vector<QMCastEntry>& entries, bool enabled) = 0;
    // The selected entry, -1 for none.
    virtual int32_t GetSelectedIndex() = 0;
    virtual void SelectIndex(int32_t index) = 0;
    virtual void BeginNameEdit(const std::string& name) = 0;
    virtual void SetAddEnabled(bool enabled) = 0;
    virtual void SetRemoveEnabled(bool enabled) = 0;
    virtual void SetArcEnabled(bool enabled) = 0;
    virtual std::string GetArcText() = 0;
    virtual void SetArcText(const std::string& text) = 0;
    virtual void SetHeadingEnabled(bool enabled) = 0;
    virtual void SetHeadingText(const std::string& text) = 0;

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
    QMScene CurrentScene();
    std::vector<QMCastEntry> Cast();
    void ShowArcText(const std::string& name);

    std::string fCharacterName;
    int32_t fSceneIndex = -1;
    bool fNameSettled = true;
    bool fCommittingArc = false;
    std::vector<QMCastEntry> fShown;
};
