/*
 * Hands the options dialog and the question before printing to the caller, who owns them, while
 * the assistant window is opened by its own class and looks after its own lifetime.
 */
#include "QPFormatAssistantFactory.h"

#include <QCoreApplication>
#include <QTimer>

#include "QPFormatAssistantDialog.h"
#include "QPFormatAssistantOptionsDialog.h"
#include "QPPreScanDialog.h"

void QPFormatAssistantFactory::ShowFormatAssistant() {
    // A zero delay runs the call once control is back in the event loop.
    QTimer::singleShot(0, QCoreApplication::instance(), [] { QPFormatAssistantDialog::Open(); });
}

std::unique_ptr<QMFormatAssistantOptionsDialogImp> QPFormatAssistantFactory::CreateOptionsDialog() {
    return std::make_unique<QPFormatAssistantOptionsDialog>();
}

std::unique_ptr<QMPreScanDialogImp> QPFormatAssistantFactory::CreatePreScanDialog() {
    return std::make_unique<QPPreScanDialog>();
}
