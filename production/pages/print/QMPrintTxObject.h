#pragma once

// Prints the pages of a text laid out on pages (a rich-text document),
// those the page-range text names, first to last.

#include <cstdint>
#include <string>

#include "QMPageNavigator.h"
#include "QMPrintObject.h"
#include "QMTxPrinter.h"

class QMMultiPageText;

class QMPrintTxObject : public QMPrintObject {
public:
    QMPrintTxObject(QMPrintContext context, std::string jobName, QMMultiPageText& text, const std::string& rangeText);

    // Starts the job when the range names a page; a range that names none
    // shows its error. False when nothing was printed or the job failed.
    bool RunJob();

    bool PrintPage(int32_t index) override;
    std::string GetJobTitle() const override;
    int32_t GetPageCount() const override { return fNavigator.CountSelected(); }

private:
    QMMultiPageText& fText;
    QMPageNavigator fNavigator;
    QMTxPrinter fPrinter;
};
