#pragma once

// The face that the panes showing a script share (its text window, its
// index cards, its outline), as the navigator reaches the active one: the
// script, the scenes the pane's selection covers and its current scene.
// A pane whose selected scenes change says so with "selected scene
// changed", the pane as sender: the same sender as its "Pane Activated",
// so a listener can tell the active pane's news from another pane's.

#include <cstdint>
#include <vector>

#include "QMScene.h"

class QMScript;

class QMScriptPaneInterface {
public:
    virtual ~QMScriptPaneInterface() = default;

    // Null while the pane shows no script.
    virtual QMScript* GetScript() const = 0;
    // The scenes the selection covers (selected cards or outline rows, the
    // scenes a text selection touches); empty for none.
    virtual std::vector<QMScene> GetSelectedScenes() const = 0;
    // The index of the pane's current scene in the script's scene list (the
    // last card selected, the scene of the caret); -1 for none.
    virtual int32_t GetCurrentSceneIndex() const = 0;
    // The sender of the pane's notifications (its display pane's).
    virtual const void* GetPaneSender() const = 0;

    // Posts "selected scene changed" with the pane as sender.
    void PostSelectedSceneChanged() const;

    // The active pane of the main window (QMDisplayMgr) as a script pane,
    // when it shows the script; null else (no active pane, another
    // script's, a pane of another kind).
    static QMScriptPaneInterface* ActivePaneFor(const QMScript& script);
    // Whether the sender is the active pane's; a null sender counts as the
    // active pane's only while there is none.
    static bool IsActivePaneSender(const void* sender);
};
