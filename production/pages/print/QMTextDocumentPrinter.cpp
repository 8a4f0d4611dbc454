/*
 * Prints a paged text document by giving a context the text's paper size and running a text print
 * job over the page range from the print settings.
 */
#include "QMTextDocumentPrinter.h"

#include <stdexcept>

#include "QMMultiPageText.h"
#include "QMPrintTxObject.h"
#include "QMTxDocument.h"
#include "QMRunPrintDialog.h"

namespace {

QMMultiPageText& PagedTextOf(QMDocument* document) {
    auto* owner = dynamic_cast<QMTxDocument*>(document);
    // A null document, another kind of document and a text without pages all end as null here, so
    // one check rejects them.
    auto* text = owner ? dynamic_cast<QMMultiPageText*>(owner->GetText()) : nullptr;
    if (!text) throw std::invalid_argument("a text document on pages is needed to print");
    return *text;
}

}  // namespace

QMTextDocumentPrinter::QMTextDocumentPrinter(QMPrintSpec spec, QMDocument* document)
    : QMPrintMgr(std::move(spec), document), fText(PagedTextOf(document)) {}

QMTextDocumentPrinter::~QMTextDocumentPrinter() = default;

bool QMTextDocumentPrinter::Prepare() { return fSkipDialog || QMRunPrintDialog(GetDocument(), GetPrintSpec()); }

void QMTextDocumentPrinter::Print() {
    QMPrintContext context = GetPrintSpec().CreatePrintContext();
    const QMRect page = fText.GetPageRect();
    // Only the size is kept; the origin moves to (0, 0).
    context.SetPageRect(QMRect(0, 0, page.width, page.height));
    QMPrintTxObject(std::move(context), GetDocument()->GetPathName(), fText, GetPrintSpec().GetPageRange()).RunJob();
}
