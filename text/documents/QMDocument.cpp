/*
 * Passes a document's window, path and save requests to its platform peer and runs the steps
 * around them. Calls that cannot work without a peer go through RequirePeer and throw; some others
 * test fPeer themselves and fall back quietly. SaveAs and Export both end in RunSaveDialog, which
 * hands the chosen file to a format object, while the memory and file helpers wrap storage in a
 * stream for the subclass's Read or Write. One shared list of raw pointers tracks the open
 * documents: SetPlatformDocument adds to it and the destructor removes.
 */
#include "QMDocument.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "QMAlert.h"
#include "QMApp.h"
#include "QMCommandUIObject.h"
#include "QMDataStream.h"
#include "QMDialogTypes.h"
#include "QMDirectory.h"
#include "QMDocumentNotifications.h"
#include "QMDocumentWarnings.h"
#include "QMFile.h"
#include "QMFileStream.h"
#include "QMMemObject.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMNumberedStringTable.h"
#include "QMPlatformDocument.h"
#include "QMSaveAsDialog.h"
#include "QMStringUtilities.h"

namespace {

// Built on first use, so it exists whichever document registers first. The pointers do not own
// their documents.
std::vector<QMDocument*>& Registry() {
    static std::vector<QMDocument*> documents;
    return documents;
}

// Does nothing for a document that is not listed, so LeaveOpenDocuments followed by the destructor
// does no harm.
void Unregister(QMDocument* document) {
    auto& documents = Registry();
    const auto found = std::find(documents.begin(), documents.end(), document);
    if (found != documents.end()) documents.erase(found);
}

void PostNamed(std::string_view name, const void* sender) {
    if (auto* center = QMNotificationCenter::Instance()) center->PostNamedMessage(std::string(name), sender);
}

}  // namespace

QMNotAQuillmateFileException::QMNotAQuillmateFileException()
    : QMException("File header indicates that this is not a Quillmate file.", 0) {}

QMDocument::QMDocument() = default;

QMDocument::QMDocument(QMPlatformDocument* peer) { SetPlatformDocument(peer); }

QMDocument::~QMDocument() { Unregister(this); }

// Hands out the live list: opening or closing a document during a loop over it changes the vector
// and invalidates iterators, so such a loop needs a copy.
const std::vector<QMDocument*>& QMDocument::GetOpenDocuments() { return Registry(); }

void QMDocument::LeaveOpenDocuments() { Unregister(this); }

void QMDocument::SetPlatformDocument(QMPlatformDocument* peer) {
    fPeer = peer;
    fSavedAsTemplate = false;
    fTemplate = false;
    fStreamIDCounter = 0;
    // Removing first keeps one entry per document and moves it to the end: with A and B listed, a
    // new peer for A leaves B, A.
    Unregister(this);
    Registry().push_back(this);
}

QMPlatformDocument& QMDocument::RequirePeer() const {
    if (!fPeer) throw QMException("The document has no platform document", 0);
    return *fPeer;
}

void QMDocument::UpdateAllViews() { RequirePeer().UpdateAllViews(); }

void QMDocument::SaveToFileSpec(const QMFileSpec& spec) {
    QMFile file(QMDirectory(spec.GetDirectory()), spec.GetName());
    RequirePeer().WriteDocument(file);
}

bool QMDocument::RunSaveDialog(const QMSaveAsFormatList& formats, const std::string& proposedName,
                               const std::string& title, QMSaveCopy copy) {
    std::vector<std::string> descriptions;
    std::vector<std::string> extensions;
    for (const auto& format : formats) {
        descriptions.push_back(format.GetDescription());
        extensions.push_back(format.GetExtension());
    }
    const std::string name =
        proposedName.empty() ? GetDocumentName(QMDocumentNameMode::kWithoutExtension) : proposedName;
    ShowSaveCompatibilityWarning();
    auto* dialogs = QMSaveAsDialogFactory::Instance();
    if (formats.empty() || !dialogs) return false;
    const auto choice = dialogs->RunSaveAsDialog(*this, descriptions, extensions, title, name);
    // The chosen format is an index into the lists built above, which follow the order of formats;
    // with three formats, an index of 3 is refused like a cancelled dialog.
    if (!choice || choice->format >= formats.size()) return false;
    formats[choice->format].SaveDocument(*this, choice->file, copy);
    return true;
}

void QMDocument::Close() {
    // Closing destroys this document: everything needed afterwards is
    // taken into locals first, and no member is touched after Close.
    const QMFileSpec spec = GetFileSpec();
    QMApp* app = QMApp::GetApp();
    RequirePeer().Close();
    // Uses only the copied spec and the app pointer. A document whose spec names no existing file
    // adds nothing to the list.
    if (app && spec.Exists()) app->AddToRecentFileList(spec);
}

QMCommand QMDocument::CreateCommand(int32_t) { return QMCommand(); }

QMFileSpec QMDocument::GetFileSpec() const { return RequirePeer().GetFileSpec(); }

QMSaveAsFormat QMDocument::FindSaveAsFormat(const std::string&) const { return QMSaveAsFormat::Null(); }

QMSaveAsFormat QMDocument::FindExportFormat(const std::string&) const { return QMSaveAsFormat::Null(); }

bool QMDocument::IsTarnbeckDocument() const { return fPeer && fPeer->IsTarnbeckDocument(); }

bool QMDocument::SetModified(bool modified) {
    if (!fPeer) return false;
    // Posted before the peer gets the new value, and for false as well as true; the null sender
    // names no document.
    PostNamed(QMNotificationNames::kActiveDocumentMarkedDirty, nullptr);
    return fPeer->SetModified(modified);
}

bool QMDocument::IsModified() const { return RequirePeer().IsModified(); }

void QMDocument::SetTitle(const std::string& title) { RequirePeer().SetTitle(title); }

std::string QMDocument::GetPathName() const { return RequirePeer().GetPathName(); }

std::string QMDocument::GetDocumentName(QMDocumentNameMode mode) const {
    const std::string path = GetPathName();
    return mode == QMDocumentNameMode::kWithoutExtension ? StripExtension(path) : path;
}

std::string QMDocument::GetDisplayName() const {
    const QMFileSpec spec = GetFileSpec();
    return spec.Exists() ? spec.GetName() : GetPathName();
}

QMWindow* QMDocument::GetWindow() const { return fPeer ? fPeer->GetWindow() : nullptr; }

QMWindowState QMDocument::GetWindowState() const { return fPeer ? fPeer->GetWindowState() : QMWindowState(); }

void QMDocument::SetWindowState(const QMWindowState& state) {
    if (fPeer) fPeer->SetWindowState(state);
}

bool QMDocument::HasFile() const { return RequirePeer().HasFile(); }

bool QMDocument::CanSaveInPlace() const { return fPeer && !IsReadOnly() && fPeer->CanSaveInPlace(); }

void QMDocument::ShowStatusText(const std::string& text) { RequirePeer().ShowStatusText(text); }

void QMDocument::RestoreStatusText() { RequirePeer().RestoreStatusText(); }

void QMDocument::SaveViaCommand() { RequirePeer().SaveViaCommand(); }

void QMDocument::SaveWithWarning() {
    ShowSaveCompatibilityWarning();
    RequirePeer().Save();
}

void QMDocument::CloseWithoutRecent() { RequirePeer().Close(); }

void QMDocument::DetachFromFolder() { RequirePeer().DetachFromFolder(); }

int32_t QMDocument::GetStreamedSize() {
    QMMemObject block(256, 256);
    QMOStream out(block);
    // Runs a complete Write into memory just to measure it, so the cost grows with the document.
    Write(out);
    return block.GetLength();
}

void QMDocument::ReadFromMemory(const void* bytes, int32_t length) {
    QMMemObject block(length, 256);
    block.Write(bytes, length);
    // The block was just filled from the front, so it must be rewound before Read can see the
    // first byte.
    block.SetPosition(0);
    QMIDataStream in(block);
    Read(in);
}

void QMDocument::ReadFromFile(const QMFile& file) {
    QMFileStream stream(file, kQMFileStreamRead);
    QMIDataStream in(stream);
    Read(in);
}

void QMDocument::WriteToFile(const QMFile& file) {
    QMFileStream stream(file, kQMFileStreamWrite);
    {
        QMODataStream out(stream);
        Write(out);
    }
    // Reached only if Write did not throw. The inner block has already ended the data stream,
    // which must not outlive the open file stream beneath it.
    stream.Close();
}

bool QMDocument::SaveAs() { return RunSaveDialog(GetSaveAsFormats(), {}, {}, QMSaveCopy::kMove); }

bool QMDocument::Export() {
    return RunSaveDialog(GetExportFormats(), GetDocumentName(QMDocumentNameMode::kWithoutExtension), "Export",
                         QMSaveCopy::kCopy);
}

bool QMDocument::MoveTo(const QMFileSpec& file) {
    const QMFileSpec old = GetFileSpec();
    const bool hadFile = old.Exists();
    // Taken before the peer saves, since afterwards its spec may name the new place.
    const std::string oldPath = old.GetPath();
    if (!RequirePeer().SaveAs(file)) return false;
    // The old file goes only once the document is safely in its new place,
    // and never when the new place is the old one.
    std::error_code error;
    // Compares the files themselves, not the spelling of their paths, so a link to the same file
    // counts as the same place. The error test must follow the call that sets it: if the
    // comparison fails, the old file stays. A failed removal does not change the answer.
    if (hadFile && !std::filesystem::equivalent(oldPath, file.GetPath(), error) && !error)
        std::filesystem::remove(oldPath, error);
    return true;
}

bool QMDocument::DoCommand(int32_t commandID) { return CreateCommand(commandID).Execute(); }

bool QMDocument::UpdateCommand(int32_t commandID, QMCommandUIObject& item) {
    const QMCommand command = CreateCommand(commandID);
    // The empty test comes first, so an identifier without a command never touches the item.
    return !command.IsEmpty() && command.UpdateCommandUI(item);
}

void QMDocument::FailDiskFull(const QMFileException& cause) {
    const auto& strings = QMNumberedStringTable::BuiltIn();
    ShowAlert(strings.Find(65010) + GetDisplayName() + strings.Find(65011), {}, kQMAlertButtonsOK,
              ErrorDialogType());
    throw QMDiskFullException(cause.GetCode());
}
