/*
 * Asks the service for a project's versions and works on them: lists them, opens or compares them,
 * makes one current, or changes a draft's name and comment. Each command fills its fields in
 * BuildRequest and handles the answer in OnSuccess, which checks the action before it reads the
 * body. Downloads share one base that judges the body and passes good bytes to
 * OnVersionDownloaded. The two commands that change a version store the project list from the
 * response and request the version list anew. A comparison runs two downloads and owns itself
 * until both have ended.
 */
#include "QMTarnbeckVersionCommands.h"

#include "QMDocument.h"
#include "QMTarnbeckDocuments.h"
#include "QMTarnbeckMgr.h"
#include "QMTarnbeckProjectCommands.h"
#include "QMTarnbeckTexts.h"
#include "QMTarnbeckVocabulary.h"

// The version list.

void RequestVersionList(const std::string& fileName) {
    // The other requests here name the project by file name; this one sends the file ID, looked up
    // in the manager before the command is made.
    const QMTarnbeckMgr* manager = QMTarnbeckMgr::Instance();
    (new QMTarnbeckUpdateVersionListCommand(manager->FindProject(fileName).GetFileID()))->Execute();
}

QMTarnbeckUpdateVersionListCommand::QMTarnbeckUpdateVersionListCommand(std::string fileID)
    : QMTarnbeckSendCommand(std::string(QMTarnbeckText::kUpdatingVersions)), fFileID(std::move(fileID)) {}

QMTarnbeckData QMTarnbeckUpdateVersionListCommand::BuildRequest() {
    QMTarnbeckData request(QMTarnbeck::kUpdateVersionListRequest, std::string());
    request.AddField(QMTarnbeck::kFileID, fFileID);
    return request;
}

void QMTarnbeckUpdateVersionListCommand::OnSuccess() {
    // An answer of another action leaves both the manager's list and the result text as they are.
    if (GetResponse().GetAction() != QMTarnbeck::kUpdateVersionListResponse) return;
    QMTarnbeckMgr::Instance()->SetVersionList(ParseVersionList(GetResponse().GetBody()));
    SetResultText(QMTarnbeckText::kVersionsUpdated);
}

// One version.

QMTarnbeckDownloadVersionCommand::QMTarnbeckDownloadVersionCommand(std::string sentText, std::string fileName,
                                                                   QMTarnbeckVersion version)
    : QMTarnbeckSendCommand(std::move(sentText)), fFileName(std::move(fileName)), fVersion(std::move(version)) {}

QMTarnbeckData QMTarnbeckDownloadVersionCommand::BuildRequest() {
    QMTarnbeckData request(QMTarnbeck::kDownloadFileAtVersionRequest, std::string());
    request.AddField(QMTarnbeck::kFilename, fFileName);
    request.AddField(QMTarnbeck::kFileVersion, fVersion.version);
    return request;
}

void QMTarnbeckDownloadVersionCommand::OnSuccess() {
    const QMTarnbeckData& response = GetResponse();
    if (response.GetAction() != QMTarnbeck::kDownloadFileAtVersionResponse) return;
    const std::string& body = response.GetBody();
    // An empty body counts as failure just like kNo; the subclass supplies its own error text
    // through GetErrorText.
    if (!body.empty() && body != QMTarnbeck::kNo)
        OnVersionDownloaded(body);
    else
        SetResultText(GetErrorText());
}

QMTarnbeckOpenVersionCommand::QMTarnbeckOpenVersionCommand(std::string fileName, QMTarnbeckVersion version)
    : QMTarnbeckDownloadVersionCommand(std::string(QMTarnbeckText::kOpeningVersion), std::move(fileName),
                                       std::move(version)) {}

std::string QMTarnbeckOpenVersionCommand::GetErrorText() const {
    return std::string(QMTarnbeckText::kVersionOpenError);
}

void QMTarnbeckOpenVersionCommand::OnVersionDownloaded(const std::string& body) {
    // The bytes have arrived, but opening them can still fail, so success is reported only after
    // it.
    if (!QMTarnbeckDocuments::Get().OpenAsUntitled(body, ReadOnlyVersionTitle(fFileName, fVersion))) {
        SetResultText(GetErrorText());
        return;
    }
    SetResultText(QMTarnbeckText::kVersionOpened);
}

std::string ReadOnlyVersionTitle(const std::string& fileName, const QMTarnbeckVersion& version) {
    // "Story", version 7 and draft "Beta" give "Story v.#7 Beta (Read Only)"; without a draft name
    // it is "Story v.#7 (Read Only)".
    std::string title = fileName + " v.#" + version.version;
    if (!version.draftName.empty()) title += " " + version.draftName;
    return title + " (Read Only)";
}

void OpenVersion(const std::string& fileName, const QMTarnbeckVersion& version) {
    (new QMTarnbeckOpenVersionCommand(fileName, version))->Execute();
}

// Set as current.

QMTarnbeckSetAsCurrentCommand::QMTarnbeckSetAsCurrentCommand(std::string fileName, QMTarnbeckVersion version,
                                                             std::string draftName, std::string comment)
    : QMTarnbeckSendCommand(std::string(QMTarnbeckText::kSettingCurrent)),
      fFileName(std::move(fileName)),
      fVersion(std::move(version)),
      fDraftName(std::move(draftName)),
      fComment(std::move(comment)) {}

QMTarnbeckData QMTarnbeckSetAsCurrentCommand::BuildRequest() {
    QMTarnbeckData request(QMTarnbeck::kSetVersionAsCurrentRequest, std::string());
    request.AddField(QMTarnbeck::kFilename, fFileName);
    request.AddField(QMTarnbeck::kFileVersion, fVersion.version);
    request.AddField(QMTarnbeck::kVersionComment, fComment);
    request.AddField(QMTarnbeck::kDraftName, fDraftName);
    return request;
}

void QMTarnbeckSetAsCurrentCommand::OnSuccess() {
    const QMTarnbeckData& response = GetResponse();
    if (response.GetAction() != QMTarnbeck::kSetVersionAsCurrentResponse) return;
    if (response.GetBody().empty() || response.GetBody() == QMTarnbeck::kNo) {
        SetResultText(QMTarnbeckText::kCurrentError);
        return;
    }
    QMTarnbeckMgr* manager = QMTarnbeckMgr::Instance();
    // Stored first because RequestVersionList and OpenNewCurrent both look the project up in the
    // manager and should find the entry just received.
    manager->SetProjectList(response.GetField(QMTarnbeck::kProjectList));
    RequestVersionList(fFileName);
    SetResultText(QMTarnbeckText::kCurrentSet);
    OpenNewCurrent();
}

void QMTarnbeckSetAsCurrentCommand::OpenNewCurrent() {
    DownloadAndOpenProject(QMTarnbeckMgr::Instance()->FindProject(fFileName));
}

// Draft name and comment.

QMTarnbeckSetDraftNameAndCommentCommand::QMTarnbeckSetDraftNameAndCommentCommand(std::string fileName,
                                                                                 QMTarnbeckVersion version,
                                                                                 std::string draftName,
                                                                                 std::string comment)
    : QMTarnbeckSendCommand(std::string(QMTarnbeckText::kModifyingDraft)),
      fFileName(std::move(fileName)),
      fVersion(std::move(version)),
      fDraftName(std::move(draftName)),
      fComment(std::move(comment)) {}

QMTarnbeckData QMTarnbeckSetDraftNameAndCommentCommand::BuildRequest() {
    QMTarnbeckData request(QMTarnbeck::kSetDraftNameAndCommentRequest, std::string());
    request.AddField(QMTarnbeck::kFilename, fFileName);
    request.AddField(QMTarnbeck::kFileVersion, fVersion.version);
    request.AddField(QMTarnbeck::kVersionComment, fComment);
    request.AddField(QMTarnbeck::kDraftName, fDraftName);
    return request;
}

void QMTarnbeckSetDraftNameAndCommentCommand::OnSuccess() {
    const QMTarnbeckData& response = GetResponse();
    if (response.GetAction() != QMTarnbeck::kSetDraftNameAndCommentResponse) return;
    // Unlike setting a version as current, an empty body is taken as success here.
    if (response.GetBody() == QMTarnbeck::kNo) {
        SetResultText(QMTarnbeckText::kDraftModifyError);
        return;
    }
    SetResultText(QMTarnbeckText::kDraftModified);
    // Must run while the manager still holds the old version list. fVersion carries the old draft
    // name and VersionsEqual compares all the fields, so after renaming "A" to "B" the refreshed
    // first entry would say "B" and no longer match.
    RetitleIfCurrent();
    RequestVersionList(fFileName);
    QMTarnbeckMgr::Instance()->SetProjectList(response.GetField(QMTarnbeck::kProjectList));
}

void QMTarnbeckSetDraftNameAndCommentCommand::RetitleIfCurrent() {
    // The newest version comes first in the list: only its draft name is
    // the open document's.
    const QMTarnbeckVersionList versions = QMTarnbeckMgr::Instance()->GetVersionList();
    if (!versions.empty() && VersionsEqual(versions.front(), fVersion)) RetitleOpenDocument();
}

void QMTarnbeckSetDraftNameAndCommentCommand::RetitleOpenDocument() {
    // Null means the project is not open, so there is no title to change.
    if (QMDocument* document = QMTarnbeckMgr::FindOpenProjectDocument(fFileName))
        SetProjectDocumentTitle(*document, fDraftName);
}

// Comparing two versions.

namespace {

// One half of a comparison. It must call exactly one of its two callbacks: fDelivery with the
// bytes, or fFailed after completion if none were delivered. QMTarnbeckCompareVersions counts on
// that to know when it may delete itself.
class QMTarnbeckCompareVersionDownload : public QMTarnbeckDownloadVersionCommand {
public:
    using Delivery = std::function<void(const std::string&)>;
    QMTarnbeckCompareVersionDownload(std::string fileName, QMTarnbeckVersion version, Delivery delivery,
                                     std::function<void()> failed)
        : QMTarnbeckDownloadVersionCommand(std::string(QMTarnbeckText::kDownloading), std::move(fileName),
                                           std::move(version)),
          fDelivery(std::move(delivery)),
          fFailed(std::move(failed)) {}

protected:
    std::string GetErrorText() const override { return std::string(QMTarnbeckText::kDownloadError); }
    void OnVersionDownloaded(const std::string& body) override {
        SetResultText(QMTarnbeckText::kDownloaded);
        // Set before the delivery, which may delete the comparison object. The flag lives in this
        // command, so AfterComplete can still read it and leave the dead object alone.
        fDelivered = true;
        fDelivery(body);
    }
    void AfterComplete() override {
        if (!fDelivered) fFailed();
    }

private:
    Delivery fDelivery;
    std::function<void()> fFailed;
    bool fDelivered = false;
};

}  // namespace

QMTarnbeckCompareVersions::QMTarnbeckCompareVersions(std::string projectName, QMTarnbeckVersion first,
                                                     QMTarnbeckVersion second)
    : fProjectName(std::move(projectName)), fFirst(std::move(first)), fSecond(std::move(second)) {}

// The second download does not wait for the first, and they may finish in either order. The
// callbacks hold a bare this, so the object must stay alive until each has reported.
void QMTarnbeckCompareVersions::Start() {
    auto failed = [this] { OnDownloadFailed(); };
    (new QMTarnbeckCompareVersionDownload(fProjectName, fFirst, [this](const std::string& b) { OnFirstDownloaded(b); },
                                          failed))
        ->Execute();
    (new QMTarnbeckCompareVersionDownload(
         fProjectName, fSecond, [this](const std::string& b) { OnSecondDownloaded(b); }, failed))
        ->Execute();
}

void QMTarnbeckCompareVersions::OnFirstDownloaded(const std::string& bytes) {
    // Copied, because the bytes belong to the command's response and the other download may end
    // later.
    fFirstBytes = bytes;
    fFirstArrived = true;
    --fOutstanding;
    // With the second version in, compare now. If it failed earlier, the count went from 2 to 1
    // there and to 0 here; nothing will call again, so the object goes. Otherwise it waits for the
    // second download to report.
    if (fSecondArrived)
        Compare();
    else if (fOutstanding == 0)
        delete this;
}

void QMTarnbeckCompareVersions::OnSecondDownloaded(const std::string& bytes) {
    fSecondBytes = bytes;
    fSecondArrived = true;
    --fOutstanding;
    if (fFirstArrived)
        Compare();
    else if (fOutstanding == 0)
        delete this;
}

void QMTarnbeckCompareVersions::OnDownloadFailed() {
    // Nothing can be compared; the object goes once neither download can
    // still call it.
    if (--fOutstanding == 0) delete this;
}

void QMTarnbeckCompareVersions::Compare() {
    // First and second keep their places whichever arrived first. The bytes are members, so the
    // delete comes last, and neither caller touches the object after Compare returns.
    QMTarnbeckDocuments::Get().OpenComparison(fFirstBytes, fSecondBytes, fProjectName + " version comparison");
    delete this;
}

// The object is made with new because it deletes itself; no pointer to it is kept here.
void CompareVersions(const std::string& projectName, const QMTarnbeckVersion& first,
                     const QMTarnbeckVersion& second) {
    (new QMTarnbeckCompareVersions(projectName, first, second))->Start();
}
