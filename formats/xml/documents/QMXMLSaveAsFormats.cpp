/*
 * Both formats end up in WriteXML, which throws when nothing can be written, so after a failure
 * neither TakeFile nor SetTitle is reached. The template format leaves the writing to QMXMLFormat
 * and adds only the mark before it and the file after it.
 */
#include "QMXMLSaveAsFormats.h"

#include "QMDocument.h"
#include "QMException.h"
#include "QMFileSpec.h"
#include "QMNumberedStringTable.h"
#include "QMPlatformDocument.h"
#include "QMXMLDocumentFactory.h"

namespace {

constexpr int32_t kDocumentDescription = 61590;
constexpr int32_t kTemplateDescription = 232;

void WriteXML(QMDocument& document, const QMFileSpec& file) {
    QMXMLDocumentFactory* factory = QMXMLDocumentFactory::Instance();
    std::unique_ptr<QMXMLDocument> xml = factory ? factory->CreateDocumentFor(document) : nullptr;
    // A missing factory and a factory that makes nothing for this document both end here, so the
    // call below never meets a null.
    if (!xml) throw QMException("This document cannot be saved as a Quillmate document", 0);
    xml->SaveToFile(file);
}

void TakeFile(QMDocument& document, const QMFileSpec& file) {
    if (QMPlatformDocument* peer = document.GetPlatformDocument()) peer->AttachFile(file);
}

}  // namespace

std::string QMXMLFormat::GetDescription() const {
    return QMNumberedStringTable::BuiltIn().Find(kDocumentDescription);
}

void QMXMLFormat::DoSave(QMDocument& document, const QMFileSpec& file, QMSaveCopy copy) {
    WriteXML(document, file);
    if (copy == QMSaveCopy::kCopy) return;
    TakeFile(document, file);
    if (document.GetPlatformDocument()) document.SetTitle(file.GetName());
}

std::string QMQuillmateTemplateFormat::GetDescription() const {
    return QMNumberedStringTable::BuiltIn().Find(kTemplateDescription);
}

void QMQuillmateTemplateFormat::DoSave(QMDocument& document, const QMFileSpec& file, QMSaveCopy copy) {
    document.SetSavedAsTemplate(true);
    QMXMLFormat().SaveAs(document, file, copy);
    // For a copy QMXMLFormat returns before its own TakeFile, so this call is what attaches the
    // template.
    TakeFile(document, file);
}
