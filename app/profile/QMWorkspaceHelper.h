#pragma once

// What the window layer tells the workspace about its document windows.
// Held program-wide; the window layer registers its own at start-up.

#include "QMAbstractSingleton.h"

class QMDocument;

class QMWorkspaceHelper : public QMAbstractSingleton<QMWorkspaceHelper> {
public:
    // How far below the active document window the document's window lies
    // in the stacking order: 0 for the active one (and for a document
    // without a window), 1 for the next one down, and so on.
    virtual int GetWindowOrder(const QMDocument& document) const;
};

// Registered while the program has no document windows: every document
// counts as on top.
class QMNullWorkspaceHelper : public QMWorkspaceHelper {};
