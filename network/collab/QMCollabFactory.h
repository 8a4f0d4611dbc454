#pragma once

// Makes what a live collaboration session needs of the platform (its
// dialogs, sockets and chat window) and owns the session controller.
// Held program-wide; the window layer registers its own.

#include <memory>
#include <string>

#include "QMAbstractSingleton.h"
#include "QMNetworkAddress.h"

class QMCollabChatController;
class QMCollabChatDialog;
class QMCollabController;
class QMDocument;
class QMNetworkSocket;
class QMNetworkSocketImp;

// What the writer gives to host or join a session.
struct QMCollabSessionChoice {
    QMNetworkAddress address;
    std::string userName;
    std::string passphrase;
};

class QMCollabFactory : public QMAbstractSingleton<QMCollabFactory> {
public:
    QMCollabFactory();
    // Deletes the controller (a session still running ends).
    ~QMCollabFactory() override;

    // Made on the first call.
    QMCollabController& GetController();

    // The host's address (one of this machine's; `choice.address.host`
    // comes in holding the one guests reach it at), port, name and
    // passphrase. The session listens there only. False when the writer
    // cancels.
    virtual bool RunStartSessionDialog(QMCollabSessionChoice& choice) = 0;
    // The host's address and port, the name and the passphrase.
    virtual bool RunJoinSessionDialog(QMCollabSessionChoice& choice) = 0;
    // A socket over Boost.Asio on the shared collaboration queue.
    virtual std::unique_ptr<QMNetworkSocketImp> CreateSocketImp(QMNetworkSocket* owner);
    // This machine's address as its guests reach it.
    virtual std::string GetLocalAddress();
    virtual std::unique_ptr<QMCollabChatDialog> CreateChatDialog(QMCollabChatController& chat);
    // The program version that participants must share.
    virtual std::string GetVersionText() { return "9.0.2"; }
    virtual bool IsSessionActive();
    virtual bool IsSessionDocument(const QMDocument* document);

    static bool CanStartSession();

private:
    std::unique_ptr<QMCollabController> fController;
};

// Registered where the program has no windows: the dialogs cancel.
class QMNullCollabFactory : public QMCollabFactory {
public:
    bool RunStartSessionDialog(QMCollabSessionChoice&) override { return false; }
    bool RunJoinSessionDialog(QMCollabSessionChoice&) override { return false; }
};
