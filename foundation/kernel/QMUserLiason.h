#pragma once

// The program-wide service for small, non-modal feedback: a beep when an
// action cannot be carried out, a message in the main window's status bar,
// a tip window floating above the text at a point, and the wait cursor.
// Core code reaches it through QMUserLiason::Instance(); the window layer
// registers its implementation at start-up. Texts are in the program's
// code page.

#include <string>

#include "QMAbstractSingleton.h"
#include "QMPoint.h"

class QMUserLiason : public QMAbstractSingleton<QMUserLiason> {
public:
    // The sound number is kept for callers; every implementation plays the
    // system's default beep.
    virtual void Beep(int sound) = 0;
    virtual void ShowStatusMessage(const std::string& text) = 0;
    // Shows the tip with its lower left corner near `screenPoint`, kept on
    // the screen; a second call moves the same tip and replaces its text.
    virtual void ShowTip(const std::string& text, QMPoint screenPoint) = 0;
    virtual void HideTip() = 0;

    // Wait cursors nest: the normal cursor returns when the outermost one
    // ends. Use QMWaitCursor rather than calling these directly.
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;
};

// Stands in where there is no window: every request is quietly dropped.
class QMNullUserLiason : public QMUserLiason {
public:
    void Beep(int) override {}
    void ShowStatusMessage(const std::string&) override {}
    void ShowTip(const std::string&, QMPoint) override {}
    void HideTip() override {}
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
};
