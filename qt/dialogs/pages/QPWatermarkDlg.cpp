/*
 * Shows the model's watermark text in a single line field and hands the edited text back through
 * ApplyText() on OK. Run() ignores the result of exec(), because accept() has already passed the
 * text on by then.
 */
#include "QPWatermarkDlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

#include "QPConvert.h"

QPWatermarkDlg::QPWatermarkDlg(QMWatermarkDialog& model, QWidget* parent) : QDialog(parent), fModel(model) {
    setWindowTitle(QStringLiteral("Watermark"));
    auto* form = new QFormLayout(this);
    fText = new QLineEdit(this);
    fText->setMaxLength(QMWatermarkDialog::kMaxLength);
    fText->setText(QPToQString(fModel.GetWatermarkText()));
    fText->selectAll();
    form->addRow(QStringLiteral("Wa&termark text:"), fText);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

// The only place that writes to the model; reject() goes straight to QDialog, so Cancel leaves the
// watermark as it was.
void QPWatermarkDlg::accept() {
    fModel.ApplyText(QPFromQString(fText->text()));
    QDialog::accept();
}

void QPWatermarkDialog::Run() {
    QPWatermarkDlg dialog(*this, QApplication::activeWindow());
    dialog.exec();
}

QMWatermarkDialog* QPWatermarkDialogFactory::Create(QMDocument& document) { return new QPWatermarkDialog(document); }
