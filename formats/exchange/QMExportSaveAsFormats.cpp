/*
 * Runs an export into a memory block and copies the block to the file once the export has
 * finished. Each concrete format only hands an extension, a description number and an identifier
 * to the shared base class. DoSave turns that identifier into an export object through the factory
 * instance, so this code does not know the export classes themselves.
 */
#include "QMExportSaveAsFormats.h"

#include <filesystem>
#include <memory>

#include "QMCoreExportObjectFactory.h"
#include "QMException.h"
#include "QMExportFormatIDs.h"
#include "QMFileSpec.h"
#include "QMFileStream.h"
#include "QMMemObject.h"
#include "QMNumberedStringTable.h"

namespace {

constexpr int32_t kPlainTextDescription = 223;
constexpr int32_t kLayoutTextDescription = 224;
constexpr int32_t kHTMLDescription = 225;
constexpr int32_t kRichTextDescription = 226;
constexpr int32_t kAvidDescription = 230;
constexpr int32_t kFileConverterDescription = 231;

// The progress message names the folder that receives the file.
std::string FolderName(const QMFileSpec& file) {
    // The last part of the parent path: "C:/Scripts/Pilot/a.txt" gives "Pilot", and a bare "a.txt"
    // gives an empty name.
    return std::filesystem::path(file.GetPath()).parent_path().filename().string();
}

}  // namespace

QMExportingSaveAsFormat::QMExportingSaveAsFormat(std::string extension, int32_t descriptionID, std::string identifier)
    : fExtension(std::move(extension)), fDescriptionID(descriptionID), fIdentifier(std::move(identifier)) {}

std::string QMExportingSaveAsFormat::GetDescription() const {
    return QMNumberedStringTable::BuiltIn().Find(fDescriptionID);
}

void QMExportingSaveAsFormat::DoSave(QMDocument& document, const QMFileSpec& file, QMSaveCopy) {
    QMCoreExportObjectFactory* factory = QMCoreExportObjectFactory::Instance();
    // Declared before the exporter, which writes into it, so that the block outlives the exporter
    // even when an exception unwinds the function.
    QMMemObject block(64 * 1024, 64 * 1024);
    std::unique_ptr<QMCoreExportObject> exporter =
        factory ? factory->CreateExportObject(fIdentifier, document, FolderName(file), block) : nullptr;
    // Having no factory and getting no exporter from it end alike, before the file is opened.
    if (!exporter) throw QMException("This document cannot be exported in this format", 0);
    // The export writes into memory, so a cancelled or failed export never
    // reaches the disk.
    if (exporter->Export() != 0) return;
    // The exporter and its stream are gone before the block is read, so nothing can still be
    // writing to it.
    exporter.reset();
    CheckWritten(document, file, block);
    QMFileStream out(file.GetPath(), kQMFileStreamWrite);
    out.Write(block.GetData(), block.GetLength());
    out.Close();
}

QMTextOnlyFormat::QMTextOnlyFormat()
    : QMExportingSaveAsFormat("txt", kPlainTextDescription, QMExportFormatID::kPlainText) {}

QMTextOnlyWithLayoutFormat::QMTextOnlyWithLayoutFormat()
    : QMExportingSaveAsFormat("txt", kLayoutTextDescription, QMExportFormatID::kLayoutText) {}

QMHTMLDocumentFormat::QMHTMLDocumentFormat()
    : QMExportingSaveAsFormat("html", kHTMLDescription, QMExportFormatID::kHTML) {}

QMRichTextFormat::QMRichTextFormat()
    : QMExportingSaveAsFormat("rtf", kRichTextDescription, QMExportFormatID::kRichText) {}

QMAvidScriptBasedEditingFormat::QMAvidScriptBasedEditingFormat()
    : QMExportingSaveAsFormat("txt", kAvidDescription, QMExportFormatID::kAvid) {}

QMFileConverterFormat::QMFileConverterFormat()
    : QMExportingSaveAsFormat("fcf", kFileConverterDescription, QMExportFormatID::kFileConverter) {}
