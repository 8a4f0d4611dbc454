#pragma once

// The cloud project window ("Tarnbeck (Signed In)") and the version
// history window: modeless, over the main window, each a table with its
// buttons; their models hold every decision and what is shown, and the
// windows show it after each change.

#include <QDialog>

#include "QMTarnbeckDialogFactory.h"
#include "QMTarnbeckVersionHistoryDialogFactory.h"

class QLabel;
class QPushButton;
class QTableWidget;

class QPTarnbeckDialog : public QDialog, public QMTarnbeckDialog {
public:
    explicit QPTarnbeckDialog(QWidget* parent);

private:
    // Shows what the model holds.
    void ShowModel();
    void ShowButtons();
    int SelectedRow() const;

    int fProjectsShown = -1;
    QTableWidget* fList = nullptr;
    QPushButton* fOpen = nullptr;
    QPushButton* fDelete = nullptr;
    QPushButton* fHistory = nullptr;
    QLabel* fStatus = nullptr;
};

class QPTarnbeckDialogFactory : public QMTarnbeckDialogFactory {
protected:
    std::unique_ptr<QMTarnbeckDialog> Create() override;
};

// File > Show Projects and Hide Projects: the project window, when shown.
QPTarnbeckDialog* QPShownProjectWindow();
void QPToggleProjectWindow();

class QPTarnbeckVersionHistoryDialog : public QDialog, public QMTarnbeckVersionHistoryDialog {
public:
    explicit QPTarnbeckVersionHistoryDialog(QWidget* parent);

private:
    // Shows what the model holds.
    void ShowModel();
    void ShowButtons();
    std::vector<int> SelectedRows() const;
    int CurrentRow() const;

    int fVersionsShown = -1;
    QTableWidget* fList = nullptr;
    QPushButton* fView = nullptr;
    QPushButton* fSetAsCurrent = nullptr;
    QPushButton* fEdit = nullptr;
    QPushButton* fCompare = nullptr;
};

class QPTarnbeckVersionHistoryDialogFactory : public QMTarnbeckVersionHistoryDialogFactory {
protected:
    std::unique_ptr<QMTarnbeckVersionHistoryDialog> Create() override;
};
