#pragma once

// The collaboration's platform socket over Boost.Asio on the shared
// collaboration event queue (QMCollabIOContext): reads in blocks of 65535
// bytes, sends queued chunks in pieces of at most 65535 bytes and keeps
// the unsent rest at the front of the queue, listens with a backlog of 5
// and connects within two seconds.

#include <memory>
#include <string>
#include <vector>

#include "QMNetworkSocket.h"

class QMAsioNetworkSocket : public QMNetworkSocketImp {
public:
    explicit QMAsioNetworkSocket(QMNetworkSocket* owner);
    ~QMAsioNetworkSocket() override;

    static std::unique_ptr<QMNetworkSocketImp> Make(QMNetworkSocket* owner) {
        return std::make_unique<QMAsioNetworkSocket>(owner);
    }

    void Close() override;
    QMNetworkAddress GetPeerAddress() const override;
    QMNetworkAddress GetLocalAddress() const override;
    bool Accept(QMNetworkSocketImp& other) override;
    bool Connect(const QMNetworkAddress& address) override;
    bool Listen(const QMNetworkAddress& address) override;
    bool IsConnected() const override;
    bool IsListening() const override;
    void Flush() override;
    void SetDeadline(int32_t milliseconds) override;
    bool IsSending() const override;

    struct State;

private:
    std::shared_ptr<State> fState;
};

// This machine's address as others reach it: the host name resolved to
// its first IPv4 address; empty when it does not resolve.
std::string QMLocalHostAddress();
// Every IPv4 address of this machine's network interfaces that are up, in
// the system's order.
std::vector<std::string> QMLocalInterfaceAddresses();
