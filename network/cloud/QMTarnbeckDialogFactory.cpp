#include "QMTarnbeckDialogFactory.h"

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

QMTarnbeckDialog::~QMTarnbeckDialog() { UnregisterObservers(); }

void QMTarnbeckDialog::Notify(const QMNotification& notification) {
    const QMMessage* message = notification.GetMessage();
    if (!message) return;
    const std::string name = message->GetName();
    if (name == QMNotificationNames::kTarnbeckSignedOut) {
        SetTitle("Tarnbeck (Signed Out)");
        if (!Manager().IsSignedIn()) Manager().LoadLocalProjects();
        UpdateButtons();
    } else if (name == QMNotificationNames::kTarnbeckProjectListUpdated) {
        SetProjects(Manager().GetProjects());
    } else if (name == QMNotificationNames::kTarnbeckCommandSent) {
        OnCommandSent(message->GetInfo());
    } else if (name == QMNotificationNames::kTarnbeckCommandComplete) {
        OnCommandComplete(*message);
    }
}

void QMTarnbeckDialog::OnCommandSent(const std::string& text) {
    ShowStatus(text);
    if (text == QMTarnbeckText::kSigningIn) SetProjects({});
    UpdateButtons();
}

void QMTarnbeckDialog::OnCommandComplete(const QMMessage& message) {
    const std::string text = message.GetInfo();
    ShowStatus(text);
    if (text == QMTarnbeckText::kSignedIn) {
        SetTitle("Tarnbeck (Signed In)");
        if (!Manager().IsSignedIn()) Manager().LoadLocalProjects();
    } else if (text == QMTarnbeckText::kInvalidLogin) {
        SetProjects(Manager().GetProjects());
    } else if (text == QMTarnbeckText::kSaved) {
        if (const auto* saved = dynamic_cast<const QMTarnbeckSavingDocumentSuccessMessage*>(&message)) {
            Manager().UpdateProject(saved->GetFileName(), saved->GetLastSaved(), saved->GetDraftName());
            SetProjects(Manager().GetProjects());
        }
    }
    UpdateButtons();
}

void QMTarnbeckDialog::UpdateButtons() {
    const bool pending = QMTarnbeckSendCommand::IsRequestPending();
    const bool ready = GetSelectedRow() != -1 && !pending;
    const bool signedIn = Manager().IsSignedIn();
    EnableOpen(ready);
    EnableDelete(ready && signedIn);
    EnableVersionHistory(ready && signedIn);
    EnableProjectList(!pending);
}

void QMTarnbeckDialog::OnOpen() {
    if (GetSelectedRow() == -1) return;
    EnableOpen(false);
    QMTarnbeckRequests::OpenProject(GetSelectedProjectName());
    EnableOpen(true);
}

void QMTarnbeckDialog::OnDelete() {
    const std::string name = GetSelectedProjectName();
    if (name.empty()) return;
    if (QMTarnbeckMgr::FindOpenProjectDocument(name)) {
        ShowAlert("The project \"" + name + "\" could not be deleted because the project is open.",
                  "Close the project and try to delete again.", kQMAlertButtonsOK, InformationDialogType());
        return;
    }
    if (ShowAlert("Delete Project", "Are you sure you want to delete this project?", kQMAlertButtonsYesNo,
                  InformationDialogType()) == kQMAlertYes)
        QMTarnbeckRequests::DeleteProject(name);
}

void QMTarnbeckDialog::OnVersionHistory() {
    QMTarnbeckShowVersionHistoryCommand(GetSelectedProjectName()).Execute();
}

void QMTarnbeckDialog::Refresh() {
    if (!Manager().IsSignedIn()) Manager().LoadLocalProjects();
    UpdateButtons();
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

void QMTarnbeckDialogFactory::ShowDialog() {
    if (!fDialog) {
        fDialog = Create();
        if (!fDialog) return;
        fDialog->RegisterObservers();
    }
    if (!Manager().IsSignedIn())
        Manager().LoadLocalProjects();
    else
        fDialog->SetProjects(Manager().GetProjects());
    fDialog->SetTitle(Manager().IsSignedIn() ? "Tarnbeck (Signed In)" : "Tarnbeck (Signed Out)");
    if (!Manager().IsSignedIn() && !QMTarnbeckMgr::IsServerNamed())
        fDialog->ShowStatus(std::string(QMTarnbeckText::kNoServer));
    fDialog->UpdateButtons();
}

void QMTarnbeckDialogFactory::CloseDialog() {
    if (fDialog) fDialog->UnregisterObservers();
    fDialog.reset();
}

void ShowProjectWindow() {
    QMTarnbeckMgr& manager = Manager();
    if (!manager.IsSignedIn() && manager.GetSignInOffer())
        if (auto* factory = QMTarnbeckSignInDialogFactory::Instance()) factory->RunSignInDialog();
    auto* windows = QMTarnbeckDialogFactory::Instance();
    if (!windows) return;
    windows->ShowDialog();
    if (QMTarnbeckDialog* dialog = windows->GetDialog()) dialog->Show();
}

void ToggleProjectWindow() {
    auto* windows = QMTarnbeckDialogFactory::Instance();
    if (windows && windows->IsDialogVisible())
        windows->GetDialog()->Hide();
    else
        ShowProjectWindow();
}

bool IsProjectWindowItemEnabled() { return !QMTarnbeckSendCommand::IsRequestPending(); }

std::string ShowHideProjectsItemText() {
    auto* windows = QMTarnbeckDialogFactory::Instance();
    return windows && windows->IsDialogVisible() ? "Hide &Projects" : "Show &Projects";
}

std::string SignInOutItemText() { return Manager().IsSignedIn() ? "&Sign Out" : "&Sign In..."; }

void SignInOrOut() {
    if (Manager().IsSignedIn()) {
        Manager().SignOut();
        QMNotificationCenter::Instance()->PostNamedMessageWithInfo(QMNotificationNames::kTarnbeckCommandComplete,
                                                                   std::string(QMTarnbeckText::kSignedOut), nullptr);
    } else if (auto* factory = QMTarnbeckSignInDialogFactory::Instance()) {
        factory->RunSignInDialog();
    }
}
