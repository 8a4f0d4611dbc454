/*
 * Holds the sign-in and the project list that the requests and the window share, and posts a
 * notification when the list changes or the writer signs out. The state is changed before the
 * post, so observers that ask the manager back get the new values. Signing in posts nothing here.
 */
#include "QMTarnbeckMgr.h"

#include "QMAlert.h"
#include "QMDialogTypes.h"
#include "QMDocument.h"
#include "QMFileSpec.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMPlatformDocument.h"

QMTarnbeckServerAddress QMTarnbeckMgr::GetServer() const {
    return fFixedServer ? fServer : QMTarnbeckServerAddress::FromSettings();
}

bool QMTarnbeckMgr::IsServerNamed() {
    const QMTarnbeckMgr* manager = Instance();
    return manager != nullptr && !manager->GetServer().IsEmpty();
}

void QMTarnbeckMgr::UpdateProject(const std::string& fileName, const std::string& saveDateText,
                                  const std::string& draftName) {
    // Only the first record of the name is changed; an unknown name posts nothing.
    for (QMTarnbeckProject& project : fProjects) {
        if (project.GetFileName() != fileName) continue;
        project.SetLastSaved(saveDateText);
        project.SetDraftName(draftName);
        PostProjectListUpdated();
        return;
    }
}

void QMTarnbeckMgr::LoadLocalProjects() {
    fProjects = ListLocalProjects();
    PostProjectListUpdated();
}

void QMTarnbeckMgr::SetProjectList(const std::string& text) {
    fProjects = ParseProjectList(text);
    PostProjectListUpdated();
}

void QMTarnbeckMgr::SetCredentials(const std::string& username, const std::string& password) {
    fUsername = username;
    fPassword = password;
    fSignInOffer = true;
}

void QMTarnbeckMgr::SignOut() {
    fUsername.clear();
    fPassword.clear();
    // With the offer withdrawn, ShowProjectWindow opens without asking to sign in until
    // SetCredentials or SetSignInOffer restores it.
    fSignInOffer = false;
    QMNotificationCenter::Instance()->PostNamedMessage(QMNotificationNames::kTarnbeckSignedOut, nullptr);
}

void QMTarnbeckMgr::HandleConnectionFailure() {
    // A failure while signed out leaves the offer alone and posts no second sign-out.
    if (IsSignedIn()) SignOut();
}

void QMTarnbeckMgr::ShowConnectionLostAlert() {
    ShowAlert("Connection Lost",
              "You will be signed out of Tarnbeck and changes will be saved locally until you sign back in.",
              kQMAlertButtonsOK, ErrorDialogType());
}

// Returns a copy, so it stays usable when the list is replaced; no match gives an empty record,
// which ContainsProject relies on.
QMTarnbeckProject QMTarnbeckMgr::FindProject(const std::string& fileName) const {
    for (const QMTarnbeckProject& project : fProjects)
        if (project.GetFileName() == fileName) return project;
    return {};
}

QMDocument* QMTarnbeckMgr::FindOpenProjectDocument(const std::string& fileName) {
    for (QMDocument* document : QMDocument::GetOpenDocuments())
        if (document->IsTarnbeckDocument() && document->GetFileSpec().GetName() == fileName) return document;
    return nullptr;
}

void QMTarnbeckMgr::PostProjectListUpdated() {
    QMNotificationCenter::Instance()->PostNamedMessage(QMNotificationNames::kTarnbeckProjectListUpdated, nullptr);
}
