/*
 * Checks a set of page margins against the chosen paper and writes it into a paginated text.
 * CheckRoom answers an empty string when the entry fits; Apply does not call it, so the caller
 * must ask first. Apply and QMPageGeometry::ApplyTo share one order: page data, forgotten header
 * heights, page size, then the announcement and redraw.
 */
#include "QMDocumentMarginsPage.h"

#include <algorithm>

#include "QMHeaderFooterMarginCheck.h"
#include "QMMultiPageText.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMPageSize.h"
#include "QMPrintFactory.h"
#include "QMProgramRangeSpecs.h"

namespace {

// A name that is not among the known sizes falls back to the printer's page size.
QMPageSize PaperNamed(const std::string& name) {
    QMPageSize known;
    return QMFindKnownPageSizeByName(name, known) ? known : QMMultiPageText::GetPrinterPageSize();
}

void PagesChanged(QMMultiPageText& text) {
    if (QMNotificationCenter* center = QMNotificationCenter::Instance())
        center->PostNamedMessage(QMNotificationNames::kPageSizeChanged, text.AsSender());
    text.InvalidateRange(QMProgramRangeSpecs::Document());
}

}  // namespace

// Takes a copy of the values, so a later ApplyTo can restore them after the text has changed.
QMPageGeometry QMPageGeometry::Of(QMMultiPageText& text) {
    const QMMultiPageData& data = text.GetPageData();
    return {data.topMargin, data.bottomMargin, data.headerOffset, data.footerOffset, text.GetPageSize()};
}

void QMPageGeometry::ApplyTo(QMMultiPageText& text) const {
    QMMultiPageData& data = text.GetPageData();
    data.topMargin = topMargin;
    data.bottomMargin = bottomMargin;
    data.headerOffset = headerMargin;
    data.footerOffset = footerMargin;
    data.headerMgr.ForgetHeights();
    text.SetPageSize(paper.width, paper.height);
    PagesChanged(text);
}

std::string QMDocumentMarginsPage::CheckRoom() const {
    const QMPageSize paper = PaperNamed(fEntry.paperName);
    // The larger claim wins: the top margin, or the header margin plus one header line. On paper
    // 792 points high, 72 taken at each end leaves 648 for the text.
    const int32_t top = std::max(fEntry.top, fEntry.header + kHeaderLineHeight);
    const int32_t bottom = std::max(fEntry.bottom, fEntry.footer + kHeaderLineHeight);
    if (paper.HeightInPoints() - top - bottom >= kLeastTextHeight) return {};
    return "These margins leave less than an inch for the text on " + paper.name +
           " paper. Make the top, bottom, header or footer margin smaller.";
}

void QMDocumentMarginsPage::Apply() {
    QMMultiPageData& data = fText.GetPageData();
    data.topMargin = fEntry.top;
    data.bottomMargin = fEntry.bottom;
    data.headerOffset = fEntry.header;
    data.footerOffset = fEntry.footer;
    data.headerMgr.ForgetHeights();
    // Lays the pages out again on the new paper and reserves.
    fText.SetPageSizeByName(fEntry.paperName);
    PagesChanged(fText);
    // The default printer's strips, as printing asks of the job's.
    QMPrintFactory* printing = QMPrintFactory::Instance();
    // Comes last because it looks at the text with its new margins and paper. Without a print
    // factory a default-constructed spec is used.
    CheckHeaderFooterMargins(fText, printing ? printing->CreateDefaultPrintSpec() : QMPrintSpec());
}
