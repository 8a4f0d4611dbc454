#include "QPTarnbeckSignInDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "QPConvert.h"

QPTarnbeckSignInDialog::QPTarnbeckSignInDialog(QWidget* parent, bool toAdd) : QDialog(parent) {
    setObjectName(QStringLiteral("TarnbeckSignInDialog"));
    setWindowTitle(QStringLiteral("Tarnbeck Sign In"));
    auto* layout = new QVBoxLayout(this);
    if (toAdd) layout->addWidget(new QLabel(QStringLiteral("To add a file to Tarnbeck you must sign in."), this));
    auto* form = new QFormLayout;
    fUsername = new QLineEdit(this);
    fUsername->setObjectName(QStringLiteral("username"));
    fPassword = new QLineEdit(this);
    fPassword->setObjectName(QStringLiteral("password"));
    fPassword->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("&Username:"), fUsername);
    form->addRow(QStringLiteral("&Password:"), fPassword);
    layout->addLayout(form);
    fAutoSignIn = new QCheckBox(QStringLiteral("&Auto Sign In"), this);
    layout->addWidget(fAutoSignIn);
    fStatus = new QLabel(this);
    fStatus->setObjectName(QStringLiteral("status"));
    // What went wrong may take a sentence.
    fStatus->setWordWrap(true);
    setMinimumWidth(340);
    layout->addWidget(fStatus);
    auto* buttons = new QDialogButtonBox(this);
    fSignIn = buttons->addButton(QStringLiteral("Sign In"), QDialogButtonBox::AcceptRole);
    fSignIn->setDefault(true);
    fCancel = buttons->addButton(toAdd ? QStringLiteral("Don't Add") : QStringLiteral("Work Offline"),
                                 QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    Init();
}

void QPTarnbeckSignInDialog::RunModal() { exec(); }
void QPTarnbeckSignInDialog::Close() { done(QDialog::Accepted); }
std::string QPTarnbeckSignInDialog::GetUsername() const { return QPFromQString(fUsername->text()); }
std::string QPTarnbeckSignInDialog::GetPassword() const { return QPFromQString(fPassword->text()); }
bool QPTarnbeckSignInDialog::GetAutoSignIn() const { return fAutoSignIn->isChecked(); }
void QPTarnbeckSignInDialog::SetUsername(const std::string& text) { fUsername->setText(QPToQString(text)); }
void QPTarnbeckSignInDialog::SetPassword(const std::string& text) { fPassword->setText(QPToQString(text)); }
void QPTarnbeckSignInDialog::SetAutoSignIn(bool on) { fAutoSignIn->setChecked(on); }
void QPTarnbeckSignInDialog::SetStatusText(const std::string& text) {
    fStatus->setText(QPToQString(text));
    // The dialog grows to show a status of several lines whole.
    adjustSize();
}
void QPTarnbeckSignInDialog::EnableSignIn(bool on) { fSignIn->setEnabled(on); }
void QPTarnbeckSignInDialog::EnableCancel(bool on) { fCancel->setEnabled(on); }
void QPTarnbeckSignInDialog::EnableUsername(bool on) { fUsername->setEnabled(on); }
void QPTarnbeckSignInDialog::EnablePassword(bool on) { fPassword->setEnabled(on); }
void QPTarnbeckSignInDialog::EnableAutoSignIn(bool on) { fAutoSignIn->setEnabled(on); }
void QPTarnbeckSignInDialog::FocusPassword() { fPassword->setFocus(); }
void QPTarnbeckSignInDialog::FocusUsername() { fUsername->setFocus(); }

void QPTarnbeckSignInDialog::accept() {
    if (fSignIn->isEnabled()) SignIn();
}

void QPTarnbeckSignInDialog::reject() {
    // Escape does not leave while a request runs, as the button cannot.
    if (!fCancel->isEnabled()) return;
    OnCancel();
    QDialog::reject();
}

void QPTarnbeckSignInDialogFactory::RunSignInDialog() {
    QPTarnbeckSignInDialog dialog(QApplication::activeWindow(), false);
    dialog.RunModal();
}

void QPTarnbeckSignInDialogFactory::RunSignInToAddDialog() {
    QPTarnbeckSignInDialog dialog(QApplication::activeWindow(), true);
    dialog.RunModal();
}
