/*
 * Turns a save into a print job: DoSave hands the document to the virtual ExportPages, and each
 * override casts it to the kind it prints. The script path passes its pages and an optional title
 * page to QMExportScriptToPDF, while the text path asks the factory for a PDF context and runs the
 * job itself. Both return without printing when the document is of another kind or has no
 * multi-page text.
 */
#include "QMPDFExportFormats.h"

#include "QMMultiPageText.h"
#include "QMNumberedStringTable.h"
#include "QMPDFFactory.h"
#include "QMPrintOptions.h"
#include "QMPrintTxObject.h"
#include "QMSPDocument.h"
#include "QMSPTextPrintPages.h"
#include "QMScript.h"
#include "QMScriptPDFExport.h"

namespace {

constexpr int32_t kPDFDescription = 227;

// (0, 0, width, height) of the text's paper in points.
QMRect PaperOf(const QMMultiPageText& text) {
    const QMRect page = text.GetPageRect();
    return QMRect(0, 0, page.width, page.height);
}

// The print job's name: the document's path, or the PDF's name for a
// document that has no file of its own.
std::string JobName(const QMDocument& document, const QMFileSpec& file) {
    return document.GetPlatformDocument() ? document.GetPathName() : file.GetName();
}

}  // namespace

std::string QMPDFExportObject::GetDescription() const { return QMNumberedStringTable::BuiltIn().Find(kPDFDescription); }

void QMPDFExportObject::DoSave(QMDocument& document, const QMFileSpec& file, QMSaveCopy) {
    ExportPages(document, file);
}

void QMSPToPDFExportObject::ExportPages(QMDocument& document, const QMFileSpec& file) {
    auto* script = dynamic_cast<QMSPDocument*>(&document);
    auto* text = script ? dynamic_cast<QMMultiPageText*>(script->GetText()) : nullptr;
    if (!text) return;
    // Null when the flag is off or the script has no title page. The print and omit choice below
    // follows this pointer, not the flag.
    QMMultiPageText* titlePage = fIncludeTitlePage ? script->GetTitlePage().get() : nullptr;
    QMSPTextPrintPages pages(script->GetScript().GetText(), titlePage, nullptr);
    QMExportScriptToPDF(file, pages, PaperOf(*text), JobName(document, file),
                        titlePage ? QMTitlePage::kPrint : QMTitlePage::kOmit, QMPrintOptions::Instance(),
                        script->GetPrintPageRange());
}

void QMTextToPDFExportObject::ExportPages(QMDocument& document, const QMFileSpec& file) {
    auto* owner = dynamic_cast<QMTxDocument*>(&document);
    auto* text = owner ? dynamic_cast<QMMultiPageText*>(owner->GetText()) : nullptr;
    QMPDFFactory* factory = QMPDFFactory::Instance();
    if (!text || !factory) return;
    QMPrintContext context = factory->CreatePDFContext(file);
    // An empty context leaves nothing to print into, so no job is started.
    if (context.IsEmpty()) return;
    // The paper has to be set before the next statement, which moves the context into the print
    // object.
    context.SetPageRect(PaperOf(*text));
    QMPrintTxObject(std::move(context), JobName(document, file), *text, "").RunJob();
}
