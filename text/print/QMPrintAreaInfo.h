#pragma once

// The page geometry of a printer: the paper rectangle and the printable
// rectangle, in points. Setting the paper makes the printable rectangle
// the paper inset by half an inch on each side. The default printer's
// paper comes from the registered QMPrinterPaperSource; without one it is
// US Letter.

#include "QMAbstractSingleton.h"
#include "QMRect.h"

class QMPrintAreaInfo {
public:
    QMPrintAreaInfo();

    // The default printer's geometry.
    static QMPrintAreaInfo Default();

    QMRect GetPageRect() const { return fPaper; }
    QMRect GetPrintableRect() const { return fPrintable; }
    void SetPageRect(const QMRect& paper);

    static constexpr int32_t kPrintableInset = 36;

private:
    QMRect fPaper;
    QMRect fPrintable;
};

// Where the default printer's paper is asked for (the print settings of
// the window layer).
class QMPrinterPaperSource : public QMAbstractSingleton<QMPrinterPaperSource> {
public:
    // The default printer's paper rectangle in points.
    virtual QMRect GetDefaultPaperRect() const = 0;
};
