#pragma once

// Creates the objects that print texts. Held program-wide.

#include <cstdint>
#include <memory>

#include "QMAbstractSingleton.h"

class QMMultiPageText;
class QMPrintContext;

// Draws one page of a text's engine document into a print context.
class QMTxPrinterImp {
public:
    QMTxPrinterImp() = default;
    virtual ~QMTxPrinterImp() = default;
    QMTxPrinterImp(const QMTxPrinterImp&) = delete;
    QMTxPrinterImp& operator=(const QMTxPrinterImp&) = delete;

    // The page that starts at `pageStart`; false when the context is not
    // one this printer draws into or the page could not be drawn.
    virtual bool PrintPage(QMMultiPageText& text, QMPrintContext& context, int32_t pageStart) = 0;
};

class QMTxPrinterFactory : public QMAbstractSingleton<QMTxPrinterFactory> {
public:
    virtual std::unique_ptr<QMTxPrinterImp> CreatePrinter() = 0;
};

// Registered while the program has no printing: its printer prints
// nothing and says so.
class QMNullTxPrinterFactory : public QMTxPrinterFactory {
public:
    std::unique_ptr<QMTxPrinterImp> CreatePrinter() override;
};
