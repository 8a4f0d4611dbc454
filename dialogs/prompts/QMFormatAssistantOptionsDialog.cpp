/*
 * Fetches the options dialog from its factory at construction and forwards Run to it, checking for
 * null each time.
 */
#include "QMFormatAssistantOptionsDialog.h"

#include "QMFormatAssistantFactory.h"

QMFormatAssistantOptionsDialog::QMFormatAssistantOptionsDialog() {
    if (QMFormatAssistantFactory* factory = QMFormatAssistantFactory::Instance())
        SetImp(factory->CreateOptionsDialog());
}

int QMFormatAssistantOptionsDialog::Run() { return GetImp() ? GetImp()->Run() : kCancel; }
