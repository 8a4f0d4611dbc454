#pragma once

// Where a print run draws its pages: a printer or a PDF file of the
// platform, with a drawing surface for what the program draws itself and
// the page's rectangle in the surface's units.

#include "QMGraphics.h"
#include "QMRect.h"

enum class QMPrintTarget { kPaper, kPDF };

class QMPrintContext {
public:
    QMPrintContext() = default;
    virtual ~QMPrintContext() = default;
    QMPrintContext(const QMPrintContext&) = delete;
    QMPrintContext& operator=(const QMPrintContext&) = delete;

    virtual QMGraphics& GetGraphics() = 0;
    // The paper of the current page.
    virtual QMRect GetPageRect() const = 0;
    virtual QMPrintTarget GetTarget() const = 0;
};
