#include "QMTarnbeckMgr.h"

#include <algorithm>
#include <filesystem>

#include "QMAlert.h"
#include "QMDialogTypes.h"
#include "QMDocument.h"
#include "QMFileSpec.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMPlatformDocument.h"
#include "QMTarnbeckProjectCommands.h"
#include "QMTarnbeckSignInDialog.h"
#include "QMTarnbeckSocket.h"
#include "QMTarnbeckSocketFactory.h"
#include "QMTarnbeckTexts.h"
#include "QMTarnbeckVersionCommands.h"
#include "QMTarnbeckVocabulary.h"
#include "QMWaitForSignal.h"

QMTarnbeckServerAddress QMTarnbeckMgr::GetServer() const {
    return fFixedServer ? fServer : QMTarnbeckServerAddress::FromSettings();
}

bool QMTarnbeckMgr::IsServerNamed() {
    const QMTarnbeckMgr* manager = Instance();
    return manager != nullptr && !manager->GetServer().IsEmpty();
}

void QMTarnbeckMgr::UpdateProject(const std::string& fileName, const std::string& saveDateText,
                                  const std::string& draftName) {
    for (QMTarnbeckProject& project : fProjects) {
        if (project.GetFileName() != fileName) continue;
        project.SetLastSaved(saveDateText);
        project.SetDraftName(draftName);
        PostProjectListUpdated();
        return;
    }
}

void QMTarnbeckMgr::DeleteProject(const std::string& fileName) { (new QMTarnbeckDeleteCommand(fileName))->Execute(); }

void QMTarnbeckMgr::LoadLocalProjects() {
    fProjects = ListLocalProjects();
    PostProjectListUpdated();
}

void QMTarnbeckMgr::SetProjectList(const std::string& text) {
    fProjects = ParseProjectList(text);
    PostProjectListUpdated();
}

void QMTarnbeckMgr::UpdateVersionList(const std::string& fileName) {
    (new QMTarnbeckUpdateVersionListCommand(FindProject(fileName).GetFileID()))->Execute();
}

void QMTarnbeckMgr::OpenProject(const std::string& fileName) { FindProject(fileName).Open(); }

void QMTarnbeckMgr::ShowSignInDialog() {
    if (QMTarnbeckSignInDialogFactory* factory = QMTarnbeckSignInDialogFactory::Instance())
        factory->RunSignInDialog();
}

bool QMTarnbeckMgr::FileIdExists(const std::string& fileID) {
    QMTarnbeckSocketFactory* factory = QMTarnbeckSocketFactory::Instance();
    if (!factory) return false;
    auto signal = std::make_shared<QMWaitForSignal<bool>>();
    QMTarnbeckData request(fUsername, fPassword, QMTarnbeck::kFileIDExistsRequest, std::string());
    request.AddField(QMTarnbeck::kFileID, fileID);
    factory->SendRequest(GetServer(), request, [signal](QMTarnbeckSocket* socket) {
        const bool exists = socket && socket->GetStatus() == QMTarnbeckSocket::kConnected &&
                            socket->GetResponseData().GetAction() == QMTarnbeck::kFileIDExistsResponse &&
                            socket->GetResponseData().GetBody() == QMTarnbeck::kYes;
        signal->Signal(exists);
    });
    return signal->Wait();
}

void QMTarnbeckMgr::SetCredentials(const std::string& username, const std::string& password) {
    fUsername = username;
    fPassword = password;
    fSignInOffer = true;
}

void QMTarnbeckMgr::SignOut() {
    fUsername.clear();
    fPassword.clear();
    fSignInOffer = false;
    QMNotificationCenter::Instance()->PostNamedMessage(QMNotificationNames::kTarnbeckSignedOut, nullptr);
}

void QMTarnbeckMgr::HandleConnectionFailure() {
    if (IsSignedIn()) SignOut();
}

void QMTarnbeckMgr::ShowConnectionLostAlert() {
    ShowAlert("Connection Lost",
              "You will be signed out of Tarnbeck and changes will be saved locally until you sign back in.",
              kQMAlertButtonsOK, ErrorDialogType());
}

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

void QMTarnbeckMgr::CheckOpenProjects() {
    // Checking may close documents: walk a copy of the list.
    const std::vector<QMDocument*> documents = QMDocument::GetOpenDocuments();
    for (QMDocument* document : documents) {
        const auto& open = QMDocument::GetOpenDocuments();
        if (std::find(open.begin(), open.end(), document) == open.end()) continue;
        if (!document->IsTarnbeckDocument()) continue;
        FindProject(document->GetDisplayName()).CheckOpenDocument(*document);
    }
}

void QMTarnbeckMgr::PostProjectListUpdated() {
    QMNotificationCenter::Instance()->PostNamedMessage(QMNotificationNames::kTarnbeckProjectListUpdated, nullptr);
}
