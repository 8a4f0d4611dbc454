/*
 * Sets up a QPdfWriter whose unit is one point and starts the base class's painter on it, so that
 * drawing and paper size share the same numbers.
 */
#include "QPPdfPrintContext.h"

#include <QPageLayout>
#include <QPageSize>

namespace {

constexpr int kPointsPerInch = 72;

}  // namespace

QPPdfPrintContext::QPPdfPrintContext(const std::string& path, const QMRect& paper)
    : fPaper(paper), fWriter(std::make_unique<QPdfWriter>(QString::fromStdString(path))) {
    fWriter->setResolution(kPointsPerInch);
    fWriter->setPageLayout(QPageLayout(QPageSize(QSizeF(paper.width, paper.height), QPageSize::Point),
                                       QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    // Last, as the painter takes the resolution and page size when it starts.
    Begin(*fWriter);
}

// The painter ends before the writer goes: that writes the file's end.
QPPdfPrintContext::~QPPdfPrintContext() { Finish(); }

void QPPdfPrintContext::NewPage() { fWriter->newPage(); }
