/*
 * Ties a core document to its platform peer and supplies the defaults that subclasses share:
 * serializing to memory, saving through the command, and recognizing cloud working copies by both
 * record and folder.
 */
#include "QMPlatformDocument.h"

#include <filesystem>

#include "QMCommandIDs.h"
#include "QMDataStream.h"
#include "QMDocClosePreventer.h"
#include "QMDocument.h"
#include "QMMemObject.h"
#include "QMTarnbeckFileInfo.h"
#include "QMUserFolders.h"

QMPlatformDocument::QMPlatformDocument(std::unique_ptr<QMDocument> document) { SetDocument(std::move(document)); }

QMPlatformDocument::~QMPlatformDocument() = default;

void QMPlatformDocument::SetDocument(std::unique_ptr<QMDocument> document) {
    // A document already owned is destroyed here; the new one then learns its peer.
    fDocument = std::move(document);
    if (fDocument) fDocument->SetPlatformDocument(this);
}

std::string QMPlatformDocument::WriteToBytes() const {
    if (!fDocument) return {};
    QMMemObject block(0, 4096);
    {
        // The stream's scope ends before the block is copied, so anything its destructor still
        // writes is included.
        QMODataStream out(block);
        fDocument->Write(out);
    }
    return std::string(block.GetData(), size_t(block.GetLength()));
}

bool QMPlatformDocument::CanClose() const { return !QMDocClosePreventer::IsHeld(fDocument.get()); }

void QMPlatformDocument::SaveViaCommand() {
    if (fDocument) fDocument->CreateCommand(QMCommandIDs::kSave).Execute();
}

bool QMPlatformDocument::IsTarnbeckDocument() const {
    if (!fDocument) return false;
    const QMFileSpec spec = GetFileSpec();
    if (!spec.Exists()) return false;
    const auto record = QMTarnbeckFileInfo::QMTarnbeckFileInfoFromPath(spec.GetPath());
    if (record.GetFileID() == QMTarnbeckFileInfo::kNoFileID) return false;
    const std::string folder = GetTarnbeckWorkingFolder();
    std::error_code error;
    // Compares the actual directories, so links and the trailing separator don't matter; with the
    // error code, a missing folder gives false instead of throwing.
    return !folder.empty() && std::filesystem::equivalent(spec.GetDirectory().GetPath(), folder, error);
}

std::string GetTarnbeckWorkingFolder() {
    const std::string home = QMUserFolders::DataHome();
    if (home.empty()) return {};
    // A data home of /data gives /data/Quillmate/Tarnbeck/.
    return (std::filesystem::path(home) / "Quillmate" / "Tarnbeck").string() + "/";
}
