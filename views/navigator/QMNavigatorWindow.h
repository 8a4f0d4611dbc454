#pragma once

// The navigator: one floating window per run of the program that shows the
// active script in three tabs, "Scenes", "ScriptNotes" and "Characters",
// each an upper list (a dynamic table) over a lower pane. QMNavigatorWindow
// is its core: it listens to the script's, the panes' and its own controls'
// notifications (the bursts of changes reach it through its
// QMRebuildNavigator, coalesced at idle time) and keeps the list and the
// lower pane current; it keeps its visibility and open tab in the
// preferences. The window itself is the platform's (QPNavigatorWindow),
// made by the navigator window factory.

#include <memory>
#include <string>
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

    // ---- platform ----
    virtual int32_t GetSplitterPosition() = 0;
    virtual QMDynamic* GetList() = 0;
    virtual QMNavBottomPaneController* GetBottomPane() = 0;
    // Builds the tab's list and lower pane in place of the current ones; any
    // name but "Scenes" and "ScriptNotes" is "Characters".
    virtual void SetTab(const std::string& name) = 0;
    virtual void UpdateListControls() {}
    virtual void UpdateTabButtons() = 0;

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

protected:
    // The platform's SetTab names the tab it built.
    void SetCurrentTab(const std::string& name) { fCurrentTab = name; }

private:
    std::vector<std::string> fObservedNames;
    std::string fCurrentTab;
    QMRebuildNavigator fRebuild;
    bool fControlHasFocus = false;
};

// The program's one navigator window, made through the factory on first use.
class QMNavigator {
public:
    static QMNavigator& Instance();
    // Null while the program has no navigator window factory.
    QMNavigatorWindow* GetNavigatorWindow() { return fWindow; }
    // Deletes the window (at shut-down).
    static void ReleaseNavigatorWindow();
    // Shows the window after launch unless it was hidden when the program
    // last ran.
    static void RestoreNavigator();

private:
    QMNavigator();
    QMNavigatorWindow* fWindow = nullptr;
};
