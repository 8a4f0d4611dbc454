#pragma once

// The print settings of the window layer: the printer a job goes to
// (Qt's, over CUPS; none where the system has no printer), its
// orientation and the paper of its jobs.

#include <memory>

#include "QMPrintSpec.h"
#include "QPPrinterChoice.h"

class QPrinter;

class QPPrintSpec : public QMPrintSpecImp, public QPPrinterChoice {
public:
    // `printer` may be null: the contexts then refuse their jobs.
    explicit QPPrintSpec(std::shared_ptr<QPrinter> printer);
    ~QPPrintSpec() override;

    // A printer context with these settings' paper, when set.
    QMPrintContext CreatePrintContext() override;
    void SetOrientation(QMPageOrientation orientation) override;
    void SetPaperSize(double widthInches, double heightInches) override;

    QPrinter* GetPrinter() const { return fPrinter.get(); }
    // The printer the print dialog chose.
    void SetPrinter(std::shared_ptr<QPrinter> printer);
    std::shared_ptr<QPrinter> GetChosenPrinter() const override { return fPrinter; }
    void SetChosenPrinter(std::shared_ptr<QPrinter> printer) override { SetPrinter(std::move(printer)); }
    QMPageOrientation GetOrientation() const { return fOrientation; }
    double GetPaperWidth() const { return fPaperWidth; }
    double GetPaperHeight() const { return fPaperHeight; }

private:
    std::shared_ptr<QPrinter> fPrinter;
    QMPageOrientation fOrientation = QMPageOrientation::kPortrait;
    double fPaperWidth = 0;
    double fPaperHeight = 0;
};
