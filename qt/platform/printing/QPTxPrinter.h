#pragma once

// The page printer of the window layer: draws a page of a text's engine
// document into a Qt print context (a PDF or a printer), and answers
// false for other contexts, which are not its to draw into.

#include "QMTxPrinterFactory.h"
#include "TxDevice.h"
#include "TxGlobals.h"

class QPGraphicsContext;

class QPTxPrinter : public QMTxPrinterImp {
public:
    bool PrintPage(QMMultiPageText& text, QMPrintContext& context, int32_t pageStart) override;

    // The engine device record for a print context's engine context: its
    // resolution is the context's, horizontal and vertical each in its own
    // field.
    static void InitPrintDevice(TxGlobals* globals, QPGraphicsContext& context, TxDevice* out);
};

class QPTxPrinterFactory : public QMTxPrinterFactory {
public:
    std::unique_ptr<QMTxPrinterImp> CreatePrinter() override { return std::make_unique<QPTxPrinter>(); }
};
