/*
 * Builds the format lists afresh and finds a format by comparing descriptions exactly. A save
 * lookup goes from the script's PDF object to the save list and then to QMFindExportFormat, which
 * does the same for a text document's PDF object before searching the export list.
 */
#include "QMSaveAsFormatRegistry.h"

#include "QMExportSaveAsFormats.h"
#include "QMLegacyExportObjects.h"
#include "QMPDFExportFormats.h"
#include "QMPrintOptions.h"
#include "QMXMLSaveAsFormats.h"

QMSaveAsFormatList QMExportFormatList(QMDocumentKind kind) {
    QMSaveAsFormatList list;
    list.emplace_back(new QMQuillmateTemplateFormat);
    list.emplace_back(new QMQMRFormat);
    list.emplace_back(new QMQuillmate5_7TemplateFormat);
    list.emplace_back(new QMRichTextFormat);
    list.emplace_back(new QMTextOnlyFormat);
    list.emplace_back(new QMTextOnlyWithLayoutFormat);
    list.emplace_back(new QMHTMLDocumentFormat);
    // Two formats are for scripts alone, so a script's list has ten entries and a text document's
    // eight.
    if (kind == QMDocumentKind::kScript) {
        list.emplace_back(new QMFileConverterFormat);
        list.emplace_back(new QMAvidScriptBasedEditingFormat);
    }
    list.emplace_back(new QMPDFExportObject);
    return list;
}

QMSaveAsFormatList QMSaveFormatList(QMDocumentKind) { return {QMSaveAsFormat(new QMXMLFormat)}; }

QMSaveAsFormat QMFindFormat(const QMSaveAsFormatList& formats, const std::string& description) {
    for (const QMSaveAsFormat& format : formats)
        if (format.GetDescription() == description) return format;
    return QMSaveAsFormat::Null();
}

namespace {

// An empty description stands for "not found", so every real format needs one that is not empty.
bool IsNull(const QMSaveAsFormat& format) { return format.GetDescription().empty(); }

}  // namespace

QMSaveAsFormat QMFindExportFormat(QMDocumentKind kind, const std::string& description) {
    if (kind == QMDocumentKind::kText) {
        // Compared before the list is searched, because the list's plain PDF object has the same
        // description and would be found instead.
        QMSaveAsFormat pdf(new QMTextToPDFExportObject);
        if (pdf.GetDescription() == description) return pdf;
    }
    return QMFindFormat(QMExportFormatList(kind), description);
}

QMSaveAsFormat QMFindSaveFormat(QMDocumentKind kind, const std::string& description) {
    if (kind == QMDocumentKind::kScript) {
        // The title page option is read now; changing it later does not affect the object
        // returned.
        QMSaveAsFormat pdf(new QMSPToPDFExportObject(QMPrintOptions::Instance().printTitlePage));
        if (pdf.GetDescription() == description) return pdf;
    }
    QMSaveAsFormat found = QMFindFormat(QMSaveFormatList(kind), description);
    return IsNull(found) ? QMFindExportFormat(kind, description) : found;
}
