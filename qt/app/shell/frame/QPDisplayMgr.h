#pragma once

// The display manager of the running program: the active pane is the
// active pane of the main window's current script window (its text window,
// or its index-card or outline pane), also while another window (the find
// window, the navigator) holds the focus. The find window, the go-to
// finders, the spelling window and the navigator reach the script through
// it. It also announces the active pane: whenever it changes, "Pane
// Deactivated" for the pane that was active and "Pane Activated" for the
// new one, each with the pane's display face as sender.

#include <QPointer>
#include <QWidget>

#include "QMDisplayMgr.h"

class QPPaneView;

class QPDisplayMgr : public QMDisplayMgr {
public:
    QMDisplayPane* GetActivePane() override;
    QMTextDisplay* GetActiveTextDisplay() override;
    QMDocument* GetActiveDocument() override;
    QMSplitView* GetActiveSplitView() override;
    bool IsScriptPaneActive() override { return GetActivePane() != nullptr; }
    void NoteActivePane() override;

private:
    // The pane last announced as activated (null once it is gone), and the
    // sender it was announced with.
    QPointer<QWidget> fAnnounced;
    const void* fAnnouncedSender = nullptr;
};
