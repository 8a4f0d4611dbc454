/*
 * Gives the areas it creates one shared cache that finds no printer.
 */
#include "QMPrintFactory.h"

std::shared_ptr<QMPrintAreaImp> QMNullPrintFactory::CreatePrintArea() {
    if (!fCache) fCache = std::make_shared<QMPrinterPageCache>([] { return std::optional<QMPrinterFacts>(); });
    return std::make_shared<QMCachedPrintArea>(fCache);
}

