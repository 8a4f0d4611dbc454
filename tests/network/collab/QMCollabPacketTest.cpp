// The packet's bytes on the wire, written by hand from the wire layout,
// and the reader that cuts whole packets out of whatever chunks arrive.

#include <gtest/gtest.h>

#include "QMCollabPacket.h"
#include "QMLogCapture.h"
#include "QMMemObject.h"
#include "QMNetworkSocket.h"

namespace {

// Takes ints so that values such as 0xFF can be listed without a narrowing error, and keeps zero
// bytes, at which a plain string literal would end.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

// Reads every whole packet as the session's responders do.
class Collector : public QMSocketResponder {
public:
    void OnAccept(QMNetworkSocket&) override {}
    // Takes one packet a call. True asks to be called again, which is how a single chunk holding
    // four packets yields all four; false means that no whole packet is left for now.
    bool OnReceive(QMNetworkSocket& socket) override {
        ++calls;
        QMCollabPacket packet = socket.ReceivePacket();
        if (packet.IsInvalid()) return false;
        packets.push_back(packet);
        return true;
    }
    void OnClose(QMNetworkSocket&) override { ++closes; }

    std::vector<QMCollabPacket> packets;
    int calls = 0;
    int closes = 0;
};

// One packet beside the exact bytes it must become, so the same pair checks writing and reading.
struct WireCase {
    QMCollabPacket packet;
    std::string bytes;
};

// The layout is command length, command, value, argument length, argument, with each number in
// four bytes, high byte first. Negative values are two's complement, so -2 is FF FF FF FE. Other
// tests take entry 0 as their ordinary good packet, so keep it first.
const std::vector<WireCase>& WireCases() {
    static const std::vector<WireCase> cases = {
        {QMCollabPacket("chat", "Ann: Hi", 1),
         Bytes({0, 0, 0, 4}) + "chat" + Bytes({0, 0, 0, 1}) + Bytes({0, 0, 0, 7}) + "Ann: Hi"},
        {QMCollabPacket("", "", 0), std::string(12, '\0')},
        {QMCollabPacket("herre's the file!", std::string("a\0b", 3), 2),
         Bytes({0, 0, 0, 17}) + "herre's the file!" + Bytes({0, 0, 0, 2}) + Bytes({0, 0, 0, 3}) +
             std::string("a\0b", 3)},
        {QMCollabPacket("request control", "Bob", -2),
         Bytes({0, 0, 0, 15}) + "request control" + Bytes({0xFF, 0xFF, 0xFF, 0xFE}) + Bytes({0, 0, 0, 3}) + "Bob"},
    };
    return cases;
}

}  // namespace

TEST(QMCollabPacket, WritesTheWireLayout) {
    for (const WireCase& c : WireCases()) EXPECT_EQ(c.packet.Serialize(), c.bytes) << c.packet.GetCommand();
    // 4 + 4 for "chat", 4 for the value, 4 + 7 for "Ann: Hi".
    EXPECT_EQ(WireCases()[0].bytes.size(), 23u);
    QMMemObject block(0, 256);
    // The zero in the middle shows that the argument goes by length: a copy that stopped at a zero
    // byte would hold one byte, not three.
    block.Write("\x01\x00\x02", 3);
    EXPECT_EQ(QMCollabPacket("command", block, 2).GetArgument(), std::string("\x01\x00\x02", 3));
}

TEST(QMCollabPacket, ReadsEachFixtureWhateverTheChunks) {
    std::string stream;
    for (const WireCase& c : WireCases()) stream += c.bytes;
    // The four cases make 97 bytes. Pieces of 1, 5 and 13 split lengths and texts at different
    // places; the last size delivers everything in one call.
    for (size_t piece : {size_t(1), size_t(5), size_t(13), stream.size()}) {
        Collector collector;
        // The socket keeps a pointer to the collector, so the collector is declared first and
        // outlives it.
        QMNetworkSocket socket(&collector, nullptr);
        size_t fedBefore = 0;
        for (size_t at = 0; at < stream.size(); at += piece) {
            socket.DataReceived(stream.substr(at, piece));
            // Counts this piece too, and can pass the end in the last round (13 * 8 = 104 of 97),
            // hence the min below.
            fedBefore = at + piece;
            // Nothing is taken from a packet that is not whole.
            size_t whole = 0, count = 0;
            // Works out how many cases fit in the bytes fed so far. With pieces of 13, after the
            // second one 26 bytes are in: the first case takes 23, the next would need 35, so one
            // packet is due and 3 bytes stay buffered.
            for (const WireCase& c : WireCases()) {
                if (whole + c.bytes.size() > fedBefore) break;
                whole += c.bytes.size();
                ++count;
            }
            ASSERT_EQ(collector.packets.size(), count) << "piece " << piece << " at " << at;
            EXPECT_EQ(socket.GetReceivedSize(), std::min(fedBefore, stream.size()) - whole);
        }
        // Asserted, not expected, because the loop below indexes both lists.
        ASSERT_EQ(collector.packets.size(), WireCases().size());
        for (size_t i = 0; i < WireCases().size(); ++i) EXPECT_EQ(collector.packets[i], WireCases()[i].packet);
        EXPECT_EQ(collector.closes, 0);
    }
}

TEST(QMCollabPacket, ImpossibleLengthsDropTheConnectionWithAReason) {
    // Each entry stops soon after its bad length, without the bytes it promises, so the length
    // itself must be refused; a reader that waited for the rest would never close.
    const std::vector<std::string> hostile = {
        Bytes({0x7F, 0xFF, 0xFF, 0xFF}),                                        // a huge command
        Bytes({0xFF, 0xFF, 0xFF, 0xFC}) + "chat",                               // a negative one
        Bytes({0, 0, 0, 4}) + "chat" + Bytes({0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF}),  // a negative argument
        Bytes({0, 0, 0, 4}) + "chat" + Bytes({0, 0, 0, 1, 0x10, 0, 0, 0}),           // 256 MB
    };
    for (const std::string& bytes : hostile) {
        QMLogCapture log;
        Collector collector;
        QMNetworkSocket socket(&collector, nullptr);
        // A good packet on either side: the first must still be delivered, but the last must not,
        // since after a false length nothing tells where the next packet starts.
        socket.DataReceived(WireCases()[0].bytes + bytes + WireCases()[0].bytes);
        EXPECT_EQ(collector.packets.size(), 1u);  // the packet before it only
        EXPECT_EQ(collector.closes, 1);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("dropped"), std::string::npos) << log.Lines()[0];
        // Whatever comes later is not read.
        socket.DataReceived(WireCases()[0].bytes);
        EXPECT_EQ(collector.packets.size(), 1u);
    }
}

TEST(QMCollabPacket, AnImpossibleLengthIsANetworkFailureNamingWhatWasSent) {
    // Buffered without a responder reading it, then read by hand.
    QMNetworkSocket socket(nullptr, nullptr);
    // The eight zeros bring the input to twelve bytes, as many as the smallest packet takes.
    socket.DataReceived(Bytes({0x7F, 0xFF, 0xFF, 0xFF}) + std::string(8, '\0'));
    try {
        socket.ReceivePacket();
        ADD_FAILURE() << "no failure for a command of 2 GB";
    } catch (const QMNetworkException& failure) {
        // 0x7FFFFFFF is 2147483647, the largest signed 32-bit number.
        EXPECT_STREQ(failure.what(), "it sent a command length of 2147483647 bytes");
    }
}

TEST(QMCollabPacket, UnknownCommandsAreReadLikeAnyOther) {
    Collector collector;
    QMNetworkSocket socket(&collector, nullptr);
    // To the reader a command is only text, so turning down an unknown one is left to whoever
    // handles the packet.
    socket.DataReceived(QMCollabPacket("format disk", "C:", 1).Serialize());
    ASSERT_EQ(collector.packets.size(), 1u);
    EXPECT_EQ(collector.packets[0].GetCommand(), "format disk");
}

TEST(QMCollabPacket, APacketSentUnderTheReadersOwnNameForNoneIsPassedOver) {
    // "Invalid" is what the reader answers when no packet is whole; a peer
    // that sends it must not hold up what follows, nor make the buffer grow
    // for ever behind it.
    Collector collector;
    QMNetworkSocket socket(&collector, nullptr);
    // Sent as one chunk, so the chat packet arrives only if reading goes on past the first.
    socket.DataReceived(QMCollabPacket("Invalid", "", 1).Serialize() + QMCollabPacket("chat", "Ann: Hi", 2).Serialize());
    ASSERT_EQ(collector.packets.size(), 1u);
    EXPECT_EQ(collector.packets[0], QMCollabPacket("chat", "Ann: Hi", 2));
    EXPECT_EQ(socket.GetReceivedSize(), 0u);
    // With nothing behind it, the packet must still leave the buffer.
    socket.DataReceived(QMCollabPacket("Invalid", "x", 0).Serialize());
    EXPECT_EQ(socket.GetReceivedSize(), 0u);
    EXPECT_EQ(collector.packets.size(), 1u);
}

TEST(QMNetworkSocket, WithoutAPlatformSocketNothingIsQueued) {
    Collector collector;
    QMNetworkSocket socket(&collector, nullptr);
    EXPECT_EQ(socket.SendPacket(QMCollabPacket("chat", "x", 1)), 0);
    EXPECT_FALSE(socket.HasQueuedSend());
    EXPECT_FALSE(socket.Listen(QMNetworkAddress("127.0.0.1", 5001)));
    EXPECT_FALSE(socket.Connect(QMNetworkAddress("127.0.0.1", 5001)));
    EXPECT_EQ(socket.GetPeerAddress(), QMNetworkAddress());
}
