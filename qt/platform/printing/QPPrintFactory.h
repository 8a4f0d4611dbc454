#pragma once

// The print factory of the window layer: print areas over one cache of
// the default printer's facts, and print settings of the default printer.

#include <memory>

#include "QMPrintFactory.h"

class QPPrintFactory : public QMPrintFactory {
public:
    QPPrintFactory();
    // The facts come from `askDefaultPrinter` (tests give a printer of
    // their own).
    explicit QPPrintFactory(QMPrinterPageCache::Asker askDefaultPrinter);

    std::shared_ptr<QMPrintAreaImp> CreatePrintArea() override;
    // The system's default printer, or none (its jobs then refuse to
    // start).
    QMPrintSpec CreateDefaultPrintSpec() override;

private:
    std::shared_ptr<QMPrinterPageCache> fCache;
};
