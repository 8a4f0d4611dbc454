/*
 * Answers how large the paper is and how much of it a device can print on, in whole points. The
 * facts come from a QPrinter or from the Qt context behind a QMPrintContext; the rectangle methods
 * choose between that context and the area's own rectangles by the kind of device. Device
 * rectangles start at 0,0 and show the margins only in their reduced size.
 */
#include "QPPrintArea.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

#include "QMPrintContext.h"
#include "QPPrintContext.h"

namespace {

// Null when the context's implementation is not a Qt one; callers then fall back to 0 or to the
// area's own rectangles.
QPPrintContext* QtContext(const QMPrintContext& context) {
    return dynamic_cast<QPPrintContext*>(context.GetImp());
}

// The paper of the context's device, and the part of it the device
// prints on.
QMPrinterFacts ContextFacts(QPPrintContext& context) {
    const QMRect paper = context.GetPaperRect();
    const QMarginsF margins = context.GetUnprintableMargins();
    // Both margins are added before rounding, so their fractions are rounded once. Paper 612 wide
    // with margins of 18 and 18 leaves 576.
    const int32_t width = paper.width - QPRoundPoints(margins.left() + margins.right());
    const int32_t height = paper.height - QPRoundPoints(margins.top() + margins.bottom());
    return {paper, QMRect(0, 0, width, height)};
}

}  // namespace

QMPrinterFacts QPPrinterFacts(const QPrinter& printer) {
    QPageLayout layout = printer.pageLayout();
    // Changes this copy only. minimumMargins answers in the layout's units, so points must be set
    // before it is asked.
    layout.setUnits(QPageLayout::Point);
    const QRectF paper = layout.fullRectPoints();
    const QMarginsF margins = layout.minimumMargins();
    return {QMRect(0, 0, QPRoundPoints(paper.width()), QPRoundPoints(paper.height())),
            QMRect(0, 0, QPRoundPoints(paper.width() - margins.left() - margins.right()),
                   QPRoundPoints(paper.height() - margins.top() - margins.bottom()))};
}

std::optional<QMPrinterFacts> QPDefaultPrinterFacts() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return std::nullopt;
    const QPrinter printer(info);
    return QPPrinterFacts(printer);
}

int32_t QPPrintArea::GetTopUnprintable(const QMPrintContext& context) {
    QPPrintContext* qt = QtContext(context);
    return qt ? QPRoundPoints(qt->GetUnprintableMargins().top()) : 0;
}

int32_t QPPrintArea::GetBottomUnprintable(const QMPrintContext& context) {
    QPPrintContext* qt = QtContext(context);
    return qt ? QPRoundPoints(qt->GetUnprintableMargins().bottom()) : 0;
}

QMRect QPPrintArea::GetPageRectForContext(const QMPrintContext& context) {
    QPPrintContext* qt = QtContext(context);
    // A printer's own paper overrides the area's page; a preview or a PDF uses the area's.
    if (qt && qt->GetKind() == QPPrintDeviceKind::kPrinter) return qt->GetPaperRect();
    return GetPageRect();
}

QMRect QPPrintArea::GetPrintableRectForContext(const QMPrintContext& context) {
    QPPrintContext* qt = QtContext(context);
    // The reverse of the choice for the page: here the preview is worked out from its paper, and a
    // printer uses the area's rectangle.
    if (qt && qt->GetKind() == QPPrintDeviceKind::kPreview) return QMPrintableRectOf(qt->GetPaperRect());
    return GetPrintableRect();
}

QMRect QPPrintArea::GetDeviceRectForContext(const QMPrintContext& context) {
    QPPrintContext* qt = QtContext(context);
    if (qt && qt->GetKind() == QPPrintDeviceKind::kPreview) return ContextFacts(*qt).device;
    return GetDeviceRect();
}
