/*
 * Feeds the version history window and turns its buttons into version requests. SetProject empties
 * the list and asks for a new one. The answer arrives later as a command-complete notification,
 * and Notify then takes the manager's list into the model. The button handlers look their rows up
 * in the list shown and start a download, a comparison or the comment dialog. The show command at
 * the end opens a project in the one dialog the factory keeps.
 */
#include "QMTarnbeckVersionHistoryDialogFactory.h"

#include "QMAlert.h"
#include "QMDialogTypes.h"
#include "QMDocument.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMTarnbeckMgr.h"
#include "QMTarnbeckSaveCommands.h"
#include "QMTarnbeckSaveWithCommentDialogFactory.h"
#include "QMTarnbeckSendCommand.h"
#include "QMTarnbeckTexts.h"
#include "QMTarnbeckVersionCommands.h"
#include "QMTarnbeckVocabulary.h"

QMTarnbeckVersionHistoryDialog::QMTarnbeckVersionHistoryDialog(std::function<void()> changed)
    : fChanged(std::move(changed)) {
    auto* center = QMNotificationCenter::Instance();
    for (auto name : {QMNotificationNames::kTarnbeckCommandSent, QMNotificationNames::kTarnbeckCommandComplete,
                      QMNotificationNames::kTarnbeckSignedOut})
        center->AddObserver(this, name);
}

QMTarnbeckVersionHistoryDialog::~QMTarnbeckVersionHistoryDialog() {
    QMNotificationCenter::Instance()->RemoveObserver(this, {});
}

void QMTarnbeckVersionHistoryDialog::Changed() {
    if (fChanged) fChanged();
}

void QMTarnbeckVersionHistoryDialog::Notify(const QMNotification& notification) {
    const QMMessage* message = notification.GetMessage();
    if (!message) return;
    const std::string name = message->GetName();
    // Other commands complete under the same name, so the info text is what singles out an answer
    // with new versions.
    if (name == QMNotificationNames::kTarnbeckCommandComplete &&
        message->GetInfo() == QMTarnbeckText::kVersionsUpdated) {
        ShownVersions(QMTarnbeckMgr::Instance()->GetVersionList());
    } else if (name == QMNotificationNames::kTarnbeckSignedOut) {
        fTitle = "Version History";
        ClearVersions();
    }
    // Also reached for a sent command, which has no branch above: GetButtons depends on whether a
    // request is pending, so the window has to read it again.
    Changed();
}

void QMTarnbeckVersionHistoryDialog::ShowForProject(const std::string& fileName) {
    SetProject(fileName);
    fShowRequested = true;
    Changed();
}

void QMTarnbeckVersionHistoryDialog::SetProject(const std::string& fileName) {
    fFileName = fileName;
    fTitle = QMTarnbeck::VersionHistoryTitle(fileName);
    // The old rows go before the request, so that no row of the former project can be used with
    // the new file name while the answer is awaited.
    ClearVersions();
    Changed();
    RequestVersionList(fileName);
}

void QMTarnbeckVersionHistoryDialog::ShownVersions(QMTarnbeckVersionList versions) {
    fVersions = std::move(versions);
    ++fVersionsRevision;
}

// The pointer leads into fVersions and holds only until ShownVersions replaces the list.
const QMTarnbeckVersion* QMTarnbeckVersionHistoryDialog::Row(int row) const {
    if (row < 0 || size_t(row) >= fVersions.size()) return nullptr;
    return &fVersions[size_t(row)];
}

QMTarnbeckVersionHistoryDialog::Buttons QMTarnbeckVersionHistoryDialog::GetButtons(int selectedCount) const {
    const bool busy = QMTarnbeckSendCommand::IsRequestPending();
    const bool one = selectedCount == 1 && !busy;
    // In the order of the Buttons fields. With two rows selected and no request pending, only
    // compare and versionList are true; while one is pending, all are false.
    return {one, one, one, selectedCount == 2 && !busy, !busy};
}

void QMTarnbeckVersionHistoryDialog::OnView(int row) {
    if (const QMTarnbeckVersion* version = Row(row)) OpenVersion(fFileName, *version);
}

void QMTarnbeckVersionHistoryDialog::OnEditDraftAndComment(int row) {
    const QMTarnbeckVersion* version = Row(row);
    auto* factory = QMTarnbeckSaveWithCommentDialogFactory::Instance();
    if (!version || !factory) return;
    factory->RunDialog(std::make_shared<QMModifyCommentDlgDelegate>(fFileName, *version), version->comment,
                       version->draftName);
}

void QMTarnbeckVersionHistoryDialog::OnSetAsCurrent(int row) {
    const QMTarnbeckVersion* version = Row(row);
    if (!version) return;
    // Checked before the comment dialog, so nothing is typed in vain. For version 3 the text
    // begins: Could not set version 3 "Second Draft" as the current draft.
    if (QMTarnbeckMgr::FindOpenProjectDocument(fFileName)) {
        std::string text = "Could not set version " + version->version + " ";
        if (!version->draftName.empty()) text += "\"" + version->draftName + "\" ";
        text += "as the current draft because the project \"" + fFileName + "\" is open.";
        ShowAlert(text, "Close the project and then try again.", kQMAlertButtonsOK, InformationDialogType());
        return;
    }
    auto* factory = QMTarnbeckSaveWithCommentDialogFactory::Instance();
    if (!factory) return;
    // Version 3 with the comment "Shorter" is offered as "Set as current draft from version #3.
    // Shorter".
    std::string comment = "Set as current draft from version #" + version->version + ".";
    if (!version->comment.empty()) comment += " " + version->comment;
    factory->RunDialog(std::make_shared<QMRollbackWithCommentDlgDelgate>(fFileName, *version), comment,
                       version->draftName);
}

void QMTarnbeckVersionHistoryDialog::OnCompare(const std::vector<int>& selectedRows) {
    if (selectedRows.size() < 2) return;
    const QMTarnbeckVersion* first = Row(selectedRows[0]);
    const QMTarnbeckVersion* second = Row(selectedRows[1]);
    // The list is newest first, so with rows 0 and 2 the older version, row 2, is handed over
    // first. Further rows are ignored.
    if (first && second) CompareVersions(fFileName, *second, *first);
}

QMTarnbeckVersionHistoryDialog* QMTarnbeckVersionHistoryDialogFactory::GetDialog() {
    // While Create returns null, the next call tries again.
    if (!fDialog) fDialog = Create();
    return fDialog.get();
}

QMTarnbeckShowVersionHistoryCommand::QMTarnbeckShowVersionHistoryCommand(const QMDocument& document)
    : fFileName(document.IsTarnbeckDocument() ? document.GetDisplayName() : std::string()) {}

bool QMTarnbeckShowVersionHistoryCommand::IsAvailable() const {
    const QMTarnbeckMgr* manager = QMTarnbeckMgr::Instance();
    return !fFileName.empty() && manager && manager->IsSignedIn() && !QMTarnbeckSendCommand::IsRequestPending();
}

bool QMTarnbeckShowVersionHistoryCommand::Execute() {
    if (auto* factory = QMTarnbeckVersionHistoryDialogFactory::Instance())
        if (QMTarnbeckVersionHistoryDialog* dialog = factory->GetDialog()) dialog->ShowForProject(fFileName);
    return true;
}
