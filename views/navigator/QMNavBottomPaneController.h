#pragma once

// The lower half of the navigator: details of what the list above selected,
// edited in place. The navigator window talks to its lower pane only
// through these operations. A pane is told of script panes by their script
// (null: the active one); it shows the active document's script.

#include <cstdint>

#include "QMObserver.h"

class QMScript;

class QMNavBottomPaneController : public QMObserver {
public:
    QMNavBottomPaneController() = default;
    ~QMNavBottomPaneController() override;
    QMNavBottomPaneController(const QMNavBottomPaneController&) = delete;
    QMNavBottomPaneController& operator=(const QMNavBottomPaneController&) = delete;

    // Fills the pane again from the active script and its selection.
    virtual void Refresh() = 0;
    // Writes what the writer typed into the pane's fields into the script.
    virtual void CommitEdits() = 0;
    // A text field of the pane lost the keyboard focus.
    virtual void EditLostFocus() { CommitEdits(); }
    // The script pane stops being active while the navigator has the focus.
    virtual void PaneDeactivated(QMScript* script) = 0;
    // The script changed: the pane takes the scene of the script's selection.
    virtual void ScriptChanged() {}
    virtual void MoveFocus(bool /*backwards*/) {}
    // The pane's tab is shown and left: it starts and stops listening.
    virtual void Activate() {}
    virtual void Deactivate();
    // The row the navigator's list selects for the script; -1 for none.
    virtual int32_t GetPaneSelection(QMScript* script);
    virtual void SetScriptPane(QMScript* /*script*/) {}

    void Notify(const QMNotification& /*notification*/) override {}

protected:
    // The fields show the script the pane last refreshed from; what the
    // writer typed there goes only into that script, and only while it is
    // still the active one.
    void SetShownScript(QMScript* script) { fShownScript = script; }
    bool IsShowing(const QMScript* script) const;

private:
    QMScript* fShownScript = nullptr;
};
