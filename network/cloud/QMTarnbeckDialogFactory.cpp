/*
 * Keeps what the project window shows in step with the requests and the manager. Notifications are
 * the main way in: Notify sorts them by name, the handlers set title, status and projects, and
 * fChanged then tells the window layer to read them again. The rows are a copy of the manager's
 * list, so a local load reaches them through the list notification that the manager posts. The
 * button calls turn a row into a file name and hand it on as a request. The free functions at the
 * end serve the menu.
 */
#include "QMTarnbeckDialogFactory.h"

#include <utility>

#include "QMAlert.h"
#include "QMDialogTypes.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMTarnbeckMgr.h"
#include "QMTarnbeckRequests.h"
#include "QMTarnbeckSaveCommands.h"
#include "QMTarnbeckSendCommand.h"
#include "QMTarnbeckSignInDialogFactory.h"
#include "QMTarnbeckTexts.h"
#include "QMTarnbeckVersionHistoryDialogFactory.h"

namespace {

QMTarnbeckMgr& Manager() { return *QMTarnbeckMgr::Instance(); }

}  // namespace

QMTarnbeckDialog::QMTarnbeckDialog(std::function<void()> changed) : fChanged(std::move(changed)) {}

// The notification center must not be left with a pointer to a dead observer, also when the window
// goes without CloseDialog.
QMTarnbeckDialog::~QMTarnbeckDialog() { UnregisterObservers(); }

void QMTarnbeckDialog::Changed() {
    if (fChanged) fChanged();
}

void QMTarnbeckDialog::Notify(const QMNotification& notification) {
    const QMMessage* message = notification.GetMessage();
    if (!message) return;
    const std::string name = message->GetName();
    if (name == QMNotificationNames::kTarnbeckSignedOut) {
        fTitle = "Tarnbeck (Signed Out)";
        // The rows are not set here: LoadLocalProjects posts the list notification, and that
        // branch of Notify shows them.
        if (!Manager().IsSignedIn()) Manager().LoadLocalProjects();
    } else if (name == QMNotificationNames::kTarnbeckProjectListUpdated) {
        ShowProjects(Manager().GetProjects());
    } else if (name == QMNotificationNames::kTarnbeckCommandSent) {
        OnCommandSent(message->GetInfo());
    } else if (name == QMNotificationNames::kTarnbeckCommandComplete) {
        OnCommandComplete(*message);
    }
    Changed();
}

// The revision grows even when the new rows equal the old ones, so a selection is dropped on each
// call.
void QMTarnbeckDialog::ShowProjects(const QMTarnbeckProjectList& projects) {
    fProjects = projects;
    ++fProjectsRevision;
}

void QMTarnbeckDialog::OnCommandSent(const std::string& text) {
    fStatus = text;
    // The rows are emptied while signing in, but the manager keeps its list, so a refused login
    // can show it again.
    if (text == QMTarnbeckText::kSigningIn) ShowProjects({});
}

void QMTarnbeckDialog::OnCommandComplete(const QMMessage& message) {
    const std::string text = message.GetInfo();
    fStatus = text;
    if (text == QMTarnbeckText::kSignedIn) {
        fTitle = "Tarnbeck (Signed In)";
        if (!Manager().IsSignedIn()) Manager().LoadLocalProjects();
    } else if (text == QMTarnbeckText::kInvalidLogin) {
        ShowProjects(Manager().GetProjects());
    } else if (text == QMTarnbeckText::kSaved) {
        // Only the saving message carries a file name, date and draft; a plain message with the
        // same text changes just the status.
        if (const auto* saved = dynamic_cast<const QMTarnbeckSavingDocumentSuccessMessage*>(&message)) {
            Manager().UpdateProject(saved->GetFileName(), saved->GetLastSaved(), saved->GetDraftName());
            ShowProjects(Manager().GetProjects());
        }
    }
}

// The pointer leads into fProjects and holds until the next ShowProjects.
const QMTarnbeckProject* QMTarnbeckDialog::Row(int row) const {
    if (row < 0 || size_t(row) >= fProjects.size()) return nullptr;
    return &fProjects[size_t(row)];
}

// With one project, row 0 selected, signed out and nothing pending, this gives true, false, false,
// true: a local copy can be opened, but deleting and history need the writer signed in.
QMTarnbeckDialog::Buttons QMTarnbeckDialog::GetButtons(int selectedRow) const {
    const bool pending = QMTarnbeckSendCommand::IsRequestPending();
    const bool ready = Row(selectedRow) && !pending;
    const bool signedIn = Manager().IsSignedIn();
    return {ready, ready && signedIn, ready && signedIn, !pending};
}

void QMTarnbeckDialog::Update() {
    const bool signedIn = Manager().IsSignedIn();
    if (!signedIn)
        Manager().LoadLocalProjects();
    else
        ShowProjects(Manager().GetProjects());
    fTitle = signedIn ? "Tarnbeck (Signed In)" : "Tarnbeck (Signed Out)";
    if (!signedIn && !QMTarnbeckMgr::IsServerNamed()) fStatus = QMTarnbeckText::kNoServer;
    Changed();
}

void QMTarnbeckDialog::RequestShow() {
    fShowRequested = true;
    Changed();
}

void QMTarnbeckDialog::OnOpen(int row) {
    if (const QMTarnbeckProject* project = Row(row)) QMTarnbeckRequests::OpenProject(project->GetFileName());
}

void QMTarnbeckDialog::OnDelete(int row) {
    const QMTarnbeckProject* project = Row(row);
    if (!project) return;
    // Copied because the alerts below may outlast the list that the row points into.
    const std::string name = project->GetFileName();
    if (QMTarnbeckMgr::FindOpenProjectDocument(name)) {
        ShowAlert("The project \"" + name + "\" could not be deleted because the project is open.",
                  "Close the project and try to delete again.", kQMAlertButtonsOK, InformationDialogType());
        return;
    }
    if (ShowAlert("Delete Project", "Are you sure you want to delete this project?", kQMAlertButtonsYesNo,
                  InformationDialogType()) == kQMAlertYes)
        QMTarnbeckRequests::DeleteProject(name);
}

void QMTarnbeckDialog::OnVersionHistory(int row) {
    const QMTarnbeckProject* project = Row(row);
    QMTarnbeckShowVersionHistoryCommand(project ? project->GetFileName() : std::string()).Execute();
}

void QMTarnbeckDialog::RegisterObservers() {
    auto* center = QMNotificationCenter::Instance();
    for (auto name : {QMNotificationNames::kTarnbeckSignedOut, QMNotificationNames::kTarnbeckProjectListUpdated,
                      QMNotificationNames::kTarnbeckCommandSent, QMNotificationNames::kTarnbeckCommandComplete})
        center->AddObserver(this, name);
}

void QMTarnbeckDialog::UnregisterObservers() { QMNotificationCenter::Instance()->RemoveObserver(this, {}); }

std::string GetProjectColumnText(const std::string& column, const QMTarnbeckProject& project) {
    if (column == "Projects") return project.GetFileName();
    if (column == "Last Saved") return project.GetLastSaved();
    if (column == "Draft") return project.GetDraftName();
    return {};
}

QMTarnbeckDialog* QMTarnbeckDialogFactory::ShowDialog() {
    if (!fDialog) {
        fDialog = Create();
        if (!fDialog) return nullptr;
        // Registered before the update below: while signed out the rows arrive only by
        // notification.
        fDialog->RegisterObservers();
    }
    fDialog->Update();
    return fDialog.get();
}

void QMTarnbeckDialogFactory::CloseDialog() {
    if (fDialog) fDialog->UnregisterObservers();
    fDialog.reset();
}

void ShowProjectWindow() {
    QMTarnbeckMgr& manager = Manager();
    // The window is shown whatever comes of the sign-in; if still signed out, it lists the local
    // copies.
    if (!manager.IsSignedIn() && manager.GetSignInOffer())
        if (auto* factory = QMTarnbeckSignInDialogFactory::Instance()) factory->RunSignInDialog();
    if (auto* windows = QMTarnbeckDialogFactory::Instance())
        if (QMTarnbeckDialog* dialog = windows->ShowDialog()) dialog->RequestShow();
}

bool IsProjectWindowItemEnabled() { return !QMTarnbeckSendCommand::IsRequestPending(); }

std::string SignInOutItemText() { return Manager().IsSignedIn() ? "&Sign Out" : "&Sign In..."; }

void SignInOrOut() {
    if (Manager().IsSignedIn()) {
        Manager().SignOut();
        // SignOut's own notification sets the title and reloads the rows; this one puts the words
        // into the status bar.
        QMNotificationCenter::Instance()->PostNamedMessageWithInfo(QMNotificationNames::kTarnbeckCommandComplete,
                                                                   std::string(QMTarnbeckText::kSignedOut), nullptr);
    } else if (auto* factory = QMTarnbeckSignInDialogFactory::Instance()) {
        factory->RunSignInDialog();
    }
}
