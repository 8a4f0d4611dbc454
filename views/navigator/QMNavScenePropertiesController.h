#pragma once

// The lower pane of the navigator's Scenes tab: the heading, title, colour
// and summary of the scene chosen in the list or holding the script's
// caret. The writer's changes of title, summary and colour go into the
// script as one undo step each and are announced with "scene properties
// changed". With several scenes selected only the colour can be set, for
// all of them at once. The window half answers the field operations.

#include <string>

#include "QMNavBottomPaneController.h"

class QMScene;

class QMNavScenePropertiesController : public QMNavBottomPaneController {
public:
    static constexpr const char* kMultipleScenes = "Multiple scenes are selected.";

    QMNavScenePropertiesController() = default;

    void Refresh() override;
    void CommitEdits() override;
    void PaneDeactivated(QMScript* script) override { CommitChanges(script); }
    void ScriptChanged() override;
    void Activate() override;
    void SetScriptPane(QMScript* script) override;
    void Notify(const QMNotification& notification) override;

    // ---- platform ----
    virtual std::string GetTitleText() = 0;
    virtual void SetTitleText(const std::string& text) = 0;
    // The chosen colour: its value, -1 for none.
    virtual int32_t GetColorIndex() = 0;
    virtual void SetColorIndex(int32_t index) = 0;
    virtual std::string GetSummaryText() = 0;
    virtual void SetSummaryText(const std::string& text) = 0;
    virtual void SetTitleEnabled(bool enabled) = 0;
    virtual void SetHeadingEnabled(bool enabled) = 0;
    virtual void SetSummaryEnabled(bool enabled) = 0;
    virtual void SetColorEnabled(bool enabled) = 0;
    virtual void SetHeadingText(const std::string& text) = 0;

    // Writes title, colour and summary; true when the script changed.
    bool CommitChanges(QMScript* script);
    void SetSceneIndex(int32_t index);
    int32_t GetSceneIndex() const { return fSceneIndex; }

private:
    QMScene CurrentScene();
    bool CommitTitle(QMScript& script);
    bool CommitSummary(QMScript& script);
    bool CommitColor(QMScript& script);

    int32_t fSceneIndex = -1;
};
