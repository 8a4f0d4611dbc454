/*
 * Takes its platform dialog from the factory once, at construction, and passes the calls on to it;
 * without a dialog both flags read false.
 */
#include "QMPreScanDialog.h"

#include "QMFormatAssistantFactory.h"

QMPreScanDialog::QMPreScanDialog() {
    if (QMFormatAssistantFactory* factory = QMFormatAssistantFactory::Instance())
        SetImp(factory->CreatePreScanDialog());
}

QMPreScanChoice QMPreScanDialog::Run() { return GetImp() ? GetImp()->Run() : QMPreScanChoice::kCancelled; }

bool QMPreScanDialog::GetDoNotAsk() const { return GetImp() && GetImp()->GetDoNotAsk(); }

bool QMPreScanDialog::GetTurnOff() const { return GetImp() && GetImp()->GetTurnOff(); }
