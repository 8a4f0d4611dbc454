/*
 * Drives the client's socket code with one request at a time against a small server on the
 * loopback address, and checks what comes back: the parsed response, the connection status, the
 * fault and the time taken. Exchange parses an address, runs the request and copies what the
 * callback sees into an Outcome, which the tests then compare. The server's handler scripts the
 * reply, good or broken, from a server thread, while the server keeps the bytes it received so a
 * test can also check what was sent. Address parsing is tested last, without a connection.
 */
#include "QMTarnbeckBoostSocket.h"

#include <gtest/gtest.h>

#include <boost/asio/ip/tcp.hpp>

#include "CloudTestSupport.h"
#include "QMTarnbeckVocabulary.h"
#include "TarnbeckTestServer.h"

namespace {

using cloudtest::Reply;
using cloudtest::TarnbeckTestServer;
using namespace std::chrono_literals;

// What the callback saw.
struct Outcome {
    // Kept apart from hadSocket, so that a callback given a null socket can be told from one that
    // never ran.
    bool called = false;
    bool hadSocket = false;
    int status = 0;
    QMTarnbeckFault fault = QMTarnbeckFault::kNone;
    QMTarnbeckData response;
    std::chrono::milliseconds took{0};
};

// Outcome is a local captured by reference and returned straight after RunRequest, so this relies
// on the callback having run by the time RunRequest returns. Plain local connections are allowed
// by default because most tests here send a password to a server without TLS.
Outcome Exchange(const std::string& address, const QMTarnbeckData& request, QMTarnbeckLimits limits = {},
                 bool allowPlainLocal = true) {
    QMTarnbeckServerAddress server = QMTarnbeckServerAddress::Parse(address);
    // Set after Parse, which returns a whole new address and would overwrite it.
    server.allowPlainLocal = allowPlainLocal;
    Outcome outcome;
    const auto start = std::chrono::steady_clock::now();
    QMTarnbeckBoostSocketFactory::RunRequest(server, limits, request, [&](QMTarnbeckSocket* socket) {
        outcome.called = true;
        outcome.hadSocket = socket != nullptr;
        if (socket) {
            outcome.status = socket->GetStatus();
            outcome.fault = socket->GetFault();
            // Copied out here because the socket pointer is used only inside the callback.
            outcome.response = socket->GetResponseData();
        }
    });
    outcome.took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    return outcome;
}

const QMTarnbeckData kLogin("ann", "pw", QMTarnbeck::kLoginRequest, "");

TEST(QMTarnbeckTransportTest, TheRequestTravelsByteForByteAndTheResponseIsRead) {
    TarnbeckTestServer server([](const std::string&) {
        return Reply{"Action\tlogin response\r\n"
                     "ProjectList\t7\tPilot.qmx\t3\t2014-05-01 10:00:00\tSecond Draft\r\n"
                     "Content-Length\t3\r\n"
                     "\r\n"
                     "yes"};
    });
    const Outcome outcome = Exchange(server.Address(), kLogin);
    // Makes sure Requests() has an element before it is indexed below.
    ASSERT_TRUE(server.WaitForRequests(1));
    // The whole text is compared, so field order, the tab separators, the zero length of kLogin's
    // empty body and the closing blank line are all fixed by this test.
    EXPECT_EQ(server.Requests()[0], "Username\tann\r\nPassword\tpw\r\nContent-Length\t0\r\nAction\tlogin request\r\n\r\n");
    ASSERT_TRUE(outcome.hadSocket);
    EXPECT_EQ(outcome.status, QMTarnbeckSocket::kConnected);
    EXPECT_EQ(outcome.response.GetAction(), "login response");
    EXPECT_EQ(outcome.response.GetField("ProjectList"), "7\tPilot.qmx\t3\t2014-05-01 10:00:00\tSecond Draft");
    EXPECT_EQ(outcome.response.GetBody(), "yes");
}

TEST(QMTarnbeckTransportTest, ABodyThatArrivesADropAtATimeIsJoinedInOrder) {
    // The length is given because the text holds a zero byte: 11 + 1 + 5 + 12 = 29. Built from the
    // bare literal, the string would end after the first 11 characters.
    const std::string body("<Quillmate>\0bytes</Quillmate>", 29);
    TarnbeckTestServer server([&](const std::string&) {
        return Reply{"Action\topen file response\r\nContent-Length\t29\r\n\r\n" + body, Reply::Manner::kDrip, 1ms};
    });
    const Outcome outcome = Exchange(server.Address(), kLogin);
    EXPECT_EQ(outcome.response.GetBody(), body);
    EXPECT_EQ(outcome.response.GetContentLength(), 29);
}

// Answers that are no answer leave the response empty: no fields, no body.
struct BadAnswer {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* name;
    Reply reply;
    QMTarnbeckFault fault;  // what the writer is told happened
};

class QMTarnbeckBadAnswerTest : public testing::TestWithParam<BadAnswer> {};

TEST_P(QMTarnbeckBadAnswerTest, LeavesTheResponseEmptyWithinTheDeadline) {
    TarnbeckTestServer server([](const std::string&) { return GetParam().reply; });
    QMTarnbeckLimits limits;
    // Short, so that the servers that stay silent end their cases quickly; the 5 s bound below
    // leaves room for a slow machine.
    limits.exchangeMs = 600;
    const Outcome outcome = Exchange(server.Address(), kLogin, limits);
    ASSERT_TRUE(outcome.hadSocket);
    EXPECT_EQ(outcome.response.GetAction(), "");
    EXPECT_TRUE(outcome.response.GetFields().empty());
    EXPECT_TRUE(outcome.response.GetBody().empty());
    EXPECT_EQ(outcome.fault, GetParam().fault);
    EXPECT_LT(outcome.took, 5s);
}

// Where a server announces too much and then holds the connection open, kNotUnderstood shows the
// client gave up on the announcement itself; waiting for the bytes would end in kNoAnswer.
// 2147483648 is one more than a signed 32-bit integer holds. ClosesInTheBody sends 6 of 100 bytes,
// and even its complete header is dropped. DripsTooSlowly sends 46 bytes 100 ms apart, over 4 s in
// all: no single gap reaches 600 ms, so the limit has to cover the whole exchange.
INSTANTIATE_TEST_SUITE_P(
    Answers, QMTarnbeckBadAnswerTest,
    testing::Values(
        BadAnswer{"ClosesAtOnce", {"", Reply::Manner::kCloseAtOnce}, QMTarnbeckFault::kConnectionLost},
        BadAnswer{"ClosesBeforeTheBlankLine", {"Action\tlogin response\r\nContent-Length\t3\r\n"},
                  QMTarnbeckFault::kConnectionLost},
        BadAnswer{"ClosesInTheBody", {"Action\topen file response\r\nContent-Length\t100\r\n\r\n<Quill"},
                  QMTarnbeckFault::kConnectionLost},
        BadAnswer{"AnnouncesAGigabyte",
                  {"Action\topen file response\r\nContent-Length\t1073741824\r\n\r\n<Quillmate>",
                   Reply::Manner::kNeverAnswer},
                  QMTarnbeckFault::kNotUnderstood},
        BadAnswer{"AnnouncesTwoGigabytes",
                  {"Action\tlogin response\r\nContent-Length\t2147483648\r\n\r\nyes", Reply::Manner::kNeverAnswer},
                  QMTarnbeckFault::kNotUnderstood},
        BadAnswer{"AnnouncesADigitTooMany",
                  {"Action\tlogin response\r\nContent-Length\t99999999999999999999999\r\n\r\nyes"},
                  QMTarnbeckFault::kNotUnderstood},
        BadAnswer{"SendsAnEndlessHeader",
                  {"Action\tlogin response\r\nX\t" + std::string(2 << 20, 'y'), Reply::Manner::kNeverAnswer},
                  QMTarnbeckFault::kNotUnderstood},
        BadAnswer{"NeverAnswers", {"", Reply::Manner::kNeverAnswer}, QMTarnbeckFault::kNoAnswer},
        BadAnswer{"StopsInTheMiddle", {"Action\tlogin resp", Reply::Manner::kNeverAnswer}, QMTarnbeckFault::kNoAnswer},
        BadAnswer{"DripsTooSlowly",
                  {"Action\tlogin response\r\nContent-Length\t3\r\n\r\nyes", Reply::Manner::kDrip, 100ms},
                  QMTarnbeckFault::kNoAnswer}),
    [](const auto& info) { return std::string(info.param.name); });

// The blank line is there, so the header is complete; it fails because no line has a tab between
// name and value.
TEST(QMTarnbeckTransportTest, GarbageWithoutTabsGivesNoFields) {
    TarnbeckTestServer server([](const std::string&) { return Reply{"HTTP/1.1 200 OK\r\nServer x\r\n\r\n"}; });
    const Outcome outcome = Exchange(server.Address(), kLogin);
    EXPECT_TRUE(outcome.response.GetFields().empty());
    EXPECT_EQ(outcome.response.GetAction(), "");
    EXPECT_EQ(outcome.fault, QMTarnbeckFault::kNotUnderstood);
}

// Unlike a length that is too large, these keep the header's fields and lose only the body.
// Reading "12abc" as 12 would not pass: only 10 bytes follow, and a body cut short empties the
// action too.
TEST(QMTarnbeckTransportTest, AContentLengthThatIsNoNumberGivesNoBody) {
    for (const char* length : {"12abc", "", "-5"}) {
        TarnbeckTestServer server([&](const std::string&) {
            return Reply{std::string("Action\tx\r\nContent-Length\t") + length + "\r\n\r\nsome bytes"};
        });
        const Outcome outcome = Exchange(server.Address(), kLogin);
        EXPECT_EQ(outcome.response.GetAction(), "x") << length;
        EXPECT_EQ(outcome.response.GetBody(), "") << length;
    }
}

TEST(QMTarnbeckTransportTest, ARefusedConnectionIsCannotConnect) {
    // A port that was just free.
    boost::asio::io_context io;
    boost::asio::ip::tcp::acceptor probe(io, {boost::asio::ip::address_v4::loopback(), 0});
    const std::string port = std::to_string(probe.local_endpoint().port());
    // Closed only after the port is read, and before the exchange: a listening probe would let the
    // connection through.
    probe.close();
    const Outcome outcome = Exchange("127.0.0.1:" + port, kLogin);
    ASSERT_TRUE(outcome.hadSocket);
    EXPECT_EQ(outcome.status, QMTarnbeckSocket::kFailed);
    // No server sent this action; the client fills it in itself when it fails to connect.
    EXPECT_EQ(outcome.response.GetAction(), "cannot connect");
}

// The .invalid ending is reserved and never resolves. The callback must still run, with a null
// socket, or the caller would never learn of the failure.
TEST(QMTarnbeckTransportTest, ANameThatDoesNotResolveGivesNoSocket) {
    const Outcome outcome = Exchange("no-such-host.invalid:59781", kLogin);
    EXPECT_TRUE(outcome.called);
    EXPECT_FALSE(outcome.hadSocket);
}

TEST(QMTarnbeckTransportTest, APasswordNeverGoesOverAPlainConnectionUnlessAllowedLocally) {
    TarnbeckTestServer server([](const std::string&) { return Reply{"Action\tlogin response\r\n\r\n"}; });
    const Outcome refused = Exchange(server.Address(), kLogin, {}, /*allowPlainLocal*/ false);
    EXPECT_EQ(refused.response.GetAction(), "cannot connect");
    // The action is the same as for an unreachable server, so only the fault tells the refusal
    // apart.
    EXPECT_EQ(refused.fault, QMTarnbeckFault::kRefusedPlainLocal);
    // Without a password the same connection may be used.
    const Outcome anonymous = Exchange(server.Address(), QMTarnbeckData("", "", "file id exists request", ""), {}, false);
    EXPECT_EQ(anonymous.response.GetAction(), "login response");
    ASSERT_TRUE(server.WaitForRequests(1));
    for (const std::string& request : server.Requests()) EXPECT_EQ(request.find("pw"), std::string::npos);
}

TEST(QMTarnbeckTransportTest, ATLSAddressNeverTalksPlainToAPlainServer) {
    TarnbeckTestServer server([](const std::string&) { return Reply{"Action\tlogin response\r\n\r\nyes"}; });
    QMTarnbeckLimits limits;
    // The plain server waits for a blank line and does not answer a TLS greeting, so the handshake
    // stalls until this limit ends it.
    limits.connectMs = 500;
    const Outcome outcome = Exchange("tls://127.0.0.1:" + server.Port(), kLogin, limits);
    EXPECT_EQ(outcome.response.GetAction(), "cannot connect");
    EXPECT_TRUE(server.Requests().empty() || server.Requests()[0].find("pw") == std::string::npos);
}

TEST(QMTarnbeckServerAddressTest, ReadsTheSchemeHostAndPort) {
    struct Case {
        const char* text;
        const char* host;
        const char* port;
        bool tls;
    };
    for (const Case& c : {Case{"tls://cloud.example.com", "cloud.example.com", "59781", true},
                          Case{"tls://cloud.example.com:6000/", "cloud.example.com", "6000", true},
                          Case{"127.0.0.1:5000", "127.0.0.1", "5000", false},
                          Case{"tcp://[::1]:7", "::1", "7", false},
                          Case{"", "", "59781", true},
                          Case{"host:port", "", "59781", false},
                          Case{"a b:1", "", "59781", false}}) {
        const auto address = QMTarnbeckServerAddress::Parse(c.text);
        EXPECT_EQ(address.host, c.host) << c.text;
        // For an empty address the port and tls columns are not compared, so their values in those
        // rows prove nothing.
        if (!address.IsEmpty()) {
            EXPECT_EQ(address.port, c.port) << c.text;
            EXPECT_EQ(address.tls, c.tls) << c.text;
        }
    }
}

}  // namespace
