/*
 * Holds a printer, orientation and paper size until a job needs them: orientation is set on the
 * shared printer at once, while paper waits and goes to each context as it is created.
 */
#include "QPPrintSpec.h"

#include <QPageLayout>
#include <QPrinter>

#include "QPPrintContext.h"

QPPrintSpec::QPPrintSpec(std::shared_ptr<QPrinter> printer) : fPrinter(std::move(printer)) {}

QPPrintSpec::~QPPrintSpec() = default;

QMPrintContext QPPrintSpec::CreatePrintContext() {
    auto context = std::make_shared<QPPrintContext>(fPrinter);
    // Zero or less on either side counts as no paper set; 8.5 by 11 inches becomes 612 by 792
    // points.
    if (fPaperWidth > 0 && fPaperHeight > 0)
        context->SetPageRect(QMRect(0, 0, QPRoundPoints(fPaperWidth * 72), QPRoundPoints(fPaperHeight * 72)));
    return QMPrintContext(std::move(context));
}

void QPPrintSpec::SetOrientation(QMPageOrientation orientation) {
    fOrientation = orientation;
    if (fPrinter)
        fPrinter->setPageOrientation(orientation == QMPageOrientation::kLandscape ? QPageLayout::Landscape
                                                                                 : QPageLayout::Portrait);
}

// The paper goes to the jobs of these settings only; other documents
// keep theirs.
void QPPrintSpec::SetPaperSize(double widthInches, double heightInches) {
    fPaperWidth = widthInches;
    fPaperHeight = heightInches;
}

void QPPrintSpec::SetPrinter(std::shared_ptr<QPrinter> printer) {
    fPrinter = std::move(printer);
    // The newcomer takes on the stored orientation, replacing its own.
    SetOrientation(fOrientation);
}
