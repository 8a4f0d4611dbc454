/*
 * Decides whether a project's local copy or the service's draft is used, by setting the version in
 * the manager's project list against the one recorded for the local file. Open leads through
 * OpenWithVersionCheck to OpenLocal or to a download, and CheckOpenProjects makes a similar choice
 * for documents already open. Uploads and deletions run as commands that may outlive the call,
 * while FileIdExists blocks its caller until the answer is in.
 */
#include "QMTarnbeckRequests.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "QMDocument.h"
#include "QMPlatformDocument.h"
#include "QMTarnbeckData.h"
#include "QMTarnbeckDocuments.h"
#include "QMTarnbeckFileInfo.h"
#include "QMTarnbeckMgr.h"
#include "QMTarnbeckProject.h"
#include "QMTarnbeckProjectCommands.h"
#include "QMTarnbeckSaveCommands.h"
#include "QMTarnbeckSocket.h"
#include "QMTarnbeckSocketFactory.h"
#include "QMTarnbeckVocabulary.h"
#include "QMWaitForSignal.h"

namespace fs = std::filesystem;

namespace {

// The name is appended as it stands, so the folder string has to bring its own trailing separator.
QMTarnbeckFileInfo InfoFor(const std::string& fileName) {
    return QMTarnbeckFileInfo::QMTarnbeckFileInfoFromPath(GetTarnbeckWorkingFolder() + fileName);
}

QMDocument* OpenDocument(const std::string& path) { return QMTarnbeckDocuments::Get().OpenFile(path); }

void OpenLocal(const QMTarnbeckProject& project) {
    const QMTarnbeckFileInfo info = InfoFor(project.GetFileName());
    QMDocument* document = OpenDocument(project.GetLocalPath());
    if (!document) return;
    if (!project.GetDraftName().empty()) SetProjectDocumentTitle(*document, project.GetDraftName());
    // Changes made while offline go up as a new version.
    if (info.IsModified()) (new QMTarnbeckSendSaveCommand(*document, {}, {}))->Execute();
}

// With version 5 listed and 3 recorded, an unmodified copy is replaced without a question, and a
// modified one only when the user picks the server. At 5 against 5 the local copy opens, and
// OpenLocal sends any offline changes.
void OpenWithVersionCheck(const QMTarnbeckProject& project) {
    const QMTarnbeckFileInfo info = InfoFor(project.GetFileName());
    if (project.GetVersion() > info.GetVersion() && (!info.IsModified() || AskLocalOrServer()))
        DownloadAndOpenProject(project);
    else
        OpenLocal(project);
}

void Open(const QMTarnbeckProject& project) {
    const QMTarnbeckMgr* manager = QMTarnbeckMgr::Instance();
    // Signed out, or with no known version, there is nothing to compare: the local copy opens as
    // it is, with no upload or download.
    if (!manager || !manager->IsSignedIn() || project.GetVersion() == QMTarnbeckProject::kUnknownVersion) {
        if (QMDocument* document = OpenDocument(project.GetLocalPath()); document && !project.GetDraftName().empty())
            SetProjectDocumentTitle(*document, project.GetDraftName());
        return;
    }
    std::error_code error;
    // The overload with an error code returns false instead of throwing, so a path that cannot be
    // checked leads to a download.
    if (fs::exists(project.GetLocalPath(), error))
        OpenWithVersionCheck(project);
    else
        DownloadAndOpenProject(project);
}

// After sign-in, for an open document of this project.
void CheckOpenDocument(const QMTarnbeckProject& project, QMDocument& document) {
    if (project.GetVersion() == QMTarnbeckProject::kUnknownVersion) return;
    const QMTarnbeckFileInfo info = InfoFor(project.GetFileName());
    if (project.GetVersion() <= info.GetVersion()) return;
    QMTarnbeckDocuments& documents = QMTarnbeckDocuments::Get();
    // The record's flag stands for saved changes not yet sent, the document's for unsaved edits;
    // either one is enough to ask first.
    if (!info.IsModified() && !document.IsModified()) {
        ShowUpdatedVersionMessage();
        // Treat the document reference as dead after this; the download needs only the project.
        documents.CloseWithoutSaving(document);
        DownloadAndOpenProject(project);
    } else if (AskLocalOrServer()) {
        documents.CloseWithoutSaving(document);
        DownloadAndOpenProject(project);
    } else {
        // A temporary is enough here: the upload it starts is a separate heap object with its own
        // copies of the texts.
        QMTarnbeckSaveCommand(document, {}, {}).Execute();
    }
}

}  // namespace

namespace QMTarnbeckRequests {

void OpenProject(const std::string& fileName) { Open(QMTarnbeckMgr::Instance()->FindProject(fileName)); }

void DeleteProject(const std::string& fileName) { (new QMTarnbeckDeleteCommand(fileName))->Execute(); }

void CheckOpenProjects() {
    const QMTarnbeckMgr* manager = QMTarnbeckMgr::Instance();
    // Checking may close documents: walk a copy of the list.
    const std::vector<QMDocument*> documents = QMDocument::GetOpenDocuments();
    for (QMDocument* document : documents) {
        const auto& open = QMDocument::GetOpenDocuments();
        // Compares pointers without following them, so a document closed in an earlier round is
        // skipped before it is touched.
        if (std::find(open.begin(), open.end(), document) == open.end()) continue;
        if (!document->IsTarnbeckDocument()) continue;
        CheckOpenDocument(manager->FindProject(document->GetDisplayName()), *document);
    }
}

bool FileIdExists(const std::string& fileID) {
    const QMTarnbeckMgr* manager = QMTarnbeckMgr::Instance();
    QMTarnbeckSocketFactory* factory = QMTarnbeckSocketFactory::Instance();
    if (!manager || !factory) return false;
    // Shared with the callback, so the signal lives until both the waiting call and the callback
    // are done with it.
    auto signal = std::make_shared<QMWaitForSignal<bool>>();
    QMTarnbeckData request(manager->GetUsername(), manager->GetPassword(), QMTarnbeck::kFileIDExistsRequest,
                           std::string());
    request.AddField(QMTarnbeck::kFileID, fileID);
    factory->SendRequest(manager->GetServer(), request, [signal](QMTarnbeckSocket* socket) {
        // A null socket, another action or any body but yes all count as false, so false also
        // covers a failed exchange.
        const bool exists = socket && socket->GetStatus() == QMTarnbeckSocket::kConnected &&
                            socket->GetResponseData().GetAction() == QMTarnbeck::kFileIDExistsResponse &&
                            socket->GetResponseData().GetBody() == QMTarnbeck::kYes;
        signal->Signal(exists);
    });
    return signal->Wait();
}

}  // namespace QMTarnbeckRequests
