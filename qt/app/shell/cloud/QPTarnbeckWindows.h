#pragma once

// The cloud project window ("Tarnbeck (Signed In)") and the version
// history window: modeless, over the main window, each a table with its
// buttons; their models hold every decision.

#include <QDialog>

#include "QMTarnbeckDialogFactory.h"
#include "QMTarnbeckVersionHistoryDialogFactory.h"

class QLabel;
class QPushButton;
class QTableWidget;

class QPTarnbeckDialog : public QDialog, public QMTarnbeckDialog {
public:
    explicit QPTarnbeckDialog(QWidget* parent);

    void Show() override;
    void Hide() override { hide(); }
    bool IsVisible() const override { return isVisible(); }
    void SetFocus() override { setFocus(); }
    void SetTitle(const std::string& text) override;
    void ShowStatus(const std::string& text) override;
    void EnableOpen(bool on) override;
    void EnableDelete(bool on) override;
    void EnableVersionHistory(bool on) override;
    void EnableProjectList(bool on) override;
    void SetProjects(const QMTarnbeckProjectList& projects) override;
    std::string GetSelectedProjectName() const override;
    int GetSelectedRow() const override;

private:
    QMTarnbeckProjectList fProjects;
    QTableWidget* fList;
    QPushButton* fOpen;
    QPushButton* fDelete;
    QPushButton* fHistory;
    QLabel* fStatus;
};

class QPTarnbeckDialogFactory : public QMTarnbeckDialogFactory {
protected:
    std::unique_ptr<QMTarnbeckDialog> Create() override;
};

class QPTarnbeckVersionHistoryDialog : public QDialog, public QMTarnbeckVersionHistoryDialog {
public:
    explicit QPTarnbeckVersionHistoryDialog(QWidget* parent);

    void SetTitle(const std::string& text) override;
    void SetVersions(const QMTarnbeckVersionList& versions) override;
    int GetSelectedCount() const override;
    void EnableView(bool on) override;
    void EnableVersionList(bool on) override;
    void EnableSetAsCurrent(bool on) override;
    void EnableEditDraftAndComment(bool on) override;
    void EnableCompare(bool on) override;
    void ShowWindow() override;

private:
    std::vector<int> SelectedRows() const;
    int CurrentRow() const;

    QTableWidget* fList;
    QPushButton* fView;
    QPushButton* fSetAsCurrent;
    QPushButton* fEdit;
    QPushButton* fCompare;
};

class QPTarnbeckVersionHistoryDialogFactory : public QMTarnbeckVersionHistoryDialogFactory {
protected:
    std::unique_ptr<QMTarnbeckVersionHistoryDialog> Create() override;
};
