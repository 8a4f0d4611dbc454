#pragma once

// The navigator: one floating window per run of the program that shows the
// active script in three tabs, "Scenes", "ScriptNotes" and "Characters",
// each an upper list (a dynamic table) over a lower pane. QMNavigatorWindow
// is its core: it listens to the script's, the panes' and its own controls'
// notifications (the bursts of changes reach it through its
// QMRebuildNavigator, coalesced at idle time) and keeps the list and the
// lower pane current; it keeps its visibility and open tab in the
// preferences. The window itself is the platform's (QPNavigatorWindow),
// made by the navigator window factory: it builds a tab's list and pane
// and hands them here, and reads back what is due on its own controls.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "QMFloatingPalette.h"
#include "QMObserver.h"
#include "QMRebuildNavigator.h"

class QMDynamic;
class QMNavBottomPaneController;

class QMNavigatorWindow : public QMFloatingPalette, public QMObserver {
public:
    static constexpr const char* kScenesTab = "Scenes";
    static constexpr const char* kScriptNotesTab = "ScriptNotes";
    static constexpr const char* kCharactersTab = "Characters";
    static constexpr const char* kVisiblePref = "Navigator Visible";
    static constexpr const char* kOpenTabPref = "Navigator Open Tab";
    static constexpr const char* kSplitterPref = "Navigator Splitter Position";

    QMNavigatorWindow() = default;
    ~QMNavigatorWindow() override;

    void Show() override;
    void Hide() override;
    void SaveState() override;
    std::string GetVisibilityPrefName() const override { return kVisiblePref; }

    // The tab the window built, with its list and lower pane (null for
    // none); the navigator keeps them current from here on.
    void SetContents(const std::string& tab, QMDynamic* list, QMNavBottomPaneController* pane);
    QMDynamic* GetList() const { return fList; }
    QMNavBottomPaneController* GetBottomPane() const { return fPane; }
    // Asks the window for a tab ("Navigator Tab Requested"); any name but
    // "Scenes" and "ScriptNotes" is "Characters".
    void RequestTab(const std::string& name);
    // The height of the upper list as the window lays it out; kept in the
    // preferences with the open tab.
    void SetSplitterPosition(int32_t position) { fSplitterPosition = position; }
    // True once after the navigator refreshed what the list's own controls
    // (the notes strip) show: the window brings them up to date then.
    bool TakeListControlsDue() { return std::exchange(fListControlsDue, false); }

    // The escape key in a field of the lower pane hides the navigator.
    void EscapePressed() { Hide(); }
    // One of the navigator's own controls took or lost the keyboard focus.
    void ControlFocusChanged(bool gained) { fControlHasFocus = gained; }

    static std::string ReadOpenTab();
    const std::string& GetCurrentTab() const { return fCurrentTab; }
    void RegisterObservers();
    void RefreshAll();
    void Refresh();
    void Notify(const QMNotification& notification) override;
    QMRebuildNavigator& GetRebuild() { return fRebuild; }

private:
    std::vector<std::string> fObservedNames;
    std::string fCurrentTab;
    QMDynamic* fList = nullptr;
    QMNavBottomPaneController* fPane = nullptr;
    int32_t fSplitterPosition = -1;
    bool fListControlsDue = false;
    QMRebuildNavigator fRebuild;
    bool fControlHasFocus = false;
};

// The program's one navigator window, made through the factory on first use.
class QMNavigator {
public:
    static QMNavigator& Instance();
    // Null while the program has no navigator window factory.
    QMNavigatorWindow* GetNavigatorWindow();
    // Deletes the window (at shut-down). A program started again in the
    // same process makes a new one on its first use.
    static void ReleaseNavigatorWindow();
    // Shows the window after launch unless it was hidden when the program
    // last ran.
    static void RestoreNavigator();

private:
    QMNavigator() = default;
    QMNavigatorWindow* fWindow = nullptr;
};
