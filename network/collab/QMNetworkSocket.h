#pragma once

// A collaboration connection: a platform socket (made by the collaboration
// factory) with a queue of serialised packets to send and a buffer of the
// byte chunks received, which the reader cuts into whole packets. Whatever
// happens on the connection is reported to its responder on the main
// thread.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "QMCollabPacket.h"
#include "QMException.h"
#include "QMNetworkAddress.h"

class QMNetworkSocket;

class QMSocketResponder {
public:
    virtual ~QMSocketResponder() = default;
    // A connection waits on the listening socket.
    virtual void OnAccept(QMNetworkSocket& listener) = 0;
    // Bytes arrived: reads and handles one whole packet; false when none
    // was whole.
    virtual bool OnReceive(QMNetworkSocket& socket) = 0;
    // The connection ended: the other side closed it, it failed, or it was
    // dropped for what it sent (the reason is logged).
    virtual void OnClose(QMNetworkSocket& socket) = 0;
};

// The platform half of a socket. Every operation runs on the main thread.
class QMNetworkSocketImp {
public:
    explicit QMNetworkSocketImp(QMNetworkSocket* owner) : fOwner(owner) {}
    virtual ~QMNetworkSocketImp() = default;
    QMNetworkSocketImp(const QMNetworkSocketImp&) = delete;
    QMNetworkSocketImp& operator=(const QMNetworkSocketImp&) = delete;

    virtual void Close() = 0;
    // Empty and 0 when not connected (or unknown).
    virtual QMNetworkAddress GetPeerAddress() const = 0;
    virtual QMNetworkAddress GetLocalAddress() const = 0;
    // Takes the waiting connection into the other socket.
    virtual bool Accept(QMNetworkSocketImp& other) = 0;
    // Connects, waiting at most two seconds; false when the socket exists
    // already, the host is unknown, or nobody answered in time.
    virtual bool Connect(const QMNetworkAddress& address) = 0;
    // Listens on the address's port at its host, one of this machine's
    // addresses (and there only); false when the socket exists already, the
    // host is none of this machine's or the port is taken or invalid.
    virtual bool Listen(const QMNetworkAddress& address) = 0;
    virtual bool IsConnected() const = 0;
    virtual bool IsListening() const = 0;
    // Sends what the owner's send queue holds, as far as the connection
    // takes it now; the rest goes when it can take more.
    virtual void Flush() = 0;
    // Unless cleared (0) before the milliseconds pass, the connection is
    // closed and reported closed: for a peer that connects and stays
    // silent.
    virtual void SetDeadline(int32_t milliseconds) = 0;
    // Whether bytes are on their way out (a write in progress).
    virtual bool IsSending() const { return false; }

    void NotifyReceive();
    void NotifyAccept();
    QMNetworkSocket* GetOwner() const { return fOwner; }

protected:
    QMNetworkSocket* fOwner;  // not owned
};

class QMNetworkSocket {
public:
    // Asks the collaboration factory for the platform socket; without a
    // factory the socket has none and every operation fails.
    explicit QMNetworkSocket(QMSocketResponder* responder);
    // Over a given platform socket (tests).
    QMNetworkSocket(QMSocketResponder* responder, std::unique_ptr<QMNetworkSocketImp> (*make)(QMNetworkSocket*));
    virtual ~QMNetworkSocket();
    QMNetworkSocket(const QMNetworkSocket&) = delete;
    QMNetworkSocket& operator=(const QMNetworkSocket&) = delete;

    virtual void HandleReceive();
    virtual void HandleAccept();
    // Both have the same platform socket and the same responder.
    virtual bool SameAs(const QMNetworkSocket& other) const;

    // Serialises the packet onto the send queue and flushes; 0 (and
    // nothing queued) without a platform socket, otherwise the chunks now
    // queued.
    int32_t SendPacket(const QMCollabPacket& packet);
    // The next whole packet of the receive buffer, or the "Invalid" packet
    // with the buffer unchanged. A packet a peer sent under the name
    // "Invalid", which no peer may send, is read and passed over, so that it
    // cannot hold up the packets after it. Throws QMCollabProtocolError for a length
    // no packet may have, or an argument longer than the limit given.
    QMCollabPacket ReceivePacket(uint32_t maxArgument = kQMCollabMaxArgumentLength);

    // The bytes of one receive: buffered, then the responder reads packets
    // until it reports none. A connection that sends a length no packet may
    // have is logged, closed and reported closed.
    void DataReceived(const std::string& bytes);
    // The connection ended: the responder hears of it once.
    void ConnectionClosed(const std::string& reason);

    // Takes n bytes from the front of the receive buffer when it holds that
    // many, answering n; otherwise takes nothing and answers 0.
    int32_t Read(void* destination, int32_t n);
    void PushFrontReceived(std::string bytes);
    size_t GetReceivedSize() const { return fReceivedSize; }

    int32_t QueueForSend(std::string bytes);
    // The first chunk, removed; empty when none.
    std::string TakeNextToSend();
    void PutBackToSend(std::string bytes);
    bool HasQueuedSend() const { return !fSendQueue.empty(); }

    QMNetworkAddress GetPeerAddress() const;
    QMNetworkAddress GetLocalAddress() const;
    bool Listen(const QMNetworkAddress& address);
    bool IsListening() const;
    void Close();
    // Gives what is queued up to the milliseconds to leave, then closes:
    // a participant's goodbye reaches the host.
    void CloseAfterSending(int32_t milliseconds);
    bool Connect(const QMNetworkAddress& address);
    bool IsConnected() const;
    bool Accept(QMNetworkSocket& into);
    void SetDeadline(int32_t milliseconds);

    QMNetworkSocketImp* GetImp() const { return fImp.get(); }
    QMSocketResponder* GetResponder() const { return fResponder; }

private:
    // The next whole packet, taken from the buffer; nothing, with the
    // buffer unchanged, when none is whole.
    std::optional<QMCollabPacket> TakeWholePacket(uint32_t maxArgument);

    std::unique_ptr<QMNetworkSocketImp> fImp;
    QMSocketResponder* fResponder;  // not owned
    std::deque<std::string> fSendQueue;
    std::deque<std::string> fReceived;
    size_t fReceivedSize = 0;
    bool fClosedReported = false;
    // False once the socket is destroyed: a responder may delete it while
    // it reports.
    std::shared_ptr<bool> fAlive = std::make_shared<bool>(true);
};
