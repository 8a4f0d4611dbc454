/*
 * Turns a file the writer picked into a script document of its own, choosing the reader by the
 * file's extension and then checking the content before loading it. Both readers fill a document
 * that already has a new script's defaults. A file that is no script gives null, while an XML file
 * that fails with a reason throws.
 */
#include "QMScriptCompareController.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "QMDataStream.h"
#include "QMException.h"
#include "QMFile.h"
#include "QMFileSpec.h"
#include "QMFileStream.h"
#include "QMFileTypeRegistry.h"
#include "QMSPDocument.h"
#include "QMXMLDocumentFactory.h"

namespace {

// OpenSecondScript compares these with the answer of GetFileTypeForExtension, so they must equal
// its numbers for the two extensions.
constexpr int kLegacyScriptKind = 5;  // ".qmr"
constexpr int kXMLScriptKind = 6;     // ".qmx"

int FileKindOf(const QMFile& file) {
    // The extension comes with its dot: "draft.old.QMX" gives ".QMX" and ends as "qmx". A name
    // without one is refused.
    std::string extension = std::filesystem::path(file.GetPath()).extension().string();
    if (extension.empty()) return kQMFileTypeNone;
    extension.erase(0, 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return GetFileTypeForExtension(extension);
}

}  // namespace

std::unique_ptr<QMSPDocument> QMScriptCompareController::CreateScriptDocument() {
    auto document = std::make_unique<QMSPDocument>();
    document->SetNewDocumentDefaults();
    return document;
}

std::unique_ptr<QMSPDocument> QMScriptCompareController::OpenSecondScript(const QMFile& file) {
    switch (FileKindOf(file)) {
        case kLegacyScriptKind: return ReadLegacyScript(file);
        case kXMLScriptKind: return OpenXMLScript(file);
        default: return nullptr;
    }
}

std::unique_ptr<QMSPDocument> QMScriptCompareController::OpenXMLScript(const QMFile& file) {
    QMXMLDocumentFactory* factory = QMXMLDocumentFactory::Instance();
    if (!factory) return nullptr;
    std::string why;
    std::unique_ptr<QMXMLDocument> xml =
        factory->OpenDocumentFile(QMFileSpec::QMFileSpecFromPath(file.GetPath()), &why);
    // A damaged script is refused with the reason, as opening it would be.
    if (!xml && !why.empty()) throw QMException(why, 0);
    if (!xml || xml->GetDocumentType() != "Script") return nullptr;
    std::unique_ptr<QMSPDocument> document = CreateScriptDocument();
    document->LoadFromXML(*xml, file.GetName());
    return document;
}

std::unique_ptr<QMSPDocument> QMScriptCompareController::ReadLegacyScript(const QMFile& file) {
    {
        // The block closes this stream before ReadFromFile takes the file from the start for
        // itself.
        QMFileStream stream(file, kQMFileStreamRead);
        QMIDataStream in(stream);
        if (!QMSPDocument::CanOpenAsScript(in)) return nullptr;
    }
    std::unique_ptr<QMSPDocument> document = CreateScriptDocument();
    document->ReadFromFile(file);
    return document;
}

