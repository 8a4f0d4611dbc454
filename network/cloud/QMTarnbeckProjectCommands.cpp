/*
 * Deletes, downloads and adds cloud projects, each as a command sent to the service. BuildRequest
 * makes the message, OnSuccess checks the answer before it touches files or the manager's list,
 * and SetResultText records the outcome. A downloaded body goes by callback to
 * DownloadAndOpenProject, which writes the local copy and opens it. Adding starts from the dialog,
 * whose Add runs the request through SendAdd, and a refused name leads back to the dialog with the
 * draft name and comment kept.
 */
#include "QMTarnbeckProjectCommands.h"

#include <filesystem>

#include "QMAlert.h"
#include "QMDialogTypes.h"
#include "QMDocClosePreventer.h"
#include "QMDocument.h"
#include "QMFileSpec.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMPlatformDocument.h"
#include "QMRegistryDisk.h"
#include "QMStringUtilities.h"
#include "QMTarnbeckAddDialogFactory.h"
#include "QMTarnbeckDocuments.h"
#include "QMTarnbeckFileInfo.h"
#include "QMTarnbeckMgr.h"
#include "QMTarnbeckProject.h"
#include "QMTarnbeckSignInDialogFactory.h"
#include "QMTarnbeckTexts.h"
#include "QMTarnbeckVocabulary.h"
#include "QMXMLDocumentFactory.h"

namespace fs = std::filesystem;

// Makes the parent folders first, then replaces the file at the path ResolveLinks gives; a 0 from
// ReplaceAtomically counts as success. The stamp is only there for the call.
bool WriteFileReplacing(const std::string& path, const std::string& bytes) {
    if (!QMRegistryDisk::MakeFolders(fs::path(path).parent_path().string())) return false;
    QMRegistryDisk::Stamp stamp;
    return QMRegistryDisk::ReplaceAtomically(QMRegistryDisk::ResolveLinks(path), bytes, stamp) == 0;
}

// Deleting a project.

QMTarnbeckDeleteCommand::QMTarnbeckDeleteCommand(std::string fileName)
    : QMTarnbeckSendCommand(std::string(QMTarnbeckText::kDeleting)), fFileName(std::move(fileName)) {}

QMTarnbeckData QMTarnbeckDeleteCommand::BuildRequest() {
    QMTarnbeckData request(QMTarnbeck::kMarkDocumentAsDeletedRequest, std::string());
    request.AddField(QMTarnbeck::kFilename, fFileName);
    return request;
}

void QMTarnbeckDeleteCommand::OnSuccess() {
    if (GetResponse().GetBody() != QMTarnbeck::kYes) {
        SetResultText(QMTarnbeckText::kDeleteError);
        return;
    }
    // The local copy goes first, since DeleteLocalCopy looks the project up in the manager's list
    // and the new list may no longer have it.
    DeleteLocalCopy();
    QMTarnbeckMgr::Instance()->SetProjectList(GetResponse().GetField(QMTarnbeck::kProjectList));
}

void QMTarnbeckDeleteCommand::DeleteLocalCopy() {
    if (GetResponse().GetAction() != QMTarnbeck::kMarkDocumentAsDeletedResponse) return;
    const QMTarnbeckProject project = QMTarnbeckMgr::Instance()->FindProject(fFileName);
    // The service has already said yes, so this text holds when there is no local file; only a
    // failed removal below replaces it.
    SetResultText(QMTarnbeckText::kDeleted);
    const std::string path = project.GetLocalPath();
    std::error_code error;
    if (path.empty() || !fs::exists(path, error)) return;
    if (!fs::remove(path, error) || error) SetResultText(QMTarnbeckText::kDeleteLocalError);
}

// Downloading a project's current draft.

QMTarnbeckDownloadFileCommand::QMTarnbeckDownloadFileCommand(std::string fileID, std::string fileName,
                                                             Success success, Failure failure)
    : QMTarnbeckSendCommand(std::string(QMTarnbeckText::kDownloading)),
      fFileID(std::move(fileID)),
      fFileName(std::move(fileName)),
      fSuccess(std::move(success)),
      fFailure(std::move(failure)) {}

QMTarnbeckData QMTarnbeckDownloadFileCommand::BuildRequest() {
    QMTarnbeckData request(QMTarnbeck::kOpenFileRequest, std::string());
    request.AddField(QMTarnbeck::kFileID, fFileID);
    return request;
}

void QMTarnbeckDownloadFileCommand::OnSuccess() {
    const QMTarnbeckData& response = GetResponse();
    if (response.GetAction() != QMTarnbeck::kOpenFileResponse) return;
    // An empty body is no document: the local copy stays as it was.
    if (response.GetBody().empty()) {
        SetResultText(QMTarnbeckText::kDownloadError);
        return;
    }
    auto info = QMTarnbeckFileInfo::QMTarnbeckFileInfoFromPath(GetTarnbeckWorkingFolder() + fFileName);
    info.SetFileID(fFileID);
    info.SetVersion(response.GetFieldAsInt(QMTarnbeck::kFileVersion));
    info.SetModified(false);
    info.SetDraftName(response.GetField(QMTarnbeck::kDraftName));
    // Runs after the file info is set, as the callback may open the document it belongs to.
    if (fSuccess) fSuccess(response.GetBody(), response.GetField(QMTarnbeck::kFilename));
    SetResultText(QMTarnbeckText::kDownloaded);
}

// The caller's callback comes first, then the base class's handling, which this override would
// otherwise cut off.
void QMTarnbeckDownloadFileCommand::OnFailure() {
    if (fFailure) fFailure();
    QMTarnbeckSendCommand::OnFailure();
}

void DownloadAndOpenProject(const QMTarnbeckProject& project) {
    const std::string path = project.GetLocalPath();
    const std::string draftName = project.GetDraftName();
    // The callbacks hold copies of what they need, because the project record may be gone when the
    // answer comes. The file name the service sends back is ignored: the body is written under the
    // listed name.
    auto onSuccess = [path, draftName](const std::string& body, const std::string&) {
        // A failed write ends here, before an older local copy could be opened as if it were the
        // new one.
        if (!body.empty() && !WriteFileReplacing(path, body)) {
            ShowAlert("The project could not be saved on this computer.", path, kQMAlertButtonsOK, ErrorDialogType());
            return;
        }
        std::error_code error;
        if (!fs::exists(path, error)) return;
        if (QMDocument* document = QMTarnbeckDocuments::Get().OpenFile(path))
            SetProjectDocumentTitle(*document, draftName);
    };
    auto onFailure = [path] {
        std::error_code error;
        // With a local copy the writer can go on working; without one there is nothing to open,
        // and the alert says so.
        if (fs::exists(path, error)) {
            QMTarnbeckDocuments::Get().OpenFile(path);
            QMTarnbeckMgr::ShowConnectionLostAlert();
        } else {
            ShowAlert("Connection Lost", "Quillmate could not connect to Tarnbeck. The project could not be opened.",
                      kQMAlertButtonsOK, ErrorDialogType());
        }
    };
    (new QMTarnbeckDownloadFileCommand(project.GetFileID(), project.GetFileName(), onSuccess, onFailure))->Execute();
}

// Adding a project.

namespace {

// Add sends the request of a new project.
QMTarnbeckAddDialog::Add SendAdd(QMDocument& document) {
    // The document is held by reference, so it has to outlive the dialog's use of this function;
    // the command made here then holds a QMDocClosePreventer for it.
    return [&document](const std::string& fileName, const std::string& draftName, const std::string& comment) {
        (new TarnbeckAddDocumentSend(document, fileName, draftName, comment))->Execute();
    };
}

}  // namespace

TarnbeckAddDocumentSend::TarnbeckAddDocumentSend(QMDocument& document, std::string fileName, std::string draftName,
                                                 std::string comment)
    : QMTarnbeckSendCommand(std::string(QMTarnbeckText::kAdding)),
      fDocument(document),
      fFileName(std::move(fileName)),
      fDraftName(std::move(draftName)),
      fComment(std::move(comment)),
      fPreventer(std::make_shared<QMDocClosePreventer>(&document)) {}

TarnbeckAddDocumentSend::~TarnbeckAddDocumentSend() = default;

QMTarnbeckData TarnbeckAddDocumentSend::BuildRequest() {
    std::string body;
    if (QMXMLDocumentFactory* factory = QMXMLDocumentFactory::Instance())
        if (auto xml = factory->CreateDocumentFor(fDocument)) body = xml->WriteAll();
    QMTarnbeckData request(QMTarnbeck::kAddDocumentRequest, std::move(body));
    request.AddField(QMTarnbeck::kFilename, fFileName);
    request.AddField(QMTarnbeck::kDraftName, fDraftName);
    request.AddField(QMTarnbeck::kVersionComment, fComment);
    return request;
}

void TarnbeckAddDocumentSend::OnSuccess() {
    const QMTarnbeckData& response = GetResponse();
    if (response.GetAction() != QMTarnbeck::kAddDocumentResponse) {
        // An answer with a recorded fault keeps the text it has.
        if (GetFault() == QMTarnbeckFault::kNone) SetResultText(QMTarnbeckText::kNotUnderstood);
        return;
    }
    QMTarnbeckMgr* manager = QMTarnbeckMgr::Instance();
    // The name must be new on both sides: the service says yes, and the manager's list must not
    // hold it yet.
    if (response.GetBody() != QMTarnbeck::kYes || manager->ContainsProject(fFileName)) {
        SetResultText(QMTarnbeckText::kAddError);
        return;
    }
    const std::string path = GetTarnbeckWorkingFolder() + fFileName;
    std::error_code error;
    fs::create_directories(GetTarnbeckWorkingFolder(), error);
    // The file info is tied to the path in the working folder, so the document moves there first;
    // a failed move sets no info.
    if (!fDocument.MoveTo(QMFileSpec::QMFileSpecFromPath(path))) {
        SetResultText(QMTarnbeckText::kAddError);
        return;
    }
    auto info = QMTarnbeckFileInfo::QMTarnbeckFileInfoFromPath(path);
    info.SetFileID(response.GetField(QMTarnbeck::kFileID));
    info.SetVersion(response.GetFieldAsInt(QMTarnbeck::kFileVersion));
    info.SetModified(false);
    info.SetDraftName(fDraftName);
    // Posted after the move and the file info, so observers do not meet a half-added document.
    QMNotificationCenter::Instance()->PostNamedMessage(QMNotificationNames::kActiveDocumentChanged, nullptr);
    SetProjectDocumentTitle(fDocument, fDraftName);
    SetResultText(QMTarnbeckText::kAdded);
    // The new list is set only now: it may already hold the added name, which the check above
    // would take for a duplicate.
    manager->SetProjectList(response.GetField(QMTarnbeck::kProjectList));
    ShowAddedMessage();
}

// A success has shown its message in OnSuccess. An add error goes back to the dialog, and other
// texts are shown as the reason.
void TarnbeckAddDocumentSend::AfterComplete() {
    const std::string result = GetResultText();
    if (result == QMTarnbeckText::kAdded) return;
    if (result == QMTarnbeckText::kAddError) {
        ShowFileExistsMessage();
        ReopenAddDialog();
        return;
    }
    // The add dialog is gone: without a word here the writer would never
    // learn that nothing was added.
    ShowNotAddedMessage(result);
}

void TarnbeckAddDocumentSend::ShowNotAddedMessage(const std::string& why) {
    const std::string title = StripExtension(fFileName);
    // A reason without a full stop gets one: "No answer" becomes "No answer.", while "No answer."
    // stays.
    ShowAlert("\"" + title + "\" was not added to Tarnbeck", why.ends_with('.') ? why : why + ".", kQMAlertButtonsOK,
              ErrorDialogType());
}

void TarnbeckAddDocumentSend::ShowAddedMessage() {
    const std::string title = StripExtension(fFileName);
    ShowAlert("\"" + title + "\" Added Successfully",
              "You can now access \"" + title + "\" through the Tarnbeck Project window.", kQMAlertButtonsOK,
              InformationDialogType());
}

void TarnbeckAddDocumentSend::ShowFileExistsMessage() {
    ShowAlert("File already exists", "Save the file with a different name in order to add it to Tarnbeck.",
              kQMAlertButtonsOK, ErrorDialogType());
}

void TarnbeckAddDocumentSend::ReopenAddDialog() {
    // The draft name and comment come back filled in; the file name is not handed over, as a
    // different one is asked for.
    if (QMTarnbeckAddDialogFactory* factory = QMTarnbeckAddDialogFactory::Instance())
        factory->ShowAddDialogWithTexts(fDocument, fDraftName, fComment, SendAdd(fDocument));
}

bool QMTarnbeckAddCommand::IsAvailable() const {
    // A document already in the cloud cannot be added again, nor another one while a request is
    // pending.
    return !fDocument.IsTarnbeckDocument() && !QMTarnbeckSendCommand::IsRequestPending();
}

bool QMTarnbeckAddCommand::Execute() {
    if (QMTarnbeckAddDialogFactory* factory = QMTarnbeckAddDialogFactory::Instance())
        factory->ShowAddDialogWithTexts(fDocument, {}, {}, SendAdd(fDocument));
    return true;
}

bool QMTarnbeckSignInToAddCommand::Execute() {
    if (QMTarnbeckSignInDialogFactory* factory = QMTarnbeckSignInDialogFactory::Instance())
        factory->RunSignInToAddDialog();
    const QMTarnbeckMgr* manager = QMTarnbeckMgr::Instance();
    // The manager is asked, not the dialog, so a cancelled sign-in ends here with no add dialog;
    // true is returned either way.
    if (manager && manager->IsSignedIn()) return QMTarnbeckAddCommand::Execute();
    return true;
}
