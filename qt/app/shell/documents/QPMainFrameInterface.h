#pragma once

// What the document windows and the windows around them ask of the main
// window that holds them: its status bar and temporary messages, its
// notices, the ribbon's and the tool bars' part in reading aloud, the
// window itself as a parent, and the script windows of its document area.
// The main window registers itself while it exists (SetCurrent); Get
// answers null while there is none. Declared here, below the main window,
// so that what it holds never reaches up to it.

#include <cstdint>
#include <string>

class QStatusBar;
class QWidget;
class QPDocumentWindows;

class QPMainFrameInterface {
public:
    virtual ~QPMainFrameInterface() = default;

    static QPMainFrameInterface* Get();
    // The main window as it comes and goes (null as it goes).
    static void SetCurrent(QPMainFrameInterface* frame);

    // The main window itself, a parent for dialogs and windows over it.
    virtual QWidget* GetWindow() = 0;
    virtual QStatusBar* GetStatusBar() = 0;
    // Shows a temporary message in the message pane, remembering the text
    // it replaces (only the first of several in a row does); nothing while
    // a menu is open or for an empty text.
    virtual void ShowStatusMessage(const std::string& text) = 0;
    // Puts the remembered text back once.
    virtual void RestoreStatusMessage() = 0;
    // A notice the writer should have time to read, shown for `ms`
    // milliseconds; the key hints leave it standing meanwhile.
    virtual void ShowNotice(const std::string& text, int ms) = 0;
    virtual bool IsNoticeShowing() const = 0;

    // Whether the ribbon shows in place of the menus and tool bars.
    virtual bool IsRibbonShown() const = 0;
    // The ribbon's one Play button reads Pause (or Play again).
    virtual void ShowRibbonPause(bool pause) = 0;
    // Shows the tool bar of that command when it is hidden (never hides it).
    virtual void ShowToolbar(int32_t toolbarCommand) = 0;

    // The script windows of the document area.
    virtual QPDocumentWindows& GetDocumentWindows() const = 0;
    // The pane the writer works in: the active pane of the current script
    // window, else the current window's own widget; null without one.
    virtual QWidget* GetActiveView() = 0;
};
