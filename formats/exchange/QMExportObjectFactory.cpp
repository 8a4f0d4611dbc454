#include "QMExportObjectFactory.h"

#include "QMDataStream.h"
#include "QMExportFormatIDs.h"
#include "QMFileConverterExportObject.h"
#include "QMLegacyExportObjects.h"
#include "QMHTMLTextExportObject.h"
#include "QMLayoutTextExportObject.h"
#include "QMMemObject.h"
#include "QMOTextStream.h"
#include "QMSPDocument.h"
#include "QMScript.h"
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
    auto* script = dynamic_cast<QMSPDocument*>(&document);
    return script ? &script->GetScript().GetElementList() : nullptr;
}

std::unique_ptr<QMExportObject> Create(const std::string& id, QMTextInterface* text, const std::string& name,
                                       std::unique_ptr<QMOStream> out) {
    if (id == QMExportFormatID::kLayoutText)
        return std::make_unique<QMLayoutTextExportObject>(text, std::move(out), name, false);
    if (id == QMExportFormatID::kAvid)
        return std::make_unique<QMLayoutTextExportObject>(text, std::move(out), name, true);
    if (id == QMExportFormatID::kHTML) return std::make_unique<QMHTMLTextExportObject>(text, std::move(out), name);
    return std::make_unique<QMTextExportObject>(text, std::move(out), name);
}

// The 5-7 document and template: the document's own data-stream form.
template <class BackEnd>
std::unique_ptr<QMExportObject> CreateLegacy(const std::string& id, QMDocument& document, const std::string& name,
                                             BackEnd& backEnd) {
    if (id == QMExportFormatID::kLegacyDocument)
        return std::make_unique<QMQMRExportObject>(MainTextOf(document), document,
                                                   std::make_unique<QMODataStream>(backEnd), name);
    if (id == QMExportFormatID::kLegacyTemplate)
        return std::make_unique<QMQuillmate5_7TemplateExportObject>(MainTextOf(document), document,
                                                                    std::make_unique<QMODataStream>(backEnd), name);
    return nullptr;
}

}  // namespace

std::unique_ptr<QMCoreExportObject> QMExportObjectFactory::CreateExportObject(const std::string& identifier,
                                                                              QMDocument& document,
                                                                              const std::string& name,
                                                                              QMMemObject& block) {
    if (std::unique_ptr<QMExportObject> legacy = CreateLegacy(identifier, document, name, block)) {
        legacy->SetMemoryBackEnd(&block);
        return legacy;
    }
    std::unique_ptr<QMExportObject> object;
    // The File Converter format is binary: a plain stream, no text stream.
    if (identifier == QMExportFormatID::kFileConverter)
        object = std::make_unique<QMFileConverterExportObject>(MainTextOf(document), ElementsOf(document),
                                                               std::make_unique<QMOStream>(block), name);
    else
        object = Create(identifier, MainTextOf(document), name, std::make_unique<QMOTextStream>(block));
    object->SetMemoryBackEnd(&block);
    return object;
}

std::unique_ptr<QMCoreExportObject> QMExportObjectFactory::CreateExportObject(const std::string& identifier,
                                                                              QMDocument& document,
                                                                              const std::string& name,
                                                                              QMFileStream& file) {
    if (std::unique_ptr<QMExportObject> legacy = CreateLegacy(identifier, document, name, file)) return legacy;
    if (identifier == QMExportFormatID::kFileConverter)
        return std::make_unique<QMFileConverterExportObject>(MainTextOf(document), ElementsOf(document),
                                                             std::make_unique<QMOStream>(file), name);
    return Create(identifier, MainTextOf(document), name, std::make_unique<QMOTextStream>(file));
}
