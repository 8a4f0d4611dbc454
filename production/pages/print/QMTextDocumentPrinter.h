#pragma once

// Prints a text document (a rich text on pages): Prepare shows the print
// dialog; Print prints the pages that the page-range text of the print
// settings names (all when it is empty) on the chosen printer, each page
// the size of the text's paper.

#include "QMPrintMgr.h"

class QMMultiPageText;

class QMTextDocumentPrinter : public QMPrintMgr {
public:
    // The document's text must be laid out on pages; anything else throws
    // std::invalid_argument.
    QMTextDocumentPrinter(QMPrintSpec spec, QMDocument* document);
    ~QMTextDocumentPrinter() override;

    bool Prepare() override;
    void Print() override;
    // Whether Prepare goes on at once, without the print dialog.
    void SetSkipDialog(bool skip) { fSkipDialog = skip; }

private:
    QMMultiPageText& fText;
    bool fSkipDialog = false;
};
