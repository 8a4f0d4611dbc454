/*
 * Asks for what is needed to host or join a live session. Both dialogs build their fields with
 * SessionForm, which fills in the name and port last used, and they differ in the address: a
 * choice from a list for the host, a typed text for a guest. Pressing OK checks that the fields
 * are filled, stores the values to remember and then closes; the caller reads the answers through
 * the getters afterwards.
 */
#include "QPCollabDialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>
#include <charconv>

#include "QMCollabTexts.h"
#include "QMPreference.h"
#include "QPConvert.h"
#include "QPOkCancelButtons.h"

namespace {

// Both dialogs use the same name and port keys, so values entered when hosting are offered when
// joining, and the other way round. Only the join dialog uses the address key.
constexpr std::string_view kLastName = "Last Collab Name";
constexpr std::string_view kLastPort = "Last Collab Port";
constexpr std::string_view kLastAddress = "Last Collab Address";
constexpr const char* kDefaultPort = "5001";

// Without settings nothing is remembered.
QString Stored(std::string_view key) {
    // Stays empty when there are no settings, and callers treat an empty result as nothing stored.
    std::string text;
    if (const auto settings = QMPreference::Find()) settings->GetString(key, text);
    return QPToQString(text);
}

void Store(std::string_view key, const QString& text) {
    if (const auto settings = QMPreference::Find()) settings->SetString(key, QPFromQString(text));
}

QLineEdit* PortEdit(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    // Limits typing to port numbers, but an emptied field remains possible, so both accept methods
    // check for that. The edit owns the validator.
    edit->setValidator(new QIntValidator(0, 65535, edit));
    const QString stored = Stored(kLastPort);
    edit->setText(stored.isEmpty() ? QString(kDefaultPort) : stored);
    return edit;
}

QLineEdit* PassphraseEdit(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setEchoMode(QLineEdit::Password);
    edit->setObjectName("passphrase");
    return edit;
}

// The rows both session dialogs share under the address (a label for the
// host, a field for a guest): the writer's name, the port and the
// passphrase, the name and port as last used.
QFormLayout* SessionForm(QWidget* dialog, QWidget* address, QLineEdit*& name, QLineEdit*& port,
                         QLineEdit*& passphrase) {
    auto* form = new QFormLayout;
    // The three references are the calling dialog's own fields, set here. The widgets belong to
    // the dialog, while the returned form must still be added to its layout.
    name = new QLineEdit(Stored(kLastName), dialog);
    name->setObjectName("name");
    port = PortEdit(dialog);
    port->setObjectName("port");
    passphrase = PassphraseEdit(dialog);
    form->addRow("&Address:", address);
    form->addRow("&Name:", name);
    form->addRow("&Port:", port);
    form->addRow("Pass&phrase:", passphrase);
    return form;
}

}  // namespace

// The whole text must be a number: "5001" gives 5001, while "50a" stops early and gives -1. Empty
// text, a leading space or a number too big for int32_t also give -1.
int32_t QPCollabPortFromText(const std::string& text) {
    int32_t port = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    return error == std::errc() && end == text.data() + text.size() ? port : -1;
}

QPCollabStartSessionDialog::QPCollabStartSessionDialog(const QStringList& addresses, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle("Host a Pendlewick Session");
    setObjectName("host session");
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        "Enter your name for the chat session and a passphrase for your guests.\nIf the default port is "
        "unavailable, please contact your Internet Provider or network administrator for an open port to use "
        "during this session.",
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    fAddress = new QComboBox(this);
    fAddress->setObjectName("address");
    // The order comes from the caller; the combo box selects the first entry by itself when filled
    // from empty.
    fAddress->addItems(addresses);
    // fAddress must already exist here, as SessionForm only places it in the first row and creates
    // the other three fields.
    layout->addLayout(SessionForm(this, fAddress, fName, fPort, fPassphrase));
    layout->addWidget(QPOkCancelButtons(*this));
    fName->setFocus();
}

QString QPCollabStartSessionDialog::GetAddress() const { return fAddress->currentText(); }
QString QPCollabStartSessionDialog::GetName() const { return fName->text(); }
QString QPCollabStartSessionDialog::GetPort() const { return fPort->text(); }
QString QPCollabStartSessionDialog::GetPassphrase() const { return fPassphrase->text(); }

void QPCollabStartSessionDialog::accept() {
    // A missing entry shows the message and returns without closing, so what was typed is kept.
    // The address is not checked, as it is picked from the list.
    if (GetName().isEmpty() || GetPort().isEmpty() || GetPassphrase().isEmpty()) {
        QMessageBox::information(this, QString(), QPToQString(QMCollabText(QMCollabTexts::kHostIncomplete)));
        return;
    }
    // Stored only once the check has passed, so a cancelled or incomplete dialog leaves the
    // remembered values as they were.
    Store(kLastName, GetName());
    Store(kLastPort, GetPort());
    QDialog::accept();
}

QPCollabJoinSessionDialog::QPCollabJoinSessionDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Join a Pendlewick Session");
    setObjectName("join session");
    auto* layout = new QVBoxLayout(this);
    fAddress = new QLineEdit(Stored(kLastAddress), this);
    fAddress->setObjectName("address");
    layout->addLayout(SessionForm(this, fAddress, fName, fPort, fPassphrase));
    layout->addWidget(QPOkCancelButtons(*this));
    fAddress->setFocus();
}

QString QPCollabJoinSessionDialog::GetName() const { return fName->text(); }
QString QPCollabJoinSessionDialog::GetPort() const { return fPort->text(); }
// Trimmed here so that the check, the stored value and the caller all see the same text: " host "
// becomes "host", and blanks alone count as empty.
QString QPCollabJoinSessionDialog::GetAddress() const { return fAddress->text().trimmed(); }
QString QPCollabJoinSessionDialog::GetPassphrase() const { return fPassphrase->text(); }

bool QPCollabJoinSessionDialog::IsValid() const {
    return !GetName().isEmpty() && !GetPort().isEmpty() && !GetAddress().isEmpty() && GetAddress() != "0.0.0.0" &&
           !GetPassphrase().isEmpty();
}

void QPCollabJoinSessionDialog::accept() {
    if (!IsValid()) {
        QMessageBox::information(this, QString(), QPToQString(QMCollabText(QMCollabTexts::kJoinIncomplete)));
        return;
    }
    // Stores the trimmed address, so the next join dialog opens with it already tidy.
    Store(kLastAddress, GetAddress());
    Store(kLastPort, GetPort());
    Store(kLastName, GetName());
    QDialog::accept();
}
