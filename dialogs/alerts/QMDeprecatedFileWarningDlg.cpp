/*
 * Wraps the platform's warning, fetched once in the constructor; the later calls go to it, or give
 * a cancelled, unticked answer when there is none.
 */
#include "QMDeprecatedFileWarningDlg.h"

#include "QMAlert.h"
#include "QMDialogFactory.h"

QMDeprecatedFileWarningDlg::QMDeprecatedFileWarningDlg(const std::string& message, const std::string& caption) {
    if (QMDialogFactory* factory = QMDialogFactory::Instance())
        SetImp(factory->CreateDeprecatedFileWarningDialog(message, caption));
}

int QMDeprecatedFileWarningDlg::Run() { return GetImp() ? GetImp()->Run() : kQMAlertCancel; }

// The choice starts out false, so ask after Run().
bool QMDeprecatedFileWarningDlg::GetDontShowAgain() const { return GetImp() && GetImp()->GetDontShowAgain(); }
