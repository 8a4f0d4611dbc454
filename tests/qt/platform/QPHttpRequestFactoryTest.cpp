// Web requests against a local server, with the Qt event loop turning as
// in the program: what the server receives, the answers that count and
// those that do not, the deadline and the size limit, and https with the
// server's certificate checked.

#include "QPHttpRequestFactory.h"
#include "QMHttpRequest.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <boost/asio/ip/tcp.hpp>

#include <fstream>
#include <map>
#include <memory>

#include "AsioWebServer.h"
#include "QMTestSupport.h"
#include "QPEventLoopTestSupport.h"
#include "TestCertificates.h"

namespace {

using qptest::AsioWebServer;
using Manner = qptest::AsioWebServer::Manner;

// Longer than the 30-second deadline requests have by default, so a hanging request ends by its
// own deadline before the test stops waiting.
constexpr int kWaitMs = 60000;

// What reached the caller, and on which thread.
struct HttpReply {
    // Counted and not just flagged, so that a second answer to one request would show.
    int calls = 0;
    bool onMainThread = false;
    QMHttpAnswer answer;
};

// Posts and turns the event loop until the answer came.
HttpReply PostAndWait(QPHttpRequestFactory& factory, const std::string& address, int32_t deadlineMs = 30000,
                  size_t mostBytes = 4096) {
    // The callback shares ownership of the reply. If the wait gives up first, a late answer still
    // has somewhere to write after this function has returned.
    auto reply = std::make_shared<HttpReply>();
    factory.Post(address, deadlineMs, mostBytes, [reply](const QMHttpAnswer& answer) {
        ++reply->calls;
        reply->onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        reply->answer = answer;
    });
    // For a proper address the answer has to come through the event loop and not from inside Post,
    // so callers can finish their own setup first.
    EXPECT_EQ(reply->calls, 0) << "answered before the event loop turned";
    EXPECT_TRUE(qptest::RunLoopUntil([&] { return reply->calls > 0; }, kWaitMs)) << address;
    return *reply;
}

// The length is counted from the body, so the client knows where the answer ends without waiting
// for the connection to close.
std::string OkAnswer(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
}

// The request line, and each header field by its name.
struct ReceivedRequest {
    std::string requestLine;
    std::map<std::string, std::string> fields;
    std::string body;
};

// Splits the raw bytes at the first blank line: the header is before it, the body after. If the
// blank line has not come, all the fields stay empty.
ReceivedRequest ParseRequest(const std::string& bytes) {
    ReceivedRequest received;
    const size_t end = bytes.find("\r\n\r\n");
    if (end == std::string::npos) return received;
    received.body = bytes.substr(end + 4);
    size_t at = bytes.find("\r\n");
    received.requestLine = bytes.substr(0, at);
    // At each turn, at stands on the line break before the next field. In "POST / HTTP/1.1", then
    // "Host: h" and the blank line, it starts at 15, the field is read from 17, and the next break
    // at 24 equals end, so the loop stops.
    while (at < end) {
        const size_t next = bytes.find("\r\n", at + 2);
        const std::string line = bytes.substr(at + 2, next - at - 2);
        // Names keep the case they were sent in, and a field sent twice keeps its last value.
        if (const size_t colon = line.find(": "); colon != std::string::npos)
            received.fields[line.substr(0, colon)] = line.substr(colon + 2);
        at = next;
    }
    return received;
}

TEST(QPHttpRequestFactoryTest, PostsToThePathAndGivesTheBodyOnTheMainThread) {
    AsioWebServer server(Manner::kAnswer, OkAnswer("9.0.3\r\n"));
    QPHttpRequestFactory factory;
    const std::string address = "http://127.0.0.1:" + server.Port() + "/support/newest-version-available?x=1";
    const HttpReply reply = PostAndWait(factory, address);
    EXPECT_EQ(reply.calls, 1);
    EXPECT_TRUE(reply.onMainThread);
    EXPECT_TRUE(reply.answer.received) << reply.answer.failure;
    // The factory hands over the body's bytes unchanged, line break included.
    EXPECT_EQ(reply.answer.body, "9.0.3\r\n");
    EXPECT_EQ(reply.answer.failure, "");

    ASSERT_FALSE(server.Requests().empty());
    ReceivedRequest received = ParseRequest(server.Requests().back());
    EXPECT_EQ(received.requestLine, "POST /support/newest-version-available?x=1 HTTP/1.1");
    EXPECT_EQ(received.fields["Host"], "127.0.0.1:" + server.Port());
    EXPECT_EQ(received.fields["Content-Type"], "text/plain");
    // A request without a body still states its length as zero.
    EXPECT_EQ(received.fields["Content-Length"], "0");
    EXPECT_EQ(received.body, "");
}

// The core's request over the program's factory: its body and extra
// fields on the wire, and the answer's lines joined.
TEST(QPHttpRequestFactoryTest, TheCoresRequestSendsItsBodyAndFields) {
    AsioWebServer server(Manner::kAnswer, OkAnswer("9.0.3\r\nnext\r\n"));
    QPHttpRequestFactory factory;
    // The factory installed next is a local variable and must not stay behind as the shared
    // instance, so the earlier one is kept to be put back.
    QMHttpRequestFactory* own = QMHttpRequestFactory::Instance();
    QMHttpRequestFactory::SetInstance(&factory);
    // The extra fields are one string with line breaks between them. The content type given here
    // takes the place of the text/plain that a plain Post sends.
    QMHttpRequest request("http://127.0.0.1:" + server.Port(), "/support/form", "X-Product: qm\r\nContent-Type: text/csv",
                          "a,b\n1,2\n");
    ASSERT_TRUE(request.Connect()) << request.GetResponse();
    int calls = 0;
    bool answered = false;
    ASSERT_TRUE(request.Send(30000, 4096, [&](bool ok) { ++calls, answered = ok; }));
    EXPECT_TRUE(qptest::RunLoopUntil([&] { return calls > 0; }, kWaitMs));
    QMHttpRequestFactory::SetInstance(own);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(answered) << request.GetResponse();
    // Line breaks are dropped at this level, unlike in the factory's own answer.
    EXPECT_EQ(request.GetResponse(), "9.0.3next");

    ASSERT_FALSE(server.Requests().empty());
    ReceivedRequest received = ParseRequest(server.Requests().back());
    EXPECT_EQ(received.requestLine, "POST /support/form HTTP/1.1");
    EXPECT_EQ(received.fields["X-Product"], "qm");
    EXPECT_EQ(received.fields["Content-Type"], "text/csv");
    // Two lines of three characters and a line feed each make 8 bytes.
    EXPECT_EQ(received.fields["Content-Length"], "8");
    EXPECT_EQ(received.body, "a,b\n1,2\n");
}

// Answers that do not count: no body, the reason said, and no more than
// one call, within the deadline.
struct FailingAnswer {
    // The name also becomes part of the test's name, so it has to be unique and made of letters
    // and digits only.
    const char* name;
    Manner manner;
    std::string answer;
    // Only a part of the failure text, looked for anywhere in it.
    const char* reason;
};

class QPHttpFailureTest : public testing::TestWithParam<FailingAnswer> {};

TEST_P(QPHttpFailureTest, GivesNoBodyAndSaysWhy) {
    const FailingAnswer& c = GetParam();
    AsioWebServer server(c.manner, c.answer);
    QPHttpRequestFactory factory;
    // The rows below are built around these two numbers: their reasons name the 1500 milliseconds
    // and the 16 bytes, and the bodies that are too long have 17.
    const HttpReply reply = PostAndWait(factory, "http://127.0.0.1:" + server.Port() + "/v", 1500, 16);
    EXPECT_EQ(reply.calls, 1);
    EXPECT_TRUE(reply.onMainThread);
    EXPECT_FALSE(reply.answer.received);
    EXPECT_EQ(reply.answer.body, "");
    EXPECT_NE(reply.answer.failure.find(c.reason), std::string::npos) << reply.answer.failure;
}

// The size limit is met in three ways: by an announced length, by a body that runs until the
// close, and by chunks of 9 and 8 bytes that each fit but together make 17. Five bytes of a
// promised 10 fail either way, at once if the server closes and at the deadline if it stalls. A
// redirect is reported by its status and not followed.
INSTANTIATE_TEST_SUITE_P(
    Answers, QPHttpFailureTest,
    testing::Values(
        FailingAnswer{"NeverAnswers", Manner::kSilent, {}, "did not answer within 1500 milliseconds"},
        FailingAnswer{"HangsUp", Manner::kHangUp, {}, "could not be asked"},
        FailingAnswer{"NotFound", Manner::kAnswer, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n",
                "answered with the status 404"},
        FailingAnswer{"Redirects", Manner::kAnswer, "HTTP/1.1 302 Found\r\nLocation: /w\r\nContent-Length: 0\r\n\r\n",
                "answered with the status 302"},
        FailingAnswer{"AnnouncesTooMuch", Manner::kAnswer, OkAnswer("12345678901234567"), "answered more than 16 bytes"},
        FailingAnswer{"SendsTooMuchUntilItCloses", Manner::kAnswer, "HTTP/1.1 200 OK\r\n\r\n12345678901234567",
                "answered more than 16 bytes"},
        FailingAnswer{"SendsTooMuchInChunks", Manner::kAnswer,
                "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n9\r\n123456789\r\n8\r\n12345678\r\n0\r\n\r\n",
                "answered more than 16 bytes"},
        FailingAnswer{"EndsInTheBody", Manner::kAnswer, "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n12345",
                "could not be asked"},
        FailingAnswer{"StallsInTheBody", Manner::kStall, "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n12345",
                "did not answer within 1500 milliseconds"},
        FailingAnswer{"StallsInTheHeader", Manner::kStall, "HTTP/1.1 200 OK\r\nContent-Le",
                "did not answer within 1500 milliseconds"},
        FailingAnswer{"SendsAHeaderOverTheLimit", Manner::kAnswer,
                "HTTP/1.1 200 OK\r\nX-Long: " + std::string(70000, 'x') + "\r\nContent-Length: 1\r\n\r\n1",
                "could not be asked: header limit exceeded"},
        FailingAnswer{"IsNoWebServer", Manner::kAnswer, "9.0.3\r\n\r\n", "could not be asked"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QPHttpRequestFactoryTest, ABodyOfExactlyTheLimitCounts) {
    // The limit is inclusive: 16 bytes pass with a stated length and also when only the close ends
    // the body.
    for (const std::string& answer : {OkAnswer("1234567890123456"), std::string("HTTP/1.1 200 OK\r\n\r\n1234567890123456")}) {
        AsioWebServer server(Manner::kAnswer, answer);
        QPHttpRequestFactory factory;
        const HttpReply reply = PostAndWait(factory, "http://127.0.0.1:" + server.Port() + "/v", 30000, 16);
        EXPECT_TRUE(reply.answer.received) << reply.answer.failure;
        EXPECT_EQ(reply.answer.body, "1234567890123456");
    }
}

// However the answer's body is framed, and however its bytes arrive, the
// body that counts is the same.
TEST(QPHttpRequestFactoryTest, EveryFramingOfTheBodyGivesTheSameBody) {
    // Long, but still accepted. The failing case with 70000 characters is over the header limit.
    const std::string longField = "X-Long: " + std::string(60000, 'x') + "\r\n";
    // All four answers carry the same 7 bytes. In the chunked one the body's own line break
    // travels as a separate chunk of 2, so it must not be mistaken for the framing around it.
    const struct {
        const char* name;
        std::string answer;
    } cases[] = {
        {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\n9.0.3\r\n2\r\n\r\n\r\n0\r\n\r\n"},
        {"ended by the close", "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n9.0.3\r\n"},
        {"after a long header", "HTTP/1.1 200 OK\r\n" + longField + "Content-Length: 7\r\n\r\n9.0.3\r\n"},
        {"ended by the close after a long header", "HTTP/1.1 200 OK\r\n" + longField + "\r\n9.0.3\r\n"},
    };
    for (const auto& c : cases) {
        AsioWebServer server(Manner::kAnswer, c.answer);
        QPHttpRequestFactory factory;
        const HttpReply reply = PostAndWait(factory, "http://127.0.0.1:" + server.Port() + "/v", 30000, 16);
        EXPECT_TRUE(reply.answer.received) << c.name << ": " << reply.answer.failure;
        EXPECT_EQ(reply.answer.body, "9.0.3\r\n") << c.name;
    }
}

TEST(QPHttpRequestFactoryTest, ARefusedConnectionFails) {
    // A port that was just free.
    boost::asio::io_context io;
    // Port 0 lets the system choose a free port. Once the probe is closed nothing listens there,
    // and a connection to it is refused.
    boost::asio::ip::tcp::acceptor probe(io, {boost::asio::ip::address_v4::loopback(), 0});
    const std::string port = std::to_string(probe.local_endpoint().port());
    probe.close();
    QPHttpRequestFactory factory;
    const HttpReply reply = PostAndWait(factory, "http://127.0.0.1:" + port + "/v");
    EXPECT_EQ(reply.calls, 1);
    EXPECT_FALSE(reply.answer.received);
    EXPECT_NE(reply.answer.failure.find("could not be asked"), std::string::npos) << reply.answer.failure;
}

TEST(QPHttpRequestFactoryTest, AnAddressThatIsNoWebAddressIsRefusedAtOnce) {
    QPHttpRequestFactory factory;
    // In turn these have another scheme, no host, no scheme, a user name and password, and nothing
    // at all.
    for (const char* address : {"ftp://127.0.0.1/v", "http://", "127.0.0.1:80/v", "http://user:pw@127.0.0.1/v", ""}) {
        QMHttpAnswer got;
        int calls = 0;
        // Here the callback runs inside Post, so no event loop is turned and the count is checked
        // straight after. That also lets the callback refer to local variables.
        factory.Post(address, 1000, 16, [&](const QMHttpAnswer& answer) { got = answer, ++calls; });
        EXPECT_EQ(calls, 1) << address;
        EXPECT_FALSE(got.received) << address;
        EXPECT_EQ(got.failure, "is not a web address") << address;
    }
}

TEST(QPHttpRequestFactoryTest, ARequestStillRunningWhenTheFactoryGoesIsDropped) {
    AsioWebServer server(Manner::kSilent);
    bool called = false;
    {
        QPHttpRequestFactory factory;
        // The deadline is a minute away, so it cannot be what ends this request.
        factory.Post("http://127.0.0.1:" + server.Port() + "/v", 60000, 16, [&](const QMHttpAnswer&) { called = true; });
        // Waiting until the server has the request makes sure that it is truly under way when the
        // factory is destroyed.
        ASSERT_TRUE(qptest::RunLoopUntil([&] { return !server.Requests().empty(); }, kWaitMs));
    }
    // Gives anything still queued a chance to run, so that a late callback would be noticed.
    QCoreApplication::processEvents();
    EXPECT_FALSE(called);
}

// https: the certificate must come from an authority the system trusts (the
// test names its own through OpenSSL's SSL_CERT_FILE) and name the host.
class QPHttpsTest : public testing::Test {
protected:
    // Made at first use and then shared by the tests of this class, which lets it sign
    // certificates for the servers that the authority file vouches for.
    static const qmtest::TestAuthority& Trusted() {
        static const qmtest::TestAuthority authority("Quillmate Test Authority");
        return authority;
    }

    // Runs before each test body, so the variable is set before a factory is made or a connection
    // opened.
    void SetUp() override {
        const std::string file = (fDir.Path() / "authorities.pem").string();
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before the variable points to it.
        std::ofstream(file) << Trusted().CertificatePem();
        fTrust = std::make_unique<qmtest::ScopedEnv>("SSL_CERT_FILE", file);
    }

    // Declared before the variable's guard, so the variable is restored before the directory goes.
    qmtest::TempDir fDir;
    std::unique_ptr<qmtest::ScopedEnv> fTrust;
};

TEST_F(QPHttpsTest, AServerWithACertificateForItsNameAnswers) {
    // The certificate lists the host as an address and as a name. Each way of reaching the server
    // has to match its own kind of entry.
    for (const char* host : {"127.0.0.1", "localhost"}) {
        AsioWebServer server(Manner::kAnswer, OkAnswer("9.0.3"), Trusted().Issue("localhost", "DNS:localhost,IP:127.0.0.1"));
        QPHttpRequestFactory factory;
        const HttpReply reply = PostAndWait(factory, std::string("https://") + host + ":" + server.Port() + "/v");
        EXPECT_TRUE(reply.answer.received) << host << ": " << reply.answer.failure;
        EXPECT_EQ(reply.answer.body, "9.0.3") << host;
        ASSERT_EQ(server.Requests().size(), 1u) << host;
        // The port is part of the Host field, since it is not the scheme's usual one.
        EXPECT_EQ(ParseRequest(server.Requests()[0]).fields["Host"], host + (":" + server.Port()));
    }
}

TEST_F(QPHttpsTest, AServerTheClientCannotTrustIsNotAsked) {
    const qmtest::TestAuthority stranger("Some Other Authority");
    // The first certificate names the right host but comes from an authority that is not in the
    // file. The second is signed by the trusted one for a different name. The third covers
    // localhost and a neighbouring address, which does not help a client that connects to
    // 127.0.0.1. The signers are held by reference, so they must outlive the table.
    const struct {
        const qmtest::TestAuthority& signer;
        const char* names;
        const char* host;
    } cases[] = {
        {stranger, "DNS:localhost,IP:127.0.0.1", "127.0.0.1"},
        {Trusted(), "DNS:cloud.example.com", "localhost"},
        {Trusted(), "DNS:localhost,IP:127.0.0.2", "127.0.0.1"},
    };
    for (const auto& c : cases) {
        AsioWebServer server(Manner::kAnswer, OkAnswer("9.0.3"), c.signer.Issue("server", c.names));
        QPHttpRequestFactory factory;
        const HttpReply reply = PostAndWait(factory, std::string("https://") + c.host + ":" + server.Port() + "/v");
        EXPECT_FALSE(reply.answer.received) << c.names;
        EXPECT_NE(reply.answer.failure.find("the secure connection failed"), std::string::npos)
            << reply.answer.failure;
        // The check comes before anything is sent: a server that fails it never sees the request.
        EXPECT_TRUE(server.Requests().empty()) << c.names;
    }
}

}  // namespace
