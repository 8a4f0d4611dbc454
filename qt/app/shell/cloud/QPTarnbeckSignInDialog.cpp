/*
 * Asks for the user name and password and signs in through fModel, which holds the state while the
 * widgets only show it. Sign In passes the typed texts to the model. The model posts its changes,
 * Notify turns each into a ShowState call, and ShowState closes the dialog once the model reports
 * being signed in. The two factory methods run the dialog modally, differing only in the toAdd
 * flag.
 */
#include "QPTarnbeckSignInDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <initializer_list>

#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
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
    // accept and reject are virtual, so these connections reach the overrides below: accept starts
    // a request instead of closing the dialog.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    fUsername->setText(QPToQString(fModel.GetUsername()));
    fAutoSignIn->setChecked(fModel.GetAutoSignIn());
    ShowState();
    // Observing starts last, when every widget that ShowState touches exists; the direct call
    // above has already shown the initial state.
    QMNotificationCenter::Instance()->AddObserver(this, QMNotificationNames::kTarnbeckSignInChanged, &fModel);
}

// Unregistering happens in the destructor body, while fModel and the widgets still exist, so no
// later notification can reach a half-destroyed dialog.
QPTarnbeckSignInDialog::~QPTarnbeckSignInDialog() { QMNotificationCenter::Instance()->RemoveObserver(this, {}); }

void QPTarnbeckSignInDialog::Notify(const QMNotification&) { ShowState(); }

void QPTarnbeckSignInDialog::ShowState() {
    const QString status = QPToQString(fModel.GetStatusText());
    if (status != fStatus->text()) {
        fStatus->setText(status);
        // The dialog grows to show a status of several lines whole.
        adjustSize();
    }
    // Enabling comes before the focus step below because Qt ignores setFocus on a disabled widget.
    const bool on = !fModel.IsBusy();
    for (QWidget* control : std::initializer_list<QWidget*>{fSignIn, fCancel, fUsername, fPassword, fAutoSignIn})
        control->setEnabled(on);
    if (const auto field = fModel.TakeFocus()) {
        QLineEdit* focused = *field == QMTarnbeckSignInDialog::Field::kPassword ? fPassword : fUsername;
        focused->setFocus();
    }
    // done() ends the dialog directly; accept() here would ask the model to sign in again.
    if (fModel.IsSignedIn()) done(QDialog::Accepted);
}

void QPTarnbeckSignInDialog::accept() {
    // The button's enabled state doubles as the busy flag, so a second accept during a request
    // does nothing.
    if (fSignIn->isEnabled())
        fModel.SignIn(QPFromQString(fUsername->text()), QPFromQString(fPassword->text()), fAutoSignIn->isChecked());
}

void QPTarnbeckSignInDialog::reject() {
    // Escape does not leave while a request runs, as the button cannot.
    if (!fCancel->isEnabled()) return;
    // The model hears of the cancel before the base class closes the dialog.
    fModel.OnCancel();
    QDialog::reject();
}

void QPTarnbeckSignInDialogFactory::RunSignInDialog() {
    QPTarnbeckSignInDialog dialog(QApplication::activeWindow(), false);
    dialog.exec();
}

void QPTarnbeckSignInDialogFactory::RunSignInToAddDialog() {
    QPTarnbeckSignInDialog dialog(QApplication::activeWindow(), true);
    dialog.exec();
}
