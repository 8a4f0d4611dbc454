#pragma once

// The print area of the window layer: the default printer's facts come
// from Qt's printer list (CUPS), and the per-context answers from the
// printer of a Qt print context.

#include <memory>
#include <optional>

#include "QMPrintAreaImp.h"

class QPrinter;

// The paper and printable extent of a printer, in whole points.
QMPrinterFacts QPPrinterFacts(const QPrinter& printer);
// Whether a print server may be asked for printers: one is configured, its
// local socket exists or a local server listens. When none can answer,
// there is no default printer and the print system need not be loaded.
bool QPPrintServiceMayAnswer();
// The default printer's facts; none when the system has no default
// printer.
std::optional<QMPrinterFacts> QPDefaultPrinterFacts();

class QPPrintArea : public QMCachedPrintArea {
public:
    using QMCachedPrintArea::QMCachedPrintArea;

    int32_t GetTopUnprintable(const QMPrintContext& context) override;
    int32_t GetBottomUnprintable(const QMPrintContext& context) override;
    QMRect GetPageRectForContext(const QMPrintContext& context) override;
    QMRect GetPrintableRectForContext(const QMPrintContext& context) override;
    QMRect GetDeviceRectForContext(const QMPrintContext& context) override;
};
