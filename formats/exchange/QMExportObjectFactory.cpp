/*
 * Picks the export object for a format identifier and builds it over memory or a file. Both
 * CreateExportObject overloads go through Make, which settles the formats that need a special
 * stream and leaves the rest to Create with a text stream. The document's text and script elements
 * are found by dynamic_cast, so a document of another kind passes on null. The memory overload
 * also registers its block, which ExportToText depends on.
 */
#include "QMExportObjectFactory.h"

#include <filesystem>

#include "QMDataStream.h"
#include "QMExportFormatIDs.h"
#include "QMFileConverterExportObject.h"
#include "QMLegacyExportObjects.h"
#include "QMHTMLTextExportObject.h"
#include "QMLayoutTextExportObject.h"
#include "QMMemObject.h"
#include "QMOTextStream.h"
#include "QMSPDocument.h"
#include "QMPlatformDocument.h"
#include "QMScript.h"
#include "QMStringUtilities.h"
#include "QMTextExportObject.h"
#include "QMTxDocument.h"
#include "QMTxText.h"

namespace {

QMTextInterface* MainTextOf(QMDocument& document) {
    auto* text = dynamic_cast<QMTxDocument*>(&document);
    return text ? text->GetText() : nullptr;
}

// The script's elements, which say each paragraph's element code in the
// File Converter format; null for other documents.
const QMElementList* ElementsOf(QMDocument& document) {
    // The pointer leads into the script's own list, so the document must outlive its use.
    auto* script = dynamic_cast<QMSPDocument*>(&document);
    return script ? &script->GetScript().GetElementList() : nullptr;
}

// The page title of an export: the document's title as its window shows
// it, or its file's name, without the extension.
std::string TitleOf(const QMDocument& document) {
    // Without a platform document the title stays empty; the file name is not tried.
    const QMPlatformDocument* peer = document.GetPlatformDocument();
    if (!peer) return {};
    std::string title = peer->GetTitle();
    // An empty window title with the path drafts/Pilot.txt gives Pilot.txt here, and the extension
    // goes in the next step.
    if (title.empty()) title = std::filesystem::path(document.GetPathName()).filename().string();
    return StripExtension(title);
}

std::unique_ptr<QMExportObject> Create(const std::string& id, QMDocument& document, QMTextInterface* text,
                                       const std::string& name, std::unique_ptr<QMOStream> out) {
    if (id == QMExportFormatID::kLayoutText)
        return std::make_unique<QMLayoutTextExportObject>(text, std::move(out), name, false);
    // Both layout formats share one class; the last argument alone tells them apart.
    if (id == QMExportFormatID::kAvid)
        return std::make_unique<QMLayoutTextExportObject>(text, std::move(out), name, true);
    if (id == QMExportFormatID::kHTML)
        return std::make_unique<QMHTMLTextExportObject>(text, std::move(out), name, TitleOf(document));
    // The fallback: an identifier matched neither here nor in Make, kPlainText among them, gets
    // this object, so the result is never null.
    return std::make_unique<QMTextExportObject>(text, std::move(out), name);
}

// The export object of that format writing into the back end (memory or a
// file). The 5-7 document and template are the document's own data-stream
// form; the File Converter format is binary: a plain stream, no text stream.
template <class BackEnd>
std::unique_ptr<QMExportObject> Make(const std::string& id, QMDocument& document, const std::string& name,
                                     BackEnd& backEnd) {
    // Looked up before the format is known because each export object takes the text. It may be
    // null, which QMExportObject accepts.
    QMTextInterface* text = MainTextOf(document);
    // With a std::string on the left, == compares the characters of the identifier, not the
    // addresses of the constants.
    if (id == QMExportFormatID::kLegacyDocument)
        return std::make_unique<QMQMRExportObject>(text, document, std::make_unique<QMODataStream>(backEnd), name);
    if (id == QMExportFormatID::kLegacyTemplate)
        return std::make_unique<QMQuillmate5_7TemplateExportObject>(text, document,
                                                                    std::make_unique<QMODataStream>(backEnd), name);
    if (id == QMExportFormatID::kFileConverter)
        return std::make_unique<QMFileConverterExportObject>(text, ElementsOf(document),
                                                             std::make_unique<QMOStream>(backEnd), name);
    // Reached after the formats with their own stream have returned, so their bytes never pass
    // through a QMOTextStream.
    return Create(id, document, text, name, std::make_unique<QMOTextStream>(backEnd));
}

}  // namespace

std::unique_ptr<QMCoreExportObject> QMExportObjectFactory::CreateExportObject(const std::string& identifier,
                                                                              QMDocument& document,
                                                                              const std::string& name,
                                                                              QMMemObject& block) {
    std::unique_ptr<QMExportObject> object = Make(identifier, document, name, block);
    // The object keeps just this pointer and does not own the block, so the block has to live
    // until the caller has finished with the bytes ExportToText returns.
    object->SetMemoryBackEnd(&block);
    return object;
}

std::unique_ptr<QMCoreExportObject> QMExportObjectFactory::CreateExportObject(const std::string& identifier,
                                                                              QMDocument& document,
                                                                              const std::string& name,
                                                                              QMFileStream& file) {
    // No memory block is set for a file: Export writes the result, while ExportToText would run
    // the export and then answer null and 0.
    return Make(identifier, document, name, file);
}
