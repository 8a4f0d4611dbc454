/*
 * Shows the warning in a modal box with a check box, then stores the check box's state and turns
 * the pressed button into an alert code.
 */
#include "QPDeprecatedFileWarningDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>

#include "QMAlert.h"
#include "QMCodePage.h"

namespace {

// QString::fromStdString expects UTF-8, so the program's text is converted first.
QString ToQt(const std::string& text) { return QString::fromStdString(QMCodePage::ToUTF8(text)); }

}  // namespace

int QPDeprecatedFileWarningDlg::Run() {
    QMessageBox box(QMessageBox::Information, ToQt(GetCaption()), ToQt(GetMessage()), QMessageBox::Ok,
                    QApplication::activeWindow());
    auto* dontShow = new QCheckBox(QObject::tr("Don't show this message again"), &box);
    box.setCheckBox(dontShow);
    const int result = box.exec();
    // Stored however the box was closed, not just after Ok.
    SetDontShowAgain(dontShow->isChecked());
    return result == QMessageBox::Ok ? kQMAlertYes : kQMAlertCancel;
}
