/*
 * Fetches the platform dialog once, at construction, and runs it on request, so kQMAlertCancel can
 * mean Escape or that there was no dialog to show.
 */
#include "QMAskBeforeAutosaveDialog.h"

#include "QMAlert.h"
#include "QMDialogFactory.h"

QMAskBeforeAutosaveDialog::QMAskBeforeAutosaveDialog(const std::string& message, const std::string& caption,
                                                     const std::string& saveText) {
    if (QMDialogFactory* factory = QMDialogFactory::Instance())
        SetImp(factory->CreateAskBeforeAutosaveDialog(message, caption, saveText));
}

int QMAskBeforeAutosaveDialog::Run() { return GetImp() ? GetImp()->Run() : kQMAlertCancel; }
