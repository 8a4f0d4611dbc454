#pragma once

// The host's side of a session: it listens on the address the host chose
// while the host waits for its guests, checks each connection's passphrase
// answer before it relays anything to or from it, and relays every packet
// of a joined connection by the packet's value (0 nobody, 2 all but the
// sender, else all).
//
// Every new connection gets its challenge at once, whatever the others do,
// and has its own time to answer. A connection that does not answer in
// time, answers wrongly, sends anything else first, or sends a length no
// packet may have is logged and closed; when too many wait at once, the
// one that has waited longest goes. When a joined connection ends without
// saying goodbye, the others are told that its writer left (and, if it
// held control, that control came back).
//
// The host's copy decides what its session takes: the script, its title
// and the start come only from the host's own connection; edits only from
// the connection that holds control; control passes only as a request and
// the holder's answer pass it (or back to the host when the holder left).
// What a joined connection sends outside these rules is logged and goes
// nowhere. A chat line is cut to the length a chat window shows.

#include <memory>
#include <string>
#include <vector>

#include "QMNetworkSocket.h"

class QMCollabServer : public QMSocketResponder {
public:
    struct Limits {
        int32_t maxWaiting = 64;      // connections that have not answered yet
        int32_t maxGuests = 32;       // joined connections
        int32_t answerWithinMs = 10000;
    };

    QMCollabServer(std::string passphrase, std::string versionText, Limits limits);
    QMCollabServer(std::string passphrase, std::string versionText)
        : QMCollabServer(std::move(passphrase), std::move(versionText), Limits()) {}
    ~QMCollabServer() override;

    bool Listen(const QMNetworkAddress& address);
    bool IsListening() const { return fListener.IsListening(); }
    // Stops listening; the connections stay.
    void Close() { fListener.Close(); }
    // The host's own copy connects from this address (its client's end of
    // the connection): that connection is the host's.
    void SetHostConnection(const QMNetworkAddress& hostClient);
    // To every joined connection by the packet's value; `from` is the
    // sender's connection, or null for the server's own packets.
    void Broadcast(const QMCollabPacket& packet, const QMNetworkSocket* from);
    QMNetworkAddress GetListeningAddress() const { return fListener.GetLocalAddress(); }
    int32_t CountJoined() const;
    int32_t CountWaiting() const;

    void OnAccept(QMNetworkSocket& listener) override;
    bool OnReceive(QMNetworkSocket& socket) override;
    void OnClose(QMNetworkSocket& socket) override;

private:
    struct Guest {
        std::shared_ptr<QMNetworkSocket> socket;
        std::string challenge;
        std::string name;
        // The name it last asked for control under, and when (a count).
        std::string requested;
        uint64_t requestedAt = 0;
        bool joined = false;
        bool closed = false;
        bool saidGoodbye = false;
        bool isHost = false;
    };
    Guest* Find(const QMNetworkSocket& socket);
    Guest* FindHost();
    Guest* Holder();
    void Drop(Guest& guest, const std::string& reason);
    void ForgetClosed();
    // Whether a joined connection may send the packet: the rules above.
    bool MayRelay(Guest& guest, const QMCollabPacket& packet, std::string& why);
    // The connection "change control" from the holder hands control to.
    Guest* NewHolder(Guest& from, const std::string& name);

    std::string fPassphrase;
    std::string fVersionText;
    Limits fLimits;
    QMNetworkSocket fListener{this};
    std::vector<Guest> fGuests;
    QMNetworkAddress fHostClient;
    // The connection that holds control; null when nobody does.
    const QMNetworkSocket* fHolder = nullptr;
    bool fHolderChosen = false;
    uint64_t fRequests = 0;
};
