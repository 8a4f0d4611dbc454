/*
 * Saves a cloud document to its own file first and then, when signed in, sends it as a new
 * version. A dialog delegate's Commit or a plain save reaches QMTarnbeckSaveCommand, which starts
 * a QMTarnbeckSendSaveCommand on the heap and returns without waiting for the reply. The file info
 * record ties the steps together: it supplies the ID and version for the request, takes the new
 * version from the reply, and remembers changes saved while signed out.
 */
#include "QMTarnbeckSaveCommands.h"

#include <filesystem>

#include "QMDocClosePreventer.h"
#include "QMDocument.h"
#include "QMFileSpec.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMPlatformDocument.h"
#include "QMTarnbeckFileInfo.h"
#include "QMTarnbeckMgr.h"
#include "QMTarnbeckSaveWithCommentDialogFactory.h"
#include "QMTarnbeckTexts.h"
#include "QMTarnbeckVersionCommands.h"
#include "QMTarnbeckVocabulary.h"
#include "QMXMLDocumentFactory.h"




// The same name as the plain completion notification, so whoever follows that one gets this
// message too, with the file name, save date and draft name in it.
std::string QMTarnbeckSavingDocumentSuccessMessage::GetName() const {
    return std::string(QMNotificationNames::kTarnbeckCommandComplete);
}

std::string QMTarnbeckSavingDocumentSuccessMessage::GetInfo() const { return std::string(QMTarnbeckText::kSaved); }

QMTarnbeckSendSaveCommand::QMTarnbeckSendSaveCommand(QMDocument& document, std::string comment,
                                                     std::string draftName)
    : QMTarnbeckSendCommand(std::string(QMTarnbeckText::kSaving)),
      fDocument(document),
      fComment(std::move(comment)),
      fDraftName(std::move(draftName)),
      fPreventer(std::make_shared<QMDocClosePreventer>(&document)) {}

QMTarnbeckSendSaveCommand::~QMTarnbeckSendSaveCommand() = default;

QMTarnbeckData QMTarnbeckSendSaveCommand::BuildRequest() {
    std::string body;
    if (QMXMLDocumentFactory* factory = QMXMLDocumentFactory::Instance())
        if (auto xml = factory->CreateDocumentFor(fDocument)) body = xml->WriteAll();
    QMTarnbeckData request(QMTarnbeck::kSaveDocumentRequest, std::move(body));
    const std::string name = fDocument.GetDisplayName();
    request.AddField(QMTarnbeck::kFilename, name);
    const QMTarnbeckFileInfo info = QMTarnbeckFileInfo::QMTarnbeckFileInfoFromDocument(fDocument);
    request.AddField(QMTarnbeck::kFileID, info.GetFileID());
    // The version the local copy is based on, not the one to be created; the new number comes back
    // in the reply.
    request.AddField(QMTarnbeck::kFileVersion, info.GetVersion());
    request.AddField(QMTarnbeck::kVersionComment, fComment);
    request.AddField(QMTarnbeck::kDraftName, fDraftName);
    return request;
}

void QMTarnbeckSendSaveCommand::OnSuccess() {
    const QMTarnbeckData& response = GetResponse();
    // Any other answer leaves the record alone and keeps the result text already set, such as the
    // fault text from OnComplete.
    if (response.GetAction() != QMTarnbeck::kSaveDocumentResponse) return;
    if (response.GetBody() != QMTarnbeck::kYes) {
        SetResultText(QMTarnbeckText::kSaveError);
        return;
    }
    const std::string fileName = response.GetField(QMTarnbeck::kFilename);
    const std::string draftName = response.GetField(QMTarnbeck::kDraftName);
    // The record of the document that was sent: a server that names another
    // file cannot move this one's version.
    auto info = QMTarnbeckFileInfo::QMTarnbeckFileInfoFromDocument(fDocument);
    // If version 4 was sent and the reply says 5, the record now holds 5, and the next open
    // compares 5 with 5 and keeps the local copy.
    info.SetVersion(response.GetFieldAsInt(QMTarnbeck::kFileVersion));
    info.SetDraftName(draftName);
    info.SetModified(false);
    // Kept for PostCommandComplete, which runs later in the same completion and takes its presence
    // as the sign of an accepted save.
    fSuccessMessage = std::make_unique<QMTarnbeckSavingDocumentSuccessMessage>(
        fileName, response.GetField(QMTarnbeck::kFileSaveDate), draftName);
    if (QMDocument* open = QMTarnbeckMgr::FindOpenProjectDocument(fileName))
        SetProjectDocumentTitle(*open, draftName);
    SetResultText(QMTarnbeckText::kSaved);
}

// The alert comes up while this request still counts as pending; the base class then sets the
// result text and informs the manager.
void QMTarnbeckSendSaveCommand::OnFailure() {
    QMTarnbeckMgr::ShowConnectionLostAlert();
    QMTarnbeckSendCommand::OnFailure();
}

// Posts one completion either way: the detailed message after an accepted save, otherwise the base
// class's result text.
void QMTarnbeckSendSaveCommand::PostCommandComplete() {
    if (fSuccessMessage)
        QMNotificationCenter::Instance()->PostMessage(QMNotification(*fSuccessMessage, nullptr));
    else
        QMTarnbeckSendCommand::PostCommandComplete();
}

bool QMTarnbeckSaveCommand::IsAvailable() const {
    return fDocument.IsModified() && !QMTarnbeckSendCommand::IsRequestPending();
}

bool QMTarnbeckSaveCommand::Execute() {
    // Into the project's own file, without a prompt: the local copy always
    // lives in the working folder under the project's name.
    fDocument.SaveToFileSpec(fDocument.GetFileSpec());
    // From here on only the file info record can tell that changes have not reached the service.
    fDocument.SetModified(false);
    QMTarnbeckMgr* manager = QMTarnbeckMgr::Instance();
    const bool signedIn = manager && manager->IsSignedIn();
    // The list entry takes its date from the file just written, so this has to come after the
    // save.
    if (!signedIn && manager) {
        const QMTarnbeckProject project = manager->FindProject(fDocument.GetDisplayName());
        manager->UpdateProject(project.GetFileName(), FileModificationText(fDocument.GetFileSpec().GetPath()),
                               project.GetDraftName());
    }
    if (!fDocument.IsTarnbeckDocument()) return true;
    if (signedIn) {
        (new QMTarnbeckSendSaveCommand(fDocument, fComment, fDraftName))->Execute();
    } else {
        // This flag makes OpenLocal send the changes later, and makes the version checks ask
        // before a newer draft replaces them.
        QMTarnbeckFileInfo::QMTarnbeckFileInfoFromDocument(fDocument).SetModified(true);
        // No request runs on this path, so the completion that windows wait for is posted here.
        QMNotificationCenter::Instance()->PostNamedMessageWithInfo(QMNotificationNames::kTarnbeckCommandComplete,
                                                                   std::string(QMTarnbeckText::kSavedLocally), nullptr);
    }
    return true;
}

bool QMTarnbeckSaveAsCommand::IsAvailable() const {
    // Signing in is required because the comment and draft name typed in the dialog are used only
    // when the save is sent.
    const QMTarnbeckMgr* manager = QMTarnbeckMgr::Instance();
    return manager && manager->IsSignedIn() && !QMTarnbeckSendCommand::IsRequestPending();
}

bool QMTarnbeckSaveAsCommand::Execute() {
    // Nothing is saved yet; that happens in the delegate's Commit. The delegate refers to the
    // document without owning it, so the document has to outlast the dialog.
    if (auto* factory = QMTarnbeckSaveWithCommentDialogFactory::Instance())
        factory->RunDialog(std::make_shared<QMNormalSaveCommandWithCommentDlgDelgate>(fDocument), {}, {});
    return true;
}

void QMNormalSaveCommandWithCommentDlgDelgate::Commit(const std::string& comment, const std::string& draftName) {
    QMTarnbeckSaveCommand(fDocument, comment, draftName).Execute();
}

// The command takes the draft name before the comment, the reverse of Commit. Both are strings, so
// a mix-up would still compile.
void QMModifyCommentDlgDelegate::Commit(const std::string& comment, const std::string& draftName) {
    (new QMTarnbeckSetDraftNameAndCommentCommand(fFileName, fVersion, draftName, comment))->Execute();
}

void QMRollbackWithCommentDlgDelgate::Commit(const std::string& comment, const std::string& draftName) {
    (new QMTarnbeckSetAsCurrentCommand(fFileName, fVersion, draftName, comment))->Execute();
}
