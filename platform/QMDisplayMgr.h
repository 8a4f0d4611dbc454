#pragma once

// Answers what is active in the main window: the pane, its text display,
// the document, the split view, and whether the pane shows the script.
// Held program-wide; the window layer answers from its frames. Every
// question answers null or false where nothing matches (no main window, no
// active frame), which is all the null manager ever answers.

#include "QMAbstractSingleton.h"

class QMDisplayPane;
class QMDocument;
class QMSplitView;
class QMTextDisplay;

class QMDisplayMgr : public QMAbstractSingleton<QMDisplayMgr> {
public:
    virtual QMDisplayPane* GetActivePane() { return nullptr; }
    // The active pane when it is a text display.
    virtual QMTextDisplay* GetActiveTextDisplay() { return nullptr; }
    virtual QMDocument* GetActiveDocument() { return nullptr; }
    virtual QMSplitView* GetActiveSplitView() { return nullptr; }
    // The active pane shows the script (its text, its cards or its outline).
    virtual bool IsScriptPaneActive() { return false; }
    virtual void ReservedNotify(int) {}
    // The window layer calls it whenever the active pane may have changed
    // (the focus went into a pane, a document window came to the front, a
    // pane was made anew): a change is announced, "Pane Deactivated" for
    // the pane that was active, then "Pane Activated" for the new one.
    virtual void NoteActivePane() {}
};

// Registered while the program has no main window.
class QMNullDisplayMgr : public QMDisplayMgr {};
