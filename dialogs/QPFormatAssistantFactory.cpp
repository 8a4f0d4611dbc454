/*
 * Supplies the Qt pre-scan dialog wherever the abstract factory is asked.
 */
#include "QPFormatAssistantFactory.h"

#include "QPPreScanDialog.h"

std::unique_ptr<QMPreScanDialogImp> QPFormatAssistantFactory::CreatePreScanDialog() {
    return std::make_unique<QPPreScanDialog>();
}
