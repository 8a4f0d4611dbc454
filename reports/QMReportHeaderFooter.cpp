/*
 * Rebuilds the header and footer texts of a header manager from a report's description. Each text
 * is emptied, written through its own QMTxReportOutput and closed with EndReport; the manager's
 * heights are forgotten once both are done.
 */
#include "QMReportHeaderFooter.h"

#include "QMHeaderMgr.h"
#include "QMProgramRangeSpecs.h"
#include "QMTxReportOutput.h"
#include "QMTxText.h"

namespace {

// Emptying first makes a second install replace the earlier text instead of adding to it. An empty
// text is left alone.
void Clear(QMTxText& text) {
    if (text.GetTextLength() > 0) text.DeleteRangeRaw(QMProgramRangeSpecs::Document());
}

}  // namespace

void QMInstallReportHeaderFooter(QMHeaderMgr& headers, const QMReportHeaderFooter& headerFooter) {
    headers.SetHeaderShown(QMShown::kShown, QMOnFirstPage::kNo);
    headers.SetFooterShown(QMShown::kShown, QMOnFirstPage::kYes);

    QMTxText& header = headers.GetHeaderText();
    Clear(header);
    QMTxReportOutput top(header);
    top.ApplyElement(headerFooter.header);
    top.Insert(headerFooter.titleLine);
    // The stop sits one point inside the right indent: 539 for an indent of 540. The tab inserted
    // next carries the page number to it.
    top.SetTabStop(headerFooter.header.RightIndent() - 1, QMReportTab::kRight);
    top.Insert("\t");
    top.InsertHeaderField(QMHeaderField::kPage);
    for (const QMReportHeaderFooter::Line& line : headerFooter.extraLines) {
        // The return ends the paragraph above in its own format; the line
        // then starts a paragraph of its own element and tab stops.
        top.Insert("\r");
        top.ClearTabStops();
        top.ApplyElement(line.element);
        for (const auto& [kind, position] : line.tabs) top.SetTabStop(position, kind);
        top.Insert(line.text);
    }
    top.EndReport();

    QMTxText& footer = headers.GetFooterText();
    Clear(footer);
    QMTxReportOutput bottom(footer);
    bottom.ApplyElement(headerFooter.footer);
    bottom.InsertHeaderField(QMHeaderField::kDate);
    bottom.EndReport();
    headers.ForgetHeights();
}
