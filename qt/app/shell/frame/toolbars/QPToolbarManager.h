#pragma once

// The classic tool bars under the menus: Standard, File, Edit, Document,
// Format, Script, Speech, View, Tools and Production, each a row of buttons
// over the program's commands, shown or hidden from View > Toolbars. Only
// Standard shows on a first start; which bars show, and where they are
// docked or float, is kept between runs ("Settings"/"Toolbars").
//
// A button runs its command on the command route as a menu item does and
// takes its state (greyed, checked) from the route at idle time. Two
// buttons are drop-downs: the highlighter (its colour menu) and Bookmarks
// (the active script's bookmarks, one goes there; the button itself opens
// the Bookmarks dialog).

#include <QObject>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "QMCommandIDs.h"

class QMCommandUIObject;
class QMainWindow;

class QPActiveElementList;
class QPBookmarksButton;
class QPChildFrame;
class QPHighlighterButton;
class QPTxWindow;
class QComboBox;
class QString;
class QToolBar;

class QPToolbarManager {
public:
    // The zoom box: an editable list of zooms; what is chosen or typed
    // (a whole number, with or without "%", or "Page Width") zooms the
    // active script window, held between 50 and 300; text that is no
    // number keeps the window's zoom. The zoom is kept for the next start
    // ("Settings"/"ZoomPickerValue").
    static constexpr int kZoomBoxWidth = 70;
    static constexpr int32_t kLeastZoom = 50;
    static constexpr int32_t kMostZoom = 300;
    static constexpr const char* kPageWidth = "Page Width";

    // `run` runs a command on the route; `update` asks the route for an
    // item's state; `active` answers the active script window.
    QPToolbarManager(QMainWindow& frame, std::function<void(int32_t)> run,
                     std::function<void(int32_t, QMCommandUIObject&)> update,
                     std::function<QPChildFrame*()> active);
    ~QPToolbarManager();

    // The bar a toggle command shows and hides; null for another command.
    // A bar's buttons are made when it first shows (or is changed).
    QToolBar* FindToolbar(int32_t toggleCommand) const;
    // Makes the buttons of the bars that are to show with the frame, so
    // that its first layout has them.
    void FillShown();
    // Shows or hides the toggle's bar; true for the toggle commands.
    bool HandleCommand(int32_t commandID);
    // A toggle's item: enabled, checked while its bar shows.
    bool UpdateToolbarToggle(int32_t commandID, QMCommandUIObject& item) const;
    // The shown buttons' states from the route.
    void UpdateButtons();
    QPHighlighterButton* GetHighlighterButton() const { return fHighlighter; }
    QPBookmarksButton* GetBookmarksButton() const { return fBookmarks; }
    // The Standard bar's zoom box.
    QComboBox* GetZoomBox() const { return fZoomBoxes.empty() ? nullptr : fZoomBoxes.front(); }
    // The bars' element lists, the Standard bar's first.
    const std::vector<QPActiveElementList*>& GetElementLists() const { return fElementLists; }
    // Hides every bar, keeping none shown (the ribbon replaces them), or
    // shows the Standard bar alone.
    void HideAll();
    void ShowStandardOnly();
    // The zoom a typed text asks for, given the window's zoom now; 0 fits
    // the page width.
    static int32_t ZoomOfText(const QString& typed, int32_t current);

    // The commands of a bar's buttons, in order; empty for another command.
    std::vector<int32_t> GetCommands(int32_t toggle) const;
    // A button of the command at the end of the bar; false when the bar
    // holds it already or there is no such bar.
    bool AddCommand(int32_t toggle, int32_t command);
    bool RemoveCommand(int32_t toggle, int32_t command);
    // The bar's first set of buttons back.
    void ResetToolbar(int32_t toggle);
    QString TitleOf(int32_t toggle) const;

    // The bars as the writer left them at the last closing (their buttons,
    // places and which show); nothing stored (or something unreadable)
    // leaves Standard alone showing.
    void RestoreState();
    void SaveState() const;

    // The active script window's text window; null without one.
    static QPTxWindow* ActiveTextWindow();

private:
    class Bar;
    struct HeldBar {
        int32_t toggle;  // its View > Toolbars command
        Bar* bar;
        std::vector<int32_t> pending;  // its buttons until it is filled
    };
    HeldBar* Held(int32_t toggle);
    const HeldBar* Held(int32_t toggle) const;
    // The bar with its buttons made.
    Bar* FilledBar(int32_t toggle);
    void FillBar(int32_t toggle);
    void ApplyZoom(const QString& typed);
    void AddButton(QToolBar& bar, int32_t toggle, int32_t command);
    void RestoreButtons();
    void SaveButtons() const;
    // The command whose picture the Save buttons show (34003, or 34004 for
    // a cloud project's script).
    int32_t SavePicture();

    QMainWindow& fFrame;
    std::function<void(int32_t)> fRun;
    std::function<void(int32_t, QMCommandUIObject&)> fUpdate;
    std::function<QPChildFrame*()> fActive;
    std::vector<HeldBar> fBars;
    QPHighlighterButton* fHighlighter = nullptr;
    QPBookmarksButton* fBookmarks = nullptr;
    std::vector<QComboBox*> fZoomBoxes;
    std::vector<QPActiveElementList*> fElementLists;
    bool fUpdatePending = false;
    const void* fSaveDocument = nullptr;
    std::chrono::steady_clock::time_point fSaveAsked;
    int32_t fSavePicture = QMCommandIDs::kSavePicture;
    // The connections to the focus live as long as the manager, which goes
    // before the frame's bars do.
    std::unique_ptr<QObject> fContext = std::make_unique<QObject>();
};
