/*
 * Saves the text documents and works out the names and folders their dialogs propose. Saving in
 * place and saving under a new name in the own format both lead to SaveToPath, which changes the
 * document's file and title only after the write has succeeded. Exports bypass that path and are
 * written by their own format. The XML is built afresh from the core document for each write.
 */
#include "QPTxDocument.h"

#include <QWidget>

#include <filesystem>
#include <optional>
#include <vector>

#include "QMBackups.h"
#include "QMDocumentsFolder.h"
#include "QMException.h"
#include "QMFile.h"
#include "QMFileSpec.h"
#include "QMSaveAsDialog.h"
#include "QMStringUtilities.h"
#include "QMXMLDocumentFactory.h"
#include "QMXMLSaveAsFormats.h"

QPTxDocument::QPTxDocument(std::unique_ptr<QMDocument> document) : QPDocument(std::move(document)) {}

QPTxDocument::~QPTxDocument() = default;

void QPTxDocument::WriteDocument(QMFile& file) {
    QMXMLDocumentFactory* factory = QMXMLDocumentFactory::Instance();
    std::unique_ptr<QMXMLDocument> xml = factory ? factory->CreateDocumentFor(*GetDocument()) : nullptr;
    // A missing factory and a factory with no XML form for this document end alike, in an
    // exception before anything is written here.
    if (!xml) throw QMException(CannotSaveMessage(), 0);
    xml->SaveToFile(QMFileSpec::QMFileSpecFromPath(file.GetPath()));
}

std::string QPTxDocument::WriteToBytes() const {
    QMXMLDocumentFactory* factory = QMXMLDocumentFactory::Instance();
    std::unique_ptr<QMXMLDocument> xml = factory ? factory->CreateDocumentFor(*GetDocument()) : nullptr;
    if (!xml) throw QMException(CannotSaveMessage(), 0);
    return xml->WriteAll();
}

std::string QPTxDocument::GetFolder() const {
    const std::string file = HasFile() ? GetFileSpec().GetPath() : fConvertedFrom;
    if (file.empty()) return {};
    // The slash is added back so that a name can be appended directly: "/home/a/Script.qmx" gives
    // "/home/a/", while a bare "Script.qmx" has no parent and gives an empty string.
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    return folder.empty() ? std::string() : folder.string() + "/";
}

std::string QPTxDocument::ProposedSaveName() const {
    if (HasFile()) return StripExtension(GetFileSpec().GetPath());
    // Only the last extension is dropped: "/home/a/Draft.2.qmt" proposes "/home/a/Draft.2".
    if (!fConvertedFrom.empty()) return GetFolder() + std::filesystem::path(fConvertedFrom).stem().string();
    return QMGetDocumentsFolder() + GetTitle();
}

bool QPTxDocument::SaveDocument() {
    // A read-only document is not written over its own file, but can still be saved under another
    // name.
    if (CanSaveInPlace() && !GetDocument()->IsReadOnly()) return SaveToPath(GetFileSpec().GetPath());
    return SaveAsPrompt();
}

// The one format a text document is saved in from its window; the rules
// that turn the typed name into a file name belong to the dialog.
bool QPTxDocument::SaveAsPrompt() {
    QMSaveAsDialogFactory* dialogs = QMSaveAsDialogFactory::Instance();
    if (!dialogs) return false;
    const QMXMLFormat format;
    const std::optional<QMSaveAsChoice> choice = dialogs->RunSaveAsDialog(
        *GetDocument(), {format.GetDescription()}, {format.GetExtension()}, {}, ProposedSaveName());
    if (!choice) return false;
    return SaveToPath(choice->file.GetPath());
}

bool QPTxDocument::SaveAsCommand() {
    const QMSaveAsFormatList exports = GetSaveAsExports();
    QMSaveAsDialogFactory* dialogs = QMSaveAsDialogFactory::Instance();
    // With nothing to export the plain prompt is enough; without a dialog factory it answers
    // false.
    if (exports.empty() || !dialogs) return SaveAsPrompt();
    const QMXMLFormat own;
    // The own format takes position 0 in both lists, so the exports start at 1.
    std::vector<std::string> descriptions{own.GetDescription()};
    std::vector<std::string> extensions{own.GetExtension()};
    for (const QMSaveAsFormat& format : exports) {
        descriptions.push_back(format.GetDescription());
        extensions.push_back(format.GetExtension());
    }
    const std::optional<QMSaveAsChoice> choice =
        dialogs->RunSaveAsDialog(*GetDocument(), descriptions, extensions, {}, ProposedSaveName());
    // The index comes from the dialog, so it is checked before it is used on the exports.
    if (!choice || choice->format >= descriptions.size()) return false;
    if (choice->format == 0) return SaveAsToPath(choice->file.GetPath());
    // The 1 taken off undoes the shift made by the own format: choice 2 is exports[1].
    exports[choice->format - 1].SaveDocument(*GetDocument(), choice->file, QMSaveCopy::kCopy);
    return false;
}

bool QPTxDocument::SaveToPath(const std::string& path) {
    // A failed save leaves here, before the document's file, its title or the backups are touched.
    if (!OnSaveDocument(path)) return false;
    AttachFile(QMFileSpec::QMFileSpecFromPath(path));
    // The title keeps the extension but not the folder: "/home/a/Script.qmx" becomes "Script.qmx".
    SetTitle(std::filesystem::path(path).filename().string());
    // The save stands whatever becomes of the copy; a failed copy alerts.
    QMBackups::BackupOnSave(path);
    return true;
}
