#pragma once

// Printing to a PDF file: pages of the given paper, in points (72 to the
// inch). The file is complete when the context goes.

#include <QPdfWriter>
#include <memory>
#include <string>

#include "QPPrintContext.h"

class QPPdfPrintContext : public QPPrintContext {
public:
    // `path` is a native file name (UTF-8); `paper` in points.
    QPPdfPrintContext(const std::string& path, const QMRect& paper);
    ~QPPdfPrintContext() override;

    QMRect GetPageRect() const override { return QMRect(0, 0, fPaper.width, fPaper.height); }
    QMPrintTarget GetTarget() const override { return QMPrintTarget::kPDF; }
    // Ends the page and begins the next.
    void NewPage();

private:
    QMRect fPaper;
    std::unique_ptr<QPdfWriter> fWriter;
};
