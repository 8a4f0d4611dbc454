#pragma once

// The ribbon's quick-access tool bar: a row of the writer's own choice of
// command buttons, above the ribbon's tabs or below the ribbon. A ribbon
// button's context menu adds its command; a quick-access button's context
// menu removes it; the bar's own menu (its arrow) moves it above or below
// the ribbon and opens the customise dialog (More Commands...). Its
// buttons run their commands on the route and take their state from it as
// the ribbon's do. What it holds and where it sits are kept between runs
// (QMQuickAccessState); every change the writer makes is reported through
// the change callback.

#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

#include "QPCommandButtons.h"

class QHBoxLayout;
class QToolButton;

class QPQuickAccessBar : public QWidget {
public:
    // `label` answers a command's button text (empty: the menu's text).
    QPQuickAccessBar(std::function<void(int32_t)> run, QPCommandUpdate update, std::function<QString(int32_t)> label,
                     QWidget* parent = nullptr);

    const std::vector<int32_t>& GetCommands() const { return fCommands; }
    // Only a plain button goes on the bar: not the element list (101), the
    // zoom box (405), the highlighter (50058), nor a button that only opens
    // a menu.
    static bool IsPlainCommand(int32_t command);
    // Replaces the buttons and the place, as kept; commands given twice,
    // and those that are no plain button, are left out. Not reported as a
    // change.
    void Load(const std::vector<int32_t>& commands, bool onTop);
    bool Contains(int32_t command) const;
    // The writer's changes: each one is reported. A command that is no
    // plain button is refused.
    void AddCommand(int32_t command);
    void RemoveCommand(int32_t command);
    bool IsOnTop() const { return fOnTop; }
    void SetOnTop(bool onTop);  // reported when the writer moves it

    // Called after each change the writer makes (not after Load).
    void SetChanged(std::function<void()> changed) { fChanged = std::move(changed); }
    // Called when the bar moves above or below the ribbon.
    void SetMoved(std::function<void()> moved) { fMoved = std::move(moved); }

    QToolButton* FindButton(int32_t command) const;
    QToolButton& MenuButton() const { return *fMenuButton; }
    void UpdateButtons();

private:
    void Rebuild();
    void Changed();

    std::function<void(int32_t)> fRun;
    QPCommandUpdate fUpdate;
    std::function<QString(int32_t)> fLabel;
    std::function<void()> fChanged;
    std::function<void()> fMoved;
    std::vector<int32_t> fCommands;
    bool fOnTop = true;
    QHBoxLayout* fRow = nullptr;
    QToolButton* fMenuButton = nullptr;
    std::vector<QToolButton*> fButtons;
};

namespace QPQuickAccessTexts {
inline constexpr const char* kAdd = "Add to Quick Access Toolbar";
inline constexpr const char* kRemove = "Remove from Quick Access Toolbar";
inline constexpr const char* kShowBelow = "Show Below the Ribbon";
inline constexpr const char* kShowAbove = "Show Above the Ribbon";
inline constexpr const char* kMoreCommands = "More Commands...";
}  // namespace QPQuickAccessTexts
