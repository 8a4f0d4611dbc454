/*
 * Lets the writer edit two yes-or-no settings in a modal dialog and hands them back through a
 * toolkit-neutral interface. The check boxes are the only store for the values: the caller sets
 * them, calls Run, and reads them again if it returned kOK.
 */
#include "QPFormatAssistantOptionsDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QVBoxLayout>

// With no parent given, the active window serves, so the dialog still opens over the window in
// use.
QPFormatAssistantOptionsDialog::QPFormatAssistantOptionsDialog(QWidget* parent)
    : QDialog(parent ? parent : QApplication::activeWindow()) {
    setWindowTitle(QStringLiteral("Format Assistant Options"));
    auto* layout = new QVBoxLayout(this);
    fScan = new QCheckBox(QStringLiteral("&Scan for formatting errors before printing"), this);
    fAsk = new QCheckBox(QStringLiteral("Always &ask me before printing"), this);
    layout->addWidget(fScan);
    layout->addWidget(fAsk);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Closing the window or pressing Escape counts as kCancel too.
int QPFormatAssistantOptionsDialog::Run() {
    return exec() == QDialog::Accepted ? QMFormatAssistantOptionsDialog::kOK : QMFormatAssistantOptionsDialog::kCancel;
}

void QPFormatAssistantOptionsDialog::SetScanBeforePrinting(bool scan) { fScan->setChecked(scan); }

void QPFormatAssistantOptionsDialog::SetAskBeforePrinting(bool ask) { fAsk->setChecked(ask); }

bool QPFormatAssistantOptionsDialog::GetScanBeforePrinting() const { return fScan->isChecked(); }

bool QPFormatAssistantOptionsDialog::GetAskBeforePrinting() const { return fAsk->isChecked(); }
