#pragma once

// What the rest of the program asks of the main window: its status bar and
// the temporary status messages. Get answers null while there is no main
// window.

#include <string>

class QStatusBar;

class QPMainFrameInterface {
public:
    virtual ~QPMainFrameInterface() = default;

    static QPMainFrameInterface* Get();

    virtual QStatusBar* GetStatusBar() = 0;
    // Shows a temporary message in the message pane, remembering the text
    // it replaces (only the first of several in a row does); nothing while
    // a menu is open or for an empty text.
    virtual void ShowStatusMessage(const std::string& text) = 0;
    // Puts the remembered text back once.
    virtual void RestoreStatusMessage() = 0;
};
