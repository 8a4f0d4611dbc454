#pragma once

// Reads arbitrary bytes as what a collaboration peer sends, the way a
// connection's socket takes them: in pieces of the sizes the first input
// byte chooses, each piece handed over as one receive, packets read as
// they become whole. Shared by the fuzz target and the regression test
// that replays its corpus.
//
// A length no packet may have closes the connection; otherwise every
// packet read must be exactly the bytes it came from (its wire form
// written again), a packet named "Invalid" (which no peer may send) is
// passed over, and bytes not yet read stay in the buffer. Anything
// else (a crash, a sanitizer report, an exception, a hang) is a bug.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "QMCollabPacket.h"
#include "QMNetworkSocket.h"

namespace qmfuzz {

// A platform socket that is connected and sends nothing anywhere.
class QuietSocketImp : public QMNetworkSocketImp {
public:
    using QMNetworkSocketImp::QMNetworkSocketImp;
    void Close() override { fOpen = false; }
    QMNetworkAddress GetPeerAddress() const override { return {}; }
    QMNetworkAddress GetLocalAddress() const override { return {}; }
    bool Accept(QMNetworkSocketImp&) override { return false; }
    bool Connect(const QMNetworkAddress&) override { return false; }
    bool Listen(const QMNetworkAddress&) override { return false; }
    bool IsConnected() const override { return fOpen; }
    bool IsListening() const override { return false; }
    void Flush() override {}
    void SetDeadline(int32_t) override {}

private:
    bool fOpen = true;
};

// Reads each whole packet and keeps its wire form.
class PacketCollector : public QMSocketResponder {
public:
    void OnAccept(QMNetworkSocket&) override {}
    bool OnReceive(QMNetworkSocket& socket) override {
        const QMCollabPacket packet = socket.ReceivePacket();
        if (packet.IsInvalid()) return false;
        fRead += packet.Serialize();
        return true;
    }
    void OnClose(QMNetworkSocket&) override { fClosed = true; }

    std::string fRead;
    bool fClosed = false;
};

// The wire form of each packet the bytes hold that a reader hands on (all
// but those named "Invalid"), read by the layout alone; the bytes must end
// where a packet ends.
inline std::string ReadablePacketsOf(std::string_view bytes) {
    const auto word = [&](size_t at) {
        uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i) value = value << 8 | uint8_t(bytes[at + i]);
        return value;
    };
    std::string packets;
    size_t at = 0;
    while (at < bytes.size()) {
        if (bytes.size() - at < 12) std::abort();
        const uint32_t commandLength = word(at);
        if (bytes.size() - at - 12 < commandLength) std::abort();
        const uint32_t argumentLength = word(at + 8 + commandLength);
        const size_t end = at + 12 + commandLength + size_t(argumentLength);
        if (end > bytes.size()) std::abort();
        if (bytes.substr(at + 4, commandLength) != QMCollabCommands::kInvalid) packets += bytes.substr(at, end - at);
        at = end;
    }
    return packets;
}

inline void ReadCollabBytes(const uint8_t* data, size_t size) {
    if (size == 0) return;
    const size_t piece = size_t(data[0]) + 1;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    PacketCollector collector;
    QMNetworkSocket socket(&collector, [](QMNetworkSocket* owner) -> std::unique_ptr<QMNetworkSocketImp> {
        return std::make_unique<QuietSocketImp>(owner);
    });
    for (size_t at = 0; at < bytes.size() && !collector.fClosed; at += piece)
        socket.DataReceived(std::string(bytes.substr(at, piece)));
    if (collector.fClosed) {
        if (socket.GetReceivedSize() != 0) std::abort();  // a dropped connection keeps nothing
        return;
    }
    // What was taken is the front of the input, packet by packet, and the
    // packets read are those of its packets not named "Invalid"; the rest
    // waits whole.
    const std::string_view taken = bytes.substr(0, bytes.size() - socket.GetReceivedSize());
    if (ReadablePacketsOf(taken) != collector.fRead) std::abort();
}

}  // namespace qmfuzz
