#pragma once

// The program's one top-level window: the classic menu bar and the frame's
// accelerator keys, the document windows in the middle (a QMdiArea), the
// status bar below. File > New and File > Open are its own commands; the
// document windows close (each asking to save its changes) before it does. It is the last station of the command route
// (QPCommandRoute) and answers the commands that belong to the program
// rather than to a document: the find, spelling and Format Assistant
// windows, options and customising, the status bar, the window
// arrangement and Exit.
//
// Its placement is kept between runs ("Settings"/"WindowPos",
// QMWindowPlacement): stored when the window closes, restored once by the
// start-up (RestoreWindowPlacement); the first run opens maximised.
//
// File > Recent lists the files opened and saved last (QMRecentFileList);
// the Window menu lists the open documents' windows and brings the chosen
// one to the front.
//
// Menu items get their state from the route as their menu opens; the
// status panes and the tool bars' buttons at every idle moment. Each menu
// item describes itself in the status bar while it is chosen. A command arrives from a menu item or
// from an accelerator (which works whether or not the menu bar shows).

#include <QDeadlineTimer>
#include <QMainWindow>
#include <QPointer>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "QMIdleHandler.h"
#include "QPCommandRoute.h"
#include "QPMainFrameInterface.h"

class QAction;
class QMdiArea;
class QMenu;
class QPDocumentWindows;
class QPFindGotoDialog;
class QPSpellCheckerDialog;
class QPStatusBar;
class QPRibbonManager;
class QPRibbonZoom;
class QPShortcutTable;
class QPToolbarManager;
class QPToolBarsCustomizeDialog;

class QPMainFrame : public QMainWindow, public QPMainFrameInterface, private QPCommandRoute::FrameStation {
public:
    // Throws QMException, leaving no window, when a part of the frame
    // cannot be made.
    QPMainFrame();
    ~QPMainFrame() override;

    // The program's main frame, or null.
    static QPMainFrame* Get();

    QWidget* GetWindow() override { return this; }
    QStatusBar* GetStatusBar() override;
    QPStatusBar* GetPanes() const { return fStatusBar; }
    void ShowStatusMessage(const std::string& text) override;
    void RestoreStatusMessage() override;
    // A notice the writer should have time to read (why spelling cannot be
    // checked): shown for `ms` milliseconds, and the key hints leave it
    // standing meanwhile; a button's or menu item's hint covers it only
    // while the pointer is on that item.
    void ShowNotice(const std::string& text, int ms) override;
    bool IsNoticeShowing() const override;

    // Shows the window where it was last closed (see QMFitPlacement), or
    // maximised when nothing is stored.
    void RestoreWindowPlacement();

    // A command from any item or key: runs it if its item is enabled.
    bool DoCommand(int32_t commandID);
    void UpdateCommand(int32_t commandID, QMCommandUIObject& item);
    QPCommandRoute& GetRoute() { return fRoute; }

    // The menu actions that carry commands (every menu's items made
    // first), and the accelerators (one action per command, holding all of
    // its keys).
    QList<QAction*> GetMenuActions();
    QList<QAction*> GetAcceleratorActions() const { return fAccelerators; }
    // Sets each item of the menu from the route; the menu calls it as it
    // opens.
    void UpdateMenu(QMenu& menu);
    // Each menu item shows its command's first shortcut as the
    // accelerators hold it now (after the writer's stored shortcuts were
    // installed), also in the menus made later.
    void ShowShortcutTexts();

    QMdiArea* GetMdiArea() const { return fDocuments; }
    // The script windows: New, Open and the files opened by the program.
    QPDocumentWindows& GetDocumentWindows() const override { return *fWindows; }
    QWidget* GetActiveView() override;
    QPToolbarManager& GetToolbarManager() const { return *fToolbars; }
    // The ribbon, shown in place of the menu bar and the tool bars while
    // the writer chooses it ("Settings"/"MenuType": exactly "False" or
    // "false" keeps the classic view; anything else, nothing stored
    // included, shows the ribbon).
    QPRibbonManager& GetRibbon() const { return *fRibbon; }
    // The status bar's zoom controls, shown with the ribbon.
    QPRibbonZoom& GetRibbonZoom() const { return *fRibbonZoom; }
    bool IsRibbonShown() const override { return fRibbonShown; }
    void ShowRibbonPause(bool pause) override;
    void ShowToolbar(int32_t toolbarCommand) override;
    // Switches between the ribbon and the classic view, at once, and keeps
    // the choice for the next start.
    void ToggleMenuType();
    // The find window (Find, Go To, Find Next, Find Selection), made on
    // first use; null before.
    QPFindGotoDialog* GetFindWindow() const { return fFindWindow; }
    // The Spelling window (Tools > Spelling), made on first use; null before.
    QPSpellCheckerDialog* GetSpellingWindow() const { return fSpellingWindow; }
    // The customise dialog (Tools > Customize) while it is open; null
    // otherwise.
    QPToolBarsCustomizeDialog* GetCustomizeDialog() const;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Files dropped on the window (from a file manager) open, each as the
    // program opens any file.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The frame's own commands, looked up in the tables of its menus.
    bool HandlesCommand(int32_t commandID) const override;
    void RunFrameCommand(int32_t commandID) override;
    bool UpdateFrameCommand(int32_t commandID, QMCommandUIObject& item) override;

    // One of the frame's commands, or a run of consecutive ones: what runs
    // it (null: taken and left alone) and what sets its item (null: the
    // item shows enabled).
    struct FrameCommand {
        int32_t first;
        int32_t last;
        void (*run)(QPMainFrame& frame, int32_t commandID);
        void (*update)(QPMainFrame& frame, int32_t commandID, QMCommandUIObject& item);
    };
    // The frame's commands by menu, each table in a file of its own
    // (QPMainFrameFileMenu.cpp and the like); the ones of no menu here.
    static std::span<const FrameCommand> FileMenuCommands();
    static std::span<const FrameCommand> EditMenuCommands();
    static std::span<const FrameCommand> ViewMenuCommands();
    static std::span<const FrameCommand> ToolsMenuCommands();
    static std::span<const FrameCommand> WindowMenuCommands();
    static std::span<const FrameCommand> HelpMenuCommands();
    static std::span<const FrameCommand> UnlistedCommands();
    // The row of the command in any of the tables; null when the frame
    // does not handle it.
    static const FrameCommand* FindFrameCommand(int32_t commandID);
    // The menu bar's titles; each menu's items are made when it is first
    // about to show (FillMenu), or all at once when asked for.
    void BuildMenus();
    void FillMenu(QMenu& menu);
    void FillAllMenus();
    static void ShowShortcutText(QAction& item, const QPShortcutTable& shortcuts);
    void BuildAccelerators();
    // File > Recent: the recent-file list in place of its placeholder, the
    // files gone since dropped; a menu without one is left alone.
    void ShowRecentFiles(QMenu& menu);
    // Window: the open documents' windows after Cascade and Tile, the
    // active one checked; a menu without Tile is left alone.
    void ShowWindowList(QMenu& menu);
    void OpenRecentFile(size_t index);
    void ActivateListedWindow(size_t index);
    void SaveWindowPlacement();
    void ShowRibbon();
    void ShowClassic();
    // Keeps the quick-access bar's commands and place for the next start.
    void SaveQuickAccess();
    // Tools > Customize: the one customise dialog, brought forward when open.
    void Customize();
    QPFindGotoDialog& FindWindow();
    QPSpellCheckerDialog& SpellingWindow();
    // Tools > Thesaurus: the modal window over the active script's text.
    void RunThesaurus();
    // Tools > Options: the sheet; what it changed takes effect at once.
    void RunOptions();
    void OpenTutorial(int32_t commandID);
    // Tools > Names Database: the modal dialog, over the active script.
    void RunNamesDatabase();
    void RunAbout();
    void RunSupport();

public:
    // F1 opens the help while the writer wants it so (Tools > Options).
    void SetF1Help(bool on);

private:

    // Refreshes the status panes at idle time.
    class PaneRefresher : public QMIdleHandler {
    public:
        explicit PaneRefresher(QPMainFrame& frame) : fFrame(frame) { Register(this); }
        ~PaneRefresher() override { Unregister(this); }
        int OnIdle() override;

    private:
        QPMainFrame& fFrame;
        // The idle period of the last refresh and when it ran.
        uint64_t fPeriod = 0;
        std::optional<std::chrono::steady_clock::time_point> fLast;
    };

    QPCommandRoute fRoute;
    QMdiArea* fDocuments = nullptr;
    std::unique_ptr<QPDocumentWindows> fWindows;
    std::unique_ptr<QPToolbarManager> fToolbars;
    QPStatusBar* fStatusBar = nullptr;
    QPRibbonManager* fRibbon = nullptr;  // a child of the frame
    QPRibbonZoom* fRibbonZoom = nullptr;  // on the status bar
    bool fRibbonShown = false;
    // The tool bars that showed when the ribbon replaced them.
    std::vector<int32_t> fBarsBeforeRibbon;
    QList<QAction*> fAccelerators;
    // A top-level menu whose items are not made yet: its entries in the
    // classic menu table.
    struct UnfilledMenu {
        QMenu* menu;
        size_t begin;
        size_t end;
    };
    std::vector<UnfilledMenu> fUnfilledMenus;
    bool fShortcutTextsShown = false;
    QList<QAction*> fRecentActions;
    QList<QAction*> fWindowActions;
    std::string fSavedStatusText;
    QString fNotice;
    QDeadlineTimer fNoticeEnds;
    bool fStatusTextSaved = true;
    std::unique_ptr<PaneRefresher> fPaneRefresher;
    QPFindGotoDialog* fFindWindow = nullptr;  // a child of the frame
    QPSpellCheckerDialog* fSpellingWindow = nullptr;  // a child of the frame
    QPointer<QPToolBarsCustomizeDialog> fCustomizeDialog;  // deletes itself when closed
};
