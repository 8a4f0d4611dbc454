#pragma once

// Customize (50003): the window in which the writer chooses the buttons of
// the tool bars and of the ribbon's quick-access bar, and which tool bars
// show. It stays open beside the main window while the writer works
// (modeless) and deletes itself when closed.
//
// Commands: the program's commands by category (File, Edit, View, Format,
// Document, Tools, Production, and All Commands: every menu command and a
// few that only a button offers, such as "Zoom - 150%"); Add puts the
// chosen command on the chosen bar (the quick-access bar or a tool bar),
// Remove takes the chosen button off it, Reset gives a tool bar its first
// buttons back. Toolbars: a check per tool bar shows or hides it.

#include <QDialog>

#include <cstdint>
#include <vector>

class QComboBox;
class QListWidget;
class QPQuickAccessBar;
class QPToolbarManager;
class QPushButton;
class QTabWidget;

class QPToolBarsCustomizeDialog : public QDialog {
public:
    struct Category {
        const char* name;
        std::vector<int32_t> commands;
    };
    // The categories of the Commands page, All Commands last.
    static const std::vector<Category>& Categories();
    static constexpr int32_t kQuickAccessTarget = 0;  // the bar list's data of the quick-access bar

    // The quick-access bar is the first target while the ribbon shows.
    QPToolBarsCustomizeDialog(QPToolbarManager& toolbars, QPQuickAccessBar& quickAccess, bool ribbonShown,
                              QWidget* parent);

    QTabWidget& Pages() const { return *fPages; }
    QListWidget& CategoryList() const { return *fCategories; }
    QListWidget& CommandList() const { return *fCommands; }
    QComboBox& TargetBox() const { return *fTarget; }
    QListWidget& TargetButtons() const { return *fTargetButtons; }
    QListWidget& ToolbarList() const { return *fToolbarList; }
    QPushButton& AddButton() const { return *fAdd; }
    QPushButton& RemoveButton() const { return *fRemove; }

    // The text a command is listed under.
    static QString CommandText(int32_t command);

private:
    QWidget* MakeCommandsPage();
    QWidget* MakeToolbarsPage();
    void ShowCategory(int row);
    void ShowTarget();
    void EnableAdd();
    void AddChosen();
    void RemoveChosen();
    void ResetTarget();
    int32_t Target() const;
    std::vector<int32_t> TargetCommands() const;

    QPToolbarManager& fToolbars;
    QPQuickAccessBar& fQuickAccess;
    QTabWidget* fPages = nullptr;
    QListWidget* fCategories = nullptr;
    QListWidget* fCommands = nullptr;
    QComboBox* fTarget = nullptr;
    QListWidget* fTargetButtons = nullptr;
    QPushButton* fAdd = nullptr;
    QPushButton* fRemove = nullptr;
    QPushButton* fReset = nullptr;
    QListWidget* fToolbarList = nullptr;
};
