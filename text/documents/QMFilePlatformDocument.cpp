#include "QMFilePlatformDocument.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <unistd.h>

#include "QMAlert.h"
#include "QMApp.h"
#include "QMCommandIDs.h"
#include "QMDialogTypes.h"
#include "QMDirectory.h"
#include "QMDocument.h"
#include "QMDocumentNotifications.h"
#include "QMException.h"
#include "QMFile.h"
#include "QMFileHandover.h"
#include "QMFileSpec.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"

namespace {

constexpr size_t kMaxMessage = 255;

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return !a.empty() && !b.empty() && std::filesystem::equivalent(a, b, error) && !error;
}

// Failures that mean "this file or folder may not be written here".
bool IsAccessFailure(int32_t code) {
    return code == EACCES || code == EPERM || code == EROFS || code == EBUSY || code == ETXTBSY;
}

std::string FileNameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// A file a writer opened or saved goes to the front of File > Recent.
void OfferToRecentFiles(const std::string& path) {
    if (QMApp* app = QMApp::GetApp(); app && !path.empty()) app->AddToRecentFileList(QMFileSpec::QMFileSpecFromPath(path));
}

// Ends a claim whose save failed; a file handed over all the same is let go.
void DropClaim(const std::string& target) {
    const int fd = QMFileHandover::Take(target);
    if (fd >= 0) ::close(fd);
}

}  // namespace

QMFilePlatformDocument::QMFilePlatformDocument(std::unique_ptr<QMDocument> document)
    : QMPlatformDocument(std::move(document)) {}

QMFilePlatformDocument::~QMFilePlatformDocument() = default;

bool QMFilePlatformDocument::OpenFile(const QMFile& file) {
    if (!GetDocument()) return false;
    GetDocument()->ReadFromFile(file);
    return true;
}

bool QMFilePlatformDocument::OnOpenDocument(const std::string& path) {
    fFile.Release();
    try {
        if (!OpenFile(QMFile(QMFileSpec::QMFileSpecFromPath(path)))) return false;
        SetPathName(path);
        // A document that keeps no path (a template, a script read from an
        // older form) neither holds its file nor goes to the recent files:
        // its first save asks for a name.
        if ((GetDocument() && GetDocument()->IsTemplate()) || GetPathName().empty()) return true;
        if (fFile.Open(path) == QMFileAccess::kInUse)
            ShowAlert(QMFileDocumentTexts::kOpenedReadOnly, {}, kQMAlertButtonsOK, WarningDialogType());
        OfferToRecentFiles(GetPathName());
        return true;
    } catch (const std::exception&) {
        fFile.Release();
        return false;
    }
}

bool QMFilePlatformDocument::OnReadAgain(const QMFilePlatformDocument& previous) {
    const std::string path = previous.fFile.GetPath();
    if (path.empty()) return false;
    try {
        if (!OpenFile(QMFile(QMFileSpec::QMFileSpecFromPath(path)))) return false;
    } catch (const std::exception&) {
        return false;
    }
    SetPathName(path);
    return true;
}

void QMFilePlatformDocument::TakeOverFile(QMFilePlatformDocument& previous) { fFile.TakeOver(previous.fFile); }

bool QMFilePlatformDocument::OnOpenRecoveryCopy(const std::string& copy, const std::string& original) {
    fFile.Release();
    try {
        if (!OpenFile(QMFile(QMFileSpec::QMFileSpecFromPath(copy)))) return false;
    } catch (const std::exception&) {
        return false;
    }
    SetPathName(original);
    if (!original.empty()) {
        try {
            if (fFile.Open(original) == QMFileAccess::kInUse)
                ShowAlert(QMFileDocumentTexts::kOpenedReadOnly, {}, kQMAlertButtonsOK, WarningDialogType());
        } catch (const std::exception&) {
            // The file is gone: the document is saved under a new name.
            fFile.Release();
        }
    }
    SetModified(true);
    return true;
}

bool QMFilePlatformDocument::OnSaveDocument(std::string path) {
    // A file that another opener holds is theirs: it is not replaced
    // under them. The file this document holds is its own to replace.
    const bool own = fFile.GetAccess() != QMFileAccess::kNone && SameFile(fFile.GetPath(), path);
    if (!own && QMDocumentFileLock::IsHeldElsewhere(path)) return ReportInUse(path);
    if (own && !fFile.IsWritable()) return ReportInUse(path);
    // The new file comes to this document still locked, so that no other
    // opener can take it between the rename and this document's hold.
    const std::string target = QMFileHandover::TargetOf(path);
    QMFileHandover::Claim(target);
    try {
        QMFile file(QMFileSpec::QMFileSpecFromPath(path));
        WriteDocument(file);
    } catch (const QMDiskFullException& error) {
        DropClaim(target);
        if (!GetDocument()) throw;
        GetDocument()->FailDiskFull(error);
    } catch (const QMFileException& error) {
        DropClaim(target);
        if (IsAccessFailure(error.GetCode())) return ReportInUse(path);
        ReportFailure(error);
    } catch (...) {
        DropClaim(target);
        throw;
    }
    HoldSavedFile(target, path);
    SetModified(false);
    OfferToRecentFiles(path);
    if (QMNotificationCenter* center = QMNotificationCenter::Instance())
        center->PostNamedMessage(std::string(QMNotificationNames::kDocumentSavedToFile), GetDocument());
    return true;
}

void QMFilePlatformDocument::HoldSavedFile(const std::string& target, const std::string& path) {
    const int fd = QMFileHandover::Take(target);
    if (fd >= 0) {
        fFile.Adopt(fd, path);
        return;
    }
    // Written in place (not a regular file): hold it as a fresh open would.
    fFile.Release();
    try {
        fFile.Open(path);
    } catch (const QMFileException&) {
        // Saved, but no longer held: the next save asks for a name.
    }
}

bool QMFilePlatformDocument::ReportInUse(const std::string& path) {
    ShowAlert(FileNameOf(path) + QMFileDocumentTexts::kInUseSuffix, {}, kQMAlertButtonsOK, WarningDialogType());
    SaveAsPrompt();
    return false;
}

void QMFilePlatformDocument::ReportFailure(const QMFileException& error) {
    const int32_t code = error.GetCode();
    std::string message = code > 0 ? std::strerror(code) : std::string();
    if (message.empty()) message = QMFileDocumentTexts::kSaveFailed;
    if (message.size() > kMaxMessage) message.resize(kMaxMessage);
    throw QMFileException(message);
}

void QMFilePlatformDocument::OnCloseDocument() {
    if (!CanClose()) return;
    fFile.Release();
    QMNotificationCenter* center = QMNotificationCenter::Instance();
    DestroyDocument();
    // This object is gone: only locals from here on.
    if (center) center->PostNamedMessage(std::string(QMNotificationNames::kActiveDocumentChanged), nullptr);
}

bool QMFilePlatformDocument::SetModified(bool modified) {
    if (modified) CountChange();
    if (fModified == modified) return true;
    fModified = modified;
    ModifiedChanged();
    return true;
}

void QMFilePlatformDocument::Save() {
    if (!HasFile() || !fFile.IsWritable()) {
        SaveAsPrompt();
        return;
    }
    // The document's Save command decides between the cloud save and the
    // local one; a document without one saves locally.
    if (GetDocument() && !GetDocument()->CreateCommand(QMCommandIDs::kSave).IsEmpty()) {
        SaveViaCommand();
        return;
    }
    SaveInPlace(fFile.GetPath());
}

bool QMFilePlatformDocument::SaveAs(const QMFileSpec& file) {
    if (!OnSaveDocument(file.GetPath())) return false;
    AttachFile(file);
    return true;
}

void QMFilePlatformDocument::WriteDocument(QMFile& file) {
    if (GetDocument()) GetDocument()->WriteToFile(file);
}

bool QMFilePlatformDocument::HasFile() const { return GetFileSpec().Exists(); }

void QMFilePlatformDocument::AttachFile(const QMFileSpec& file) {
    SetPathName(file.GetPath());
    if (fFile.GetAccess() == QMFileAccess::kNone || !SameFile(fFile.GetPath(), file.GetPath())) {
        try {
            fFile.Open(file.GetPath());
        } catch (const QMFileException&) {
            fFile.Release();
        }
    }
}

QMFileSpec QMFilePlatformDocument::GetFileSpec() const {
    if (fFile.GetAccess() == QMFileAccess::kNone) return {};
    return QMFileSpec::QMFileSpecFromPath(fFile.GetPath());
}

bool QMFilePlatformDocument::SaveAsPrompt() { return GetDocument() && GetDocument()->SaveAs(); }
