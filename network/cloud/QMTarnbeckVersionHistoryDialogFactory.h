#pragma once

// The version history window of one project: its versions (newest first,
// as the service lists them) with View (Read Only), Set as Current Draft,
// Edit Draft & Comment... and Compare Versions. QMTarnbeckVersionHistoryDialog
// is its model; the window layer implements the display operations. Made
// once on first use; closing it hides it.

#include <memory>
#include <string>
#include <vector>

#include "QMAbstractSingleton.h"
#include "QMCommandImp.h"
#include "QMObserver.h"
#include "QMTarnbeckVersion.h"

class QMDocument;

class QMTarnbeckVersionHistoryDialog : public QMObserver {
public:
    QMTarnbeckVersionHistoryDialog();
    ~QMTarnbeckVersionHistoryDialog() override;
    void Notify(const QMNotification& notification) override;

    virtual void ShowForProject(const std::string& fileName);
    virtual void SetTitle(const std::string& text) = 0;
    virtual void SetVersions(const QMTarnbeckVersionList& versions) = 0;
    virtual int GetSelectedCount() const = 0;
    virtual void EnableView(bool on) = 0;
    virtual void EnableVersionList(bool on) = 0;
    virtual void EnableSetAsCurrent(bool on) = 0;
    virtual void EnableEditDraftAndComment(bool on) = 0;
    virtual void EnableCompare(bool on) = 0;
    virtual void ShowWindow() = 0;

    void SetProject(const std::string& fileName);
    void UpdateButtons();
    void OnView(int row);
    void OnEditDraftAndComment(int row);
    void OnSetAsCurrent(int row);
    // The selected rows in order: compares the second with the first.
    void OnCompare(const std::vector<int>& selectedRows);
    void ClearVersions() { ShownVersions({}); }
    const std::string& GetFileName() const { return fFileName; }
    const QMTarnbeckVersionList& GetVersions() const { return fVersions; }

private:
    void ShownVersions(QMTarnbeckVersionList versions);
    const QMTarnbeckVersion* Row(int row) const;

    std::string fFileName;
    QMTarnbeckVersionList fVersions;
};

class QMTarnbeckVersionHistoryDialogFactory : public QMAbstractSingleton<QMTarnbeckVersionHistoryDialogFactory> {
public:
    // Made on first use; null while the program has no such window.
    QMTarnbeckVersionHistoryDialog* GetDialog();

protected:
    virtual std::unique_ptr<QMTarnbeckVersionHistoryDialog> Create() { return nullptr; }

private:
    std::unique_ptr<QMTarnbeckVersionHistoryDialog> fDialog;
};

// Registered while the program has no such window.
class QMNullTarnbeckVersionHistoryDialogFactory : public QMTarnbeckVersionHistoryDialogFactory {};

class QMTarnbeckShowVersionHistoryCommand : public QMCommandImp {
public:
    explicit QMTarnbeckShowVersionHistoryCommand(const QMDocument& document);
    explicit QMTarnbeckShowVersionHistoryCommand(std::string fileName) : fFileName(std::move(fileName)) {}
    bool Execute() override;
    bool IsAvailable() const;

private:
    std::string fFileName;
};
