#pragma once

// The ribbon: the program's commands as tabs of labelled groups of buttons
// (Home, File, Edit, View, Format, Insert, Document, Tools, Production,
// Help), shown in place of the classic menu bar and tool bars when the
// writer chooses it. Alt with a tab's underlined letter opens the tab.
// Left of the tabs the Quillmate button lists the recent documents and
// Exit; right of them the navigator buttons and the switch to the classic
// view. The quick-access tool bar (QPQuickAccessBar) sits above the tabs
// or below the ribbon; a button's context menu adds its command to it.
//
// A button runs its command on the command route as a menu item does and
// takes its state (greyed, checked) from the route at idle time; a button
// with a menu lists commands that get their state as the menu opens. The
// Home and Format tabs carry the element list of the active script, the
// Format tab the highlighter.

#include <QWidget>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "QMCommandIDs.h"
#include "QPCommandButtons.h"
#include "QPRibbonTabs.h"

class QMenu;
class QPActiveElementList;
class QPChildFrame;
class QPHighlighterButton;
class QPQuickAccessBar;
class QPRibbonGroup;
class QTabWidget;
class QHBoxLayout;
class QVBoxLayout;
class QToolButton;

class QPRibbonManager : public QWidget {
public:
    // `run` runs a command on the route; `update` asks the route for an
    // item's state; `active` answers the active script window; `recent`
    // answers the recent documents' menu texts, newest first, whose
    // commands follow one another from `firstRecent`.
    QPRibbonManager(std::function<void(int32_t)> run, QPCommandUpdate update, std::function<QPChildFrame*()> active,
             std::function<std::vector<std::string>()> recent, int32_t firstRecent, QWidget* parent = nullptr);

    QTabWidget& Tabs() const { return *fTabs; }
    // The shown tab's button of a command, or the one beside the tabs,
    // one in sight first; null when neither holds it.
    QToolButton* FindButton(int32_t command) const;
    const std::vector<QPActiveElementList*>& GetElementLists() const { return fElementLists; }
    QPHighlighterButton* GetHighlighterButton() const { return fHighlighter; }
    QPQuickAccessBar& QuickAccess() const { return *fQuickAccess; }
    // The label of a command's button on the tabs; empty when none has it.
    QString LabelOf(int32_t command);
    // Makes the groups of every tab not shown yet (the tabs' buttons and
    // lists are made when a tab is first chosen).
    void FillAllTabs();

    // The shown tab's buttons and lists, and the buttons beside the tabs,
    // from the route.
    void UpdateButtons();

    // Reading aloud: the one Play button (QMCommandIDs::kPlay) becomes Pause
    // while the script is read, and Play again.
    void ShowPause(bool pause);
    bool ShowsPause() const { return fShowsPause; }

    // The groups of a tab, in order (its groups made first).
    std::vector<QPRibbonGroup*> Groups(int tab);
    // Collapses the tab's groups, the rightmost first, until they fit the
    // ribbon's width; a tab that cannot fit even so scrolls.
    void FitTab(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddTab(const char* name);
    void FillTab(int index);
    // The tab's groups and what they hold, from its rows (QPRibbonTabs).
    void BuildTab(QWidget& tab, std::span<const QPRibbonTabs::Row> rows);
    QPRibbonGroup* AddGroup(QWidget& tab, const char* name);
    QToolButton* AddButton(QPRibbonGroup& group, int32_t command, const char* label);
    // A button whose menu holds the items; with a command of its own the
    // button runs it and its arrow opens the menu (a menu-button id, or 0,
    // has none).
    QToolButton* AddMenuButton(QPRibbonGroup& group, int32_t command, const char* label,
                               std::span<const QPRibbonTabs::Item> items);
    // With `picture`, the command's small picture beside the label.
    QToolButton* MakeButton(QWidget* parent, int32_t command, const QString& label, bool picture);
    void AddElementList(QPRibbonGroup& group);
    // The buttons and lists inside the area from the route.
    void UpdateArea(QWidget& area);
    void ShowPauseOn(QToolButton& button) const;
    void ShowRecentDocuments(QMenu& menu);
    void UpdateMenu(QMenu& menu);
    // Above the tabs or below the ribbon, as the bar says.
    void PlaceQuickAccess();

    std::function<void(int32_t)> fRun;
    QPCommandUpdate fUpdate;
    std::function<QPChildFrame*()> fActive;
    std::function<std::vector<std::string>()> fRecent;
    int32_t fFirstRecent;
    QTabWidget* fTabs = nullptr;
    QWidget* fCorner = nullptr;
    QVBoxLayout* fColumn = nullptr;
    QHBoxLayout* fRow = nullptr;  // the Quillmate button and the tabs
    QPQuickAccessBar* fQuickAccess = nullptr;
    std::vector<QPActiveElementList*> fElementLists;
    QPHighlighterButton* fHighlighter = nullptr;
    int fTabHeight = 0;  // every tab's groups', the highest made so far
    bool fShowsPause = false;
    std::vector<bool> fTabFilled;  // whether a tab's groups are made
};
