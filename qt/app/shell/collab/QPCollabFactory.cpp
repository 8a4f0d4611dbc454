#include "QPCollabFactory.h"

#include <QApplication>
#include <QTimer>

#include "QMAsioNetworkSocket.h"
#include "QMCollabController.h"
#include "QMCollabIOContext.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QPCollabChatDialog.h"
#include "QPCollabDialogs.h"
#include "QPConvert.h"

QPCollabFactory::QPCollabFactory() : fPoll(new QTimer) {
    // The sockets' reports reach the session on the main thread. The timer
    // runs only while a session is active: it starts when one starts and
    // stops itself at its first tick after the session ended, once that
    // tick has run what closing the sockets left in the queue.
    fPoll->setInterval(10);
    QObject::connect(fPoll, &QTimer::timeout, [this] { Tick(); });
    if (QMNotificationCenter* center = QMNotificationCenter::Instance())
        center->AddObserver(this, QMNotificationNames::kCollabSessionStarted);
}

// The observer's own destructor unregisters it.
QPCollabFactory::~QPCollabFactory() { delete fPoll; }

bool QPCollabFactory::IsPolling() const { return fPoll->isActive(); }

void QPCollabFactory::Notify(const QMNotification&) {
    if (IsSessionActive() && !fPoll->isActive()) fPoll->start();
}

void QPCollabFactory::Tick() {
    QMCollabIOContext::Poll();
    if (!IsSessionActive()) fPoll->stop();
}

bool QPCollabFactory::RunStartSessionDialog(QMCollabSessionChoice& choice) {
    // This machine's address first, as its guests reach it, then those of
    // its other networks (and its own loopback, for copies on this machine).
    QStringList addresses;
    if (!choice.address.host.empty()) addresses << QPToQString(choice.address.host);
    for (const std::string& address : QMLocalInterfaceAddresses())
        if (!addresses.contains(QPToQString(address))) addresses << QPToQString(address);
    QPCollabStartSessionDialog dialog(addresses, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted) return false;
    choice.address.host = QPFromQString(dialog.GetAddress());
    choice.address.port = QPCollabPortFromText(QPFromQString(dialog.GetPort()));
    choice.userName = QPFromQString(dialog.GetName());
    choice.passphrase = QPFromQString(dialog.GetPassphrase());
    return true;
}

bool QPCollabFactory::RunJoinSessionDialog(QMCollabSessionChoice& choice) {
    QPCollabJoinSessionDialog dialog(QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted) return false;
    choice.address.host = QPFromQString(dialog.GetAddress());
    choice.address.port = QPCollabPortFromText(QPFromQString(dialog.GetPort()));
    choice.userName = QPFromQString(dialog.GetName());
    choice.passphrase = QPFromQString(dialog.GetPassphrase());
    return true;
}

std::unique_ptr<QMCollabChatDialog> QPCollabFactory::CreateChatDialog(QMCollabChatController& chat) {
    return std::make_unique<QPCollabChatDialog>(&chat);
}
