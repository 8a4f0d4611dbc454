#pragma once

// The two dialogs that start a live session: the host's (which of this
// machine's addresses it listens on, the writer's name, the port and the
// session passphrase) and a guest's (the host's address, the name, the port
// and the passphrase the host gave). The name, port and address are
// remembered between runs; the passphrase never is.

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;

class QPCollabStartSessionDialog : public QDialog {
public:
    // Offers the addresses (the first chosen) and the stored name and port
    // ("5001" when none is stored). The session listens on the address
    // chosen, and there only.
    QPCollabStartSessionDialog(const QStringList& addresses, QWidget* parent = nullptr);

    QString GetAddress() const;
    QString GetName() const;
    QString GetPort() const;
    QString GetPassphrase() const;
    QComboBox* AddressBox() const { return fAddress; }
    QLineEdit* NameEdit() const { return fName; }
    QLineEdit* PortEdit() const { return fPort; }
    QLineEdit* PassphraseEdit() const { return fPassphrase; }

    void accept() override;

private:
    QComboBox* fAddress;
    QLineEdit* fName;
    QLineEdit* fPort;
    QLineEdit* fPassphrase;
};

class QPCollabJoinSessionDialog : public QDialog {
public:
    // Offers the stored address, name and port ("5001" when none is
    // stored).
    explicit QPCollabJoinSessionDialog(QWidget* parent = nullptr);

    QString GetName() const;
    QString GetPort() const;
    QString GetAddress() const;
    QString GetPassphrase() const;
    // A name, a port, an address and a passphrase.
    bool IsValid() const;
    QLineEdit* AddressEdit() const { return fAddress; }
    QLineEdit* NameEdit() const { return fName; }
    QLineEdit* PortEdit() const { return fPort; }
    QLineEdit* PassphraseEdit() const { return fPassphrase; }

    void accept() override;

private:
    QLineEdit* fAddress;
    QLineEdit* fName;
    QLineEdit* fPort;
    QLineEdit* fPassphrase;
};

// A port text read as a number: -1 when it is not one.
int32_t QPCollabPortFromText(const std::string& text);
