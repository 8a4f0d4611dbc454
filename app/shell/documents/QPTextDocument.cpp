/*
 * Keeps a plain text core document and saves it as the program's XML document. Saving in place and
 * saving under a chosen name both end in SaveToPath, which changes the document's file and title
 * only once the save has succeeded.
 */
#include "QPTextDocument.h"

#include <QWidget>

#include <filesystem>

#include "QMBackups.h"
#include "QMException.h"
#include "QMFile.h"
#include "QMFileSpec.h"
#include "QMPlainTextDocument.h"
#include "QMSaveAsDialog.h"
#include "QMXMLDocumentFactory.h"
#include "QMXMLSaveAsFormats.h"

QPTextDocument::QPTextDocument() : QPDocument(std::make_unique<QMPlainTextDocument>()) {}

QPTextDocument::~QPTextDocument() = default;

QMPlainTextDocument& QPTextDocument::GetTextDocument() const {
    // The unchecked cast relies on the constructor, which hands the base a QMPlainTextDocument.
    return static_cast<QMPlainTextDocument&>(*GetDocument());
}

void QPTextDocument::SetParagraphs(const std::vector<std::string>& paragraphs) {
    QMReplaceTextParagraphs(*GetTextDocument().GetText(), paragraphs);
}

void QPTextDocument::WriteDocument(QMFile& file) {
    QMXMLDocumentFactory* factory = QMXMLDocumentFactory::Instance();
    std::unique_ptr<QMXMLDocument> xml = factory ? factory->CreateDocumentFor(GetTextDocument()) : nullptr;
    // Reached when no factory is registered, or when the factory makes nothing for this text; it
    // throws before any XML is written.
    if (!xml) throw QMException("This document cannot be saved: the document format is not available", 0);
    xml->SaveToFile(QMFileSpec::QMFileSpecFromPath(file.GetPath()));
}

bool QPTextDocument::SaveDocument() {
    if (CanSaveInPlace()) return SaveToPath(GetFileSpec().GetPath());
    return SaveAsPrompt();
}

bool QPTextDocument::SaveAsPrompt() {
    QMSaveAsDialogFactory* dialogs = QMSaveAsDialogFactory::Instance();
    // Without a registered dialog the answer is false, the same as for a cancelled one.
    if (!dialogs) return false;
    const QMXMLFormat format;
    const std::optional<QMSaveAsChoice> choice = dialogs->RunSaveAsDialog(
        GetTextDocument(), {format.GetDescription()}, {format.GetExtension()}, {}, GetTitle());
    if (!choice) return false;
    return SaveToPath(choice->file.GetPath());
}

bool QPTextDocument::SaveToPath(const std::string& path) {
    // Leaving here keeps the old file and title after a failed save and makes no backup.
    if (!OnSaveDocument(path)) return false;
    AttachFile(QMFileSpec::QMFileSpecFromPath(path));
    SetTitle(std::filesystem::path(path).filename().string());
    QMBackups::BackupOnSave(path);
    return true;
}
