#pragma once

// The host's side of a session: it listens while the host waits for its
// guests, checks each connection's passphrase answer before it relays
// anything to or from it, and relays every packet of a joined connection
// by the packet's value (0 nobody, 2 all but the sender, else all).
//
// A connection that does not answer the challenge in time, answers it
// wrongly, sends anything else first, or sends a length no packet may
// have is logged and closed; connections beyond the limits are closed at
// once. When a joined connection ends without saying goodbye, the others
// are told that its writer left (and, if it held control, that control
// came back).

#include <memory>
#include <string>
#include <vector>

#include "QMNetworkSocket.h"

class QMCollabServer : public QMSocketResponder {
public:
    struct Limits {
        int32_t maxWaiting = 8;       // connections that have not answered yet
        int32_t maxGuests = 32;       // connections in all
        int32_t answerWithinMs = 10000;
    };

    QMCollabServer(std::string passphrase, std::string versionText, Limits limits);
    QMCollabServer(std::string passphrase, std::string versionText)
        : QMCollabServer(std::move(passphrase), std::move(versionText), Limits()) {}
    ~QMCollabServer() override;

    bool Listen(int32_t port);
    bool IsListening() const { return fListener.IsListening(); }
    // Stops listening; the connections stay.
    void Close() { fListener.Close(); }
    // To every joined connection by the packet's value; `from` is the
    // sender's connection, or null for the server's own packets.
    void Broadcast(const QMCollabPacket& packet, const QMNetworkSocket* from);
    QMNetworkAddress GetListeningAddress() const { return fListener.GetLocalAddress(); }
    int32_t CountJoined() const;

    void OnAccept(QMNetworkSocket& listener) override;
    bool OnReceive(QMNetworkSocket& socket) override;
    void OnClose(QMNetworkSocket& socket) override;

private:
    struct Guest {
        std::shared_ptr<QMNetworkSocket> socket;
        std::string challenge;
        std::string name;
        bool joined = false;
        bool closed = false;
        bool saidGoodbye = false;
    };
    Guest* Find(const QMNetworkSocket& socket);
    void Drop(Guest& guest, const std::string& reason);
    void ForgetClosed();

    std::string fPassphrase;
    std::string fVersionText;
    Limits fLimits;
    QMNetworkSocket fListener{this};
    std::vector<Guest> fGuests;
    std::string fControlHolder;
};
