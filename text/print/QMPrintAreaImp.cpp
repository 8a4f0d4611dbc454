/*
 * Turns what a printer reports into the three rectangles kept in the page cache; Get asks the
 * printer only while the cache is empty.
 */
#include "QMPrintAreaImp.h"

namespace {

constexpr int32_t kFourInches = 288;

}  // namespace

QMRect QMPrintableRectOf(const QMRect& paper) {
    // Letter, 612 x 792, becomes 540 x 720 at (36, 36).
    return QMRect(paper.x + kQMPrintableInset, paper.y + kQMPrintableInset, paper.width - 2 * kQMPrintableInset,
                  paper.height - 2 * kQMPrintableInset);
}

QMPrinterPages QMPagesForPrinter(const std::optional<QMPrinterFacts>& facts) {
    QMPrinterPages pages;
    pages.paper = facts ? facts->paper : kQMLetterPaper;
    pages.printable = QMPrintableRectOf(pages.paper);
    pages.device = facts ? facts->device : pages.printable;
    if (pages.paper.width < kFourInches) {
        pages.paper = kQMLetterPaper;
        // The reported device extent belongs to the rejected paper, so it is replaced too.
        pages.printable = pages.device = QMPrintableRectOf(kQMLetterPaper);
        pages.fallback = QMPaperFallback::kYes;
    }
    return pages;
}

const QMPrinterPages& QMPrinterPageCache::Get() {
    if (!fPages) Refresh();
    return *fPages;
}

