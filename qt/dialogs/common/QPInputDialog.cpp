/*
 * Asks for one line of text and lets the caller's filter decide whether it may be confirmed. The
 * constructor applies the filter's limits to the field, accept puts the finished entry to the
 * filter, and Run turns the outcome into a result object.
 */
#include "QPInputDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "QPConvert.h"

QPInputDialog::QPInputDialog(const std::string& prompt, const std::string& caption, const std::string& text,
                             const std::string& okButton, Filter& filter)
    : QDialog(QApplication::activeWindow()), fFilter(filter), fPrompt(new QLabel(this)), fField(new QLineEdit(this)) {
    setWindowTitle(QPToQString(caption));
    fPrompt->setText(QPToQString(prompt));
    fField->setText(QPToQString(text));
    // The pattern also matches an empty field, so refusing an empty entry is left to the filter's
    // check in accept.
    if (filter.IsNumeric())
        fField->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), fField));
    // A negative length means no limit. The text is already set, so a longer one is cut: with a
    // limit of 3, "12345" becomes "123".
    if (filter.GetMaxLength() >= 0) fField->setMaxLength(filter.GetMaxLength());
    auto* buttons = new QDialogButtonBox(this);
    fOK = buttons->addButton(QPToQString(okButton), QDialogButtonBox::AcceptRole);
    fOK->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel);
    // QDialog::accept is virtual, so this connection reaches the override below and the filter is
    // asked first.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fPrompt);
    layout->addWidget(fField);
    layout->addWidget(buttons);
}

void QPInputDialog::accept() {
    if (fFilter.Accept("", 0, 0, QPFromQString(fField->text()), true)) {
        QDialog::accept();
        return;
    }
    // The base accept has not been called, so exec in Run keeps waiting and the entry stays in the
    // field for correction.
    fField->setFocus();
}

QMInputDialogResult QPInputDialog::Run() {
    if (exec() != QDialog::Accepted) return QMInputDialogResult(QMInputDialogResult::kCancelled, "");
    return QMInputDialogResult(QMInputDialogResult::kConfirmed, QPFromQString(fField->text()));
}
