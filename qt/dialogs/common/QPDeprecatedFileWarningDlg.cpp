/*
 * Shows the warning modally, stores the state of its check box through the base class and turns
 * Qt's result into an alert code.
 */
#include "QPDeprecatedFileWarningDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>

#include "QMAlert.h"
#include "QPConvert.h"

int QPDeprecatedFileWarningDlg::Run() {
    QMessageBox box(QMessageBox::Information, QPToQString(GetCaption()), QPToQString(GetMessage()),
                    QMessageBox::Ok, QApplication::activeWindow());
    auto* dontShow = new QCheckBox(QObject::tr("Don't show this message again"), &box);
    box.setCheckBox(dontShow);
    const int result = box.exec();
    // Read before the return, since the check box is destroyed with the box.
    SetDontShowAgain(dontShow->isChecked());
    return result == QMessageBox::Ok ? kQMAlertYes : kQMAlertCancel;
}
