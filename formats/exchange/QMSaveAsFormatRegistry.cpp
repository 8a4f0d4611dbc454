#include "QMSaveAsFormatRegistry.h"

#include "QMExportSaveAsFormats.h"
#include "QMPDFExportFormats.h"
#include "QMPrintOptions.h"
#include "QMXMLSaveAsFormats.h"

// The exports of the 5-7 document and template and rich text (which goes
// after the 5-7 template, before plain text) are not written yet: their formats are left out of the
// lists rather than offered with a file of another kind behind them.
QMSaveAsFormatList QMExportFormatList(QMDocumentKind kind) {
    QMSaveAsFormatList list;
    list.emplace_back(new QMQuillmateTemplateFormat);
    list.emplace_back(new QMTextOnlyFormat);
    list.emplace_back(new QMTextOnlyWithLayoutFormat);
    list.emplace_back(new QMHTMLDocumentFormat);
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

bool IsNull(const QMSaveAsFormat& format) { return format.GetDescription().empty(); }

}  // namespace

QMSaveAsFormat QMFindExportFormat(QMDocumentKind kind, const std::string& description) {
    if (kind == QMDocumentKind::kText) {
        QMSaveAsFormat pdf(new QMTextToPDFExportObject);
        if (pdf.GetDescription() == description) return pdf;
    }
    return QMFindFormat(QMExportFormatList(kind), description);
}

QMSaveAsFormat QMFindSaveFormat(QMDocumentKind kind, const std::string& description) {
    if (kind == QMDocumentKind::kScript) {
        QMSaveAsFormat pdf(new QMSPToPDFExportObject(QMPrintOptions::Instance().printTitlePage));
        if (pdf.GetDescription() == description) return pdf;
    }
    QMSaveAsFormat found = QMFindFormat(QMSaveFormatList(kind), description);
    return IsNull(found) ? QMFindExportFormat(kind, description) : found;
}
