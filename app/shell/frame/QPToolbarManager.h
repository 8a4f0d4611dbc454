#pragma once

// The classic tool bars under the menus, each shown or hidden from View >
// Toolbars. Built so far: the Format bar (Bold, Italic, Underline,
// Strikeout, Toggle Case and the highlighter's colour drop-down), hidden
// until the writer shows it. Its buttons take the command route as menu
// items do and get their state from it at idle time.

#include <cstdint>
#include <functional>

class QMCommandUIObject;
class QMainWindow;
class QPHighlighterButton;
class QToolBar;

class QPToolbarManager {
public:
    static constexpr int32_t kFirstToggle = 33983;  // View > Toolbars > Standard
    static constexpr int32_t kLastToggle = 33992;   // ... Production
    static constexpr int32_t kFormatToggle = 33984;

    // `run` runs a command on the route; `update` asks the route for an
    // item's state.
    QPToolbarManager(QMainWindow& frame, std::function<void(int32_t)> run,
                     std::function<void(int32_t, QMCommandUIObject&)> update);

    // The bar a toggle command shows and hides; null for one not built.
    QToolBar* FindToolbar(int32_t toggleCommand) const;
    // Shows or hides the toggle's bar; true for the toggle commands.
    bool HandleCommand(int32_t commandID);
    // A toggle's item: enabled, checked while its bar shows.
    bool UpdateToolbarToggle(int32_t commandID, QMCommandUIObject& item) const;
    // The buttons' states from the route.
    void UpdateButtons();
    QPHighlighterButton* GetHighlighterButton() const { return fHighlighter; }

private:
    std::function<void(int32_t, QMCommandUIObject&)> fUpdate;
    QToolBar* fFormat = nullptr;
    QPHighlighterButton* fHighlighter = nullptr;
};
