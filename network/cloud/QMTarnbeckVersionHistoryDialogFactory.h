#pragma once

// The version history window of one project: its versions (newest first,
// as the service lists them) with View (Read Only), Set as Current Draft,
// Edit Draft & Comment... and Compare Versions. QMTarnbeckVersionHistoryDialog
// is its model: it holds the title and the versions shown, answers which
// buttons a selection allows, and calls the function it was made with after
// each change; the window layer reads it then. Made once on first use;
// closing it hides it.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "QMAbstractSingleton.h"
#include "QMCommandImp.h"
#include "QMObserver.h"
#include "QMTarnbeckVersion.h"

class QMDocument;

class QMTarnbeckVersionHistoryDialog : public QMObserver {
public:
    // What a selection of so many rows allows.
    struct Buttons {
        bool view = false;
        bool setAsCurrent = false;
        bool editDraftAndComment = false;
        bool compare = false;
        bool versionList = false;
    };

    explicit QMTarnbeckVersionHistoryDialog(std::function<void()> changed);
    ~QMTarnbeckVersionHistoryDialog() override;
    QMTarnbeckVersionHistoryDialog(const QMTarnbeckVersionHistoryDialog&) = delete;
    QMTarnbeckVersionHistoryDialog& operator=(const QMTarnbeckVersionHistoryDialog&) = delete;
    void Notify(const QMNotification& notification) override;

    const std::string& GetTitle() const { return fTitle; }
    const std::string& GetFileName() const { return fFileName; }
    const QMTarnbeckVersionList& GetVersions() const { return fVersions; }
    // Grows each time the list is shown anew (its selection goes then).
    int GetVersionsRevision() const { return fVersionsRevision; }
    Buttons GetButtons(int selectedCount) const;
    // True once after the window was asked to come to the front.
    bool TakeShowRequest() { return std::exchange(fShowRequested, false); }

    // Lists the project's versions and asks the window to the front.
    void ShowForProject(const std::string& fileName);
    void SetProject(const std::string& fileName);
    void OnView(int row);
    void OnEditDraftAndComment(int row);
    void OnSetAsCurrent(int row);
    // The selected rows in order: compares the second with the first.
    void OnCompare(const std::vector<int>& selectedRows);
    void ClearVersions() { ShownVersions({}); }

private:
    void ShownVersions(QMTarnbeckVersionList versions);
    const QMTarnbeckVersion* Row(int row) const;
    void Changed();

    std::function<void()> fChanged;
    std::string fTitle = "Version History";
    std::string fFileName;
    QMTarnbeckVersionList fVersions;
    int fVersionsRevision = 0;
    bool fShowRequested = false;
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
