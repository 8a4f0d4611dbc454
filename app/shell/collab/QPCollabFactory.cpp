/*
 * Fills a session choice from modal dialogs, makes the chat dialog, and polls the socket context
 * from a repeating timer for as long as the factory lives.
 */
#include "QPCollabFactory.h"

#include <QApplication>
#include <QTimer>

#include "QMCollabIOContext.h"
#include "QPCollabChatDialog.h"
#include "QPCollabDialogs.h"
#include "QPConvert.h"

QPCollabFactory::QPCollabFactory() : fPoll(new QTimer) {
    // The sockets' reports reach the session on the main thread.
    fPoll->setInterval(10);
    // The connection ends with its sender, so deleting the timer in the destructor also ends the
    // polling. A timer fires only while the thread's event loop runs.
    QObject::connect(fPoll, &QTimer::timeout, [] { QMCollabIOContext::Poll(); });
    fPoll->start();
}

QPCollabFactory::~QPCollabFactory() { delete fPoll; }

bool QPCollabFactory::RunStartSessionDialog(QMCollabSessionChoice& choice) {
    QPCollabStartSessionDialog dialog(QPToQString(choice.address.host), QApplication::activeWindow());
    // On Cancel the function returns before it writes to the choice, so the caller's values stay
    // as they were; joining does the same.
    if (dialog.exec() != QDialog::Accepted) return false;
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
