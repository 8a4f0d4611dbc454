/*
 * Chooses the export object by identifier: rich text gets a QMRTFExportObject, and any other
 * identifier goes on to the base class unchanged. The two overloads differ in where the bytes end
 * up, a memory block or a file stream. Either way the destination is wrapped in a QMOTextStream
 * that the export object then owns.
 */
#include "QMRTFExportObjectFactory.h"

#include "QMExportFormatIDs.h"
#include "QMOTextStream.h"
#include "QMRTFExportObject.h"
#include "QMTxDocument.h"
#include "QMTxText.h"

namespace {

// Null for a document that is no QMTxDocument; the export object is still made, without a text.
QMTextInterface* MainTextOf(QMDocument& document) {
    auto* text = dynamic_cast<QMTxDocument*>(&document);
    return text ? text->GetText() : nullptr;
}

}  // namespace

std::unique_ptr<QMCoreExportObject> QMRTFExportObjectFactory::CreateExportObject(const std::string& identifier,
                                                                                 QMDocument& document,
                                                                                 const std::string& name,
                                                                                 QMMemObject& block) {
    if (identifier != QMExportFormatID::kRichText)
        return QMExportObjectFactory::CreateExportObject(identifier, document, name, block);
    auto object = std::make_unique<QMRTFExportObject>(MainTextOf(document), std::make_unique<QMOTextStream>(block), name);
    // The block stays the caller's: the stream gets it by reference and the object by address.
    object->SetMemoryBackEnd(&block);
    return object;
}

std::unique_ptr<QMCoreExportObject> QMRTFExportObjectFactory::CreateExportObject(const std::string& identifier,
                                                                                 QMDocument& document,
                                                                                 const std::string& name,
                                                                                 QMFileStream& file) {
    if (identifier != QMExportFormatID::kRichText)
        return QMExportObjectFactory::CreateExportObject(identifier, document, name, file);
    return std::make_unique<QMRTFExportObject>(MainTextOf(document), std::make_unique<QMOTextStream>(file), name);
}
