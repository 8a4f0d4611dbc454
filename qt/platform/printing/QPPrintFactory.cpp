/*
 * Print areas from one factory share a single cache of printer facts, while default settings look
 * up the system printer anew on each call.
 */
#include "QPPrintFactory.h"

#include <QPrinter>
#include <QPrinterInfo>

#include "QPPrintArea.h"
#include "QPPrintSpec.h"

QPPrintFactory::QPPrintFactory() : QPPrintFactory(&QPDefaultPrinterFacts) {}

QPPrintFactory::QPPrintFactory(QMPrinterPageCache::Asker askDefaultPrinter)
    : fCache(std::make_shared<QMPrinterPageCache>(std::move(askDefaultPrinter))) {}

std::shared_ptr<QMPrintAreaImp> QPPrintFactory::CreatePrintArea() { return std::make_shared<QPPrintArea>(fCache); }

QMPrintSpec QPPrintFactory::CreateDefaultPrintSpec() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    std::shared_ptr<QPrinter> printer;
    // Without a default printer the settings are still made, around a null pointer.
    if (!info.isNull()) printer = std::make_shared<QPrinter>(info);
    return QMPrintSpec(std::make_shared<QPPrintSpec>(std::move(printer)));
}
