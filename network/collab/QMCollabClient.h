#pragma once

// A participant's connection to the host's server (the host has one
// too). It answers the server's passphrase challenge itself and queues
// every other packet for the session controller, which handles them in
// order.

#include <deque>
#include <string>

#include "QMNetworkSocket.h"

class QMCollabController;

class QMCollabClient : public QMSocketResponder {
public:
    explicit QMCollabClient(QMCollabController* controller) : fController(controller) {}

    // The passphrase that answers the server's challenge; kept in memory
    // for the session only.
    void SetPassphrase(std::string passphrase) { fPassphrase = std::move(passphrase); }
    // Clears the acknowledged flag first.
    bool Connect(const QMNetworkAddress& address);
    bool IsConnected() const { return fSocket.IsConnected(); }
    void Close();
    // Held back until the server's challenge is answered: the server
    // takes nothing else first.
    void SendPacket(const QMCollabPacket& packet);
    bool IsAcknowledged() const { return fAcknowledged; }
    // The first queued packet, or "Invalid" when none.
    QMCollabPacket TakeNextPacket();
    void ClearQueue() { fIncoming.clear(); }
    bool HasQueued() const { return !fIncoming.empty(); }
    QMNetworkSocket& GetSocket() { return fSocket; }

    void OnAccept(QMNetworkSocket&) override {}
    bool OnReceive(QMNetworkSocket& socket) override;
    void OnClose(QMNetworkSocket& socket) override;

private:
    QMCollabController* fController;  // not owned
    QMNetworkSocket fSocket{this};
    std::deque<QMCollabPacket> fIncoming;
    std::string fPassphrase;
    std::deque<QMCollabPacket> fHeld;
    bool fAnswered = false;
    bool fAcknowledged = false;
    bool fProcessing = false;
};
