#pragma once

// The window layer's answer to the workspace: how far each document's
// window lies below the active one in the main window's document area, so
// that the saved list reopens with the active window on top.

#include "QMWorkspaceHelper.h"

class QPWorkspaceHelper : public QMWorkspaceHelper {
public:
    // 0 for the active window's document and for a document without a
    // window; 1, 2, ... for the windows below it, top down.
    int GetWindowOrder(const QMDocument& document) const override;
};
