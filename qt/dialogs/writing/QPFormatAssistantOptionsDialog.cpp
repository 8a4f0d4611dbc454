/*
 * Shows two printing preferences as check boxes on a page that can stand alone or inside a dialog.
 * The page reads and writes the stored preferences through Load and Apply, but the dialog calls
 * neither: its caller sets the boxes, calls Run and reads them back.
 */
#include "QPFormatAssistantOptionsDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QVBoxLayout>

#include "QMPrintOptions.h"

// The boxes start unticked; the stored values appear only after Load.
QPFormatAssistantOptionsPage::QPFormatAssistantOptionsPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FormatAssistantOptions"));
    auto* layout = new QVBoxLayout(this);
    fScan = new QCheckBox(QStringLiteral("&Scan for formatting errors before printing"), this);
    fScan->setObjectName(QStringLiteral("scanBeforePrinting"));
    fAsk = new QCheckBox(QStringLiteral("Always &ask me before printing"), this);
    fAsk->setObjectName(QStringLiteral("askBeforePrinting"));
    layout->addWidget(fScan);
    layout->addWidget(fAsk);
    layout->addStretch(1);
}

void QPFormatAssistantOptionsPage::Load() {
    fScan->setChecked(QMPrintOptions::GetRunFormatAssistant());
    fAsk->setChecked(QMPrintOptions::GetRunFormatAssistantAsk());
}

// Writes both preferences, whether or not they changed.
void QPFormatAssistantOptionsPage::Apply() const {
    QMPrintOptions::SetRunFormatAssistant(fScan->isChecked());
    QMPrintOptions::SetRunFormatAssistantAsk(fAsk->isChecked());
}

QPFormatAssistantOptionsDialog::QPFormatAssistantOptionsDialog(QWidget* parent)
    : QDialog(parent ? parent : QApplication::activeWindow()) {
    setWindowTitle(QStringLiteral("Format Assistant Options"));
    auto* layout = new QVBoxLayout(this);
    fPage = new QPFormatAssistantOptionsPage(this);
    layout->addWidget(fPage);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Anything but OK counts as cancel, Escape and the close box included.
int QPFormatAssistantOptionsDialog::Run() {
    return exec() == QDialog::Accepted ? QMFormatAssistantOptionsDialog::kOK : QMFormatAssistantOptionsDialog::kCancel;
}

void QPFormatAssistantOptionsDialog::SetScanBeforePrinting(bool scan) { fPage->fScan->setChecked(scan); }

void QPFormatAssistantOptionsDialog::SetAskBeforePrinting(bool ask) { fPage->fAsk->setChecked(ask); }

// Gives what the box shows even after a cancel, so the caller has to look at Run's result before
// storing it.
bool QPFormatAssistantOptionsDialog::GetScanBeforePrinting() const { return fPage->fScan->isChecked(); }

bool QPFormatAssistantOptionsDialog::GetAskBeforePrinting() const { return fPage->fAsk->isChecked(); }
