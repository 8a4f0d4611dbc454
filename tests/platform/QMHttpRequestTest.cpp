// The core's web request over a stand-in factory: what it sends where, the
// answer's lines joined, the checks that keep a bad host, path or header
// line from going out, and a request dropped before its answer.

#include "QMHttpRequest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Keeps each request and answers it when told.
class HeldFactory : public QMHttpRequestFactory {
public:
    // The factory in place is read in the initialiser, before the body replaces it; the other way
    // round, this object would restore itself.
    HeldFactory() : fOwn(Instance()) { SetInstance(this); }
    // Tests declare the factory before the request, so the request is destroyed first and never
    // outlives the factory it posted to.
    ~HeldFactory() override { SetInstance(fOwn); }
    // Nothing is answered here. Keeping the callback lets a test look at the request while it
    // waits, or destroy it, before calling Answer. A second Post would overwrite what the first
    // one left.
    void Post(const std::string& address, const QMHttpHeaders& headers, const std::string& body, int32_t deadlineMs,
              size_t mostBytes, Done done) override {
        fAddress = address, fHeaders = headers, fBody = body, fDeadlineMs = deadlineMs, fMostBytes = mostBytes;
        fDone = std::move(done);
        ++fPosts;
    }
    // Needs an earlier Post, since the callback run here is the one that Post stored.
    void Answer(const QMHttpAnswer& answer) { fDone(answer); }

    QMHttpRequestFactory* fOwn;
    std::string fAddress;
    QMHttpHeaders fHeaders;
    std::string fBody;
    int32_t fDeadlineMs = 0;
    size_t fMostBytes = 0;
    Done fDone;
    // Lets the refusal tests show that nothing was posted, which the empty fields alone would not
    // prove.
    int fPosts = 0;
};

TEST(QMHttpRequestTest, PostsTheBodyAndFieldsToThePathAndJoinsTheAnswersLines) {
    HeldFactory factory;
    QMHttpRequest request("https://updates.example:8443", "/support/newest?x=1", "X-Product: qm\r\nAccept: text/plain",
                          "version=9");
    // Send depends on a successful Connect, so a failure ends the test here and prints the reason
    // kept as the response.
    ASSERT_TRUE(request.Connect()) << request.GetResponse();
    int calls = 0;
    bool answered = false;
    ASSERT_TRUE(request.Send(8000, 4096, [&](bool ok) { ++calls, answered = ok; }));
    // The address is host and path put together, with the port and the query left as they were.
    EXPECT_EQ(factory.fAddress, "https://updates.example:8443/support/newest?x=1");
    EXPECT_EQ(factory.fHeaders, (QMHttpHeaders{{"X-Product", "qm"}, {"Accept", "text/plain"}}));
    EXPECT_EQ(factory.fBody, "version=9");
    EXPECT_EQ(factory.fDeadlineMs, 8000);
    EXPECT_EQ(factory.fMostBytes, 4096u);
    EXPECT_TRUE(request.IsWaiting());
    // The refusal comes while the first request still waits, and it must leave that request's
    // callback in place: the answer below still arrives through it, once.
    EXPECT_FALSE(request.Send(8000, 4096, nullptr)) << "a request is sent once";

    // Both kinds of line end, "\r\n" and "\n", are removed with nothing put in their place, so the
    // two lines become "9.0.3later".
    factory.Answer({true, "9.0.3\r\nlater\n", {}});
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(answered);
    EXPECT_FALSE(request.IsWaiting());
    EXPECT_EQ(request.GetResponse(), "9.0.3later");
}

TEST(QMHttpRequestTest, AFailureLeavesWhyAsTheResponse) {
    HeldFactory factory;
    QMHttpRequest request("http://127.0.0.1", "/v", "", "");
    ASSERT_TRUE(request.Connect());
    // Starts as true so that the false checked below can only come from the callback.
    bool answered = true;
    ASSERT_TRUE(request.Send(100, 16, [&](bool ok) { answered = ok; }));
    EXPECT_TRUE(factory.fHeaders.empty());
    EXPECT_EQ(factory.fBody, "");
    // With the first member false, the third one, the reason, becomes the response in place of a
    // body.
    factory.Answer({false, {}, "could not be asked: Connection refused"});
    EXPECT_FALSE(answered);
    EXPECT_EQ(request.GetResponse(), "could not be asked: Connection refused");
}

TEST(QMHttpRequestTest, ARequestDroppedBeforeItsAnswerHearsNothing) {
    HeldFactory factory;
    bool called = false;
    {
        QMHttpRequest request("http://updates.example", "/v", "", "");
        ASSERT_TRUE(request.Connect());
        // The request is destroyed at the end of this block while the factory still holds its
        // callback. Answering later must neither reach the destroyed request nor call the lambda.
        ASSERT_TRUE(request.Send(100, 16, [&](bool) { called = true; }));
    }
    factory.Answer({true, "9.0.3", {}});
    EXPECT_FALSE(called);
}

TEST(QMHttpRequestTest, WithoutAFactoryNothingGoesOut) {
    // The factory is global, so it is put back at the end. The checks between are all EXPECT,
    // which lets the test reach that line even when one fails.
    QMHttpRequestFactory* own = QMHttpRequestFactory::Instance();
    QMHttpRequestFactory::SetInstance(nullptr);
    QMHttpRequest request("http://updates.example", "/v", "", "");
    EXPECT_FALSE(request.Connect());
    EXPECT_FALSE(request.Send(100, 16, [](bool) { ADD_FAILURE() << "called"; }));
    EXPECT_EQ(request.GetResponse(), "this program makes no web requests");
    QMHttpRequestFactory::SetInstance(own);
}

// What Connect refuses: nothing is posted, and the response says why.
struct Refused {
    const char* host;
    const char* path;
    const char* headers;
    // A part of the expected response, looked up with find, so the message may say more around it.
    const char* why;
};

class QMHttpRequestRefusalTest : public testing::TestWithParam<Refused> {};

TEST_P(QMHttpRequestRefusalTest, IsNotSent) {
    const Refused& c = GetParam();
    HeldFactory factory;
    QMHttpRequest request(c.host, c.path, c.headers, "");
    EXPECT_FALSE(request.Connect()) << c.host << c.path << c.headers;
    // Send is tried even though Connect failed: a caller that ignores the first answer must still
    // post nothing.
    EXPECT_FALSE(request.Send(100, 16, [](bool) {}));
    EXPECT_EQ(factory.fPosts, 0);
    EXPECT_NE(request.GetResponse().find(c.why), std::string::npos) << request.GetResponse();
}

// Each case spoils one argument and keeps the others valid, so the reason can come from that
// argument only: five hosts, then three paths, then six header texts. The last, "content-length"
// in small letters, shows that reserved names are matched whatever their letter case.
INSTANTIATE_TEST_SUITE_P(
    Requests, QMHttpRequestRefusalTest,
    testing::Values(Refused{"ftp://updates.example", "/v", "", "is not an http or https server"},
                    Refused{"updates.example", "/v", "", "is not an http or https server"},
                    Refused{"http://", "/v", "", "is not an http or https server"},
                    Refused{"http://updates.example/base", "/v", "", "is not an http or https server"},
                    Refused{"http://user@updates.example", "/v", "", "is not an http or https server"},
                    Refused{"http://updates.example", "v", "", "is not a path"},
                    Refused{"http://updates.example", "/v w", "", "is not a path"},
                    Refused{"http://updates.example", "/v\r\nX-Evil: 1", "", "is not a path"},
                    // A value that starts a field of its own, a line without
                    // a name, a name with a space, a field the request sets.
                    Refused{"http://updates.example", "/v", "X-A: 1\rX-Evil: 2", "header lines"},
                    Refused{"http://updates.example", "/v", "no colon here", "header lines"},
                    Refused{"http://updates.example", "/v", ": empty name", "header lines"},
                    Refused{"http://updates.example", "/v", "X A: 1", "header lines"},
                    Refused{"http://updates.example", "/v", "Host: elsewhere.example", "header lines"},
                    Refused{"http://updates.example", "/v", "content-length: 99", "header lines"}));

TEST(QMHttpRequestTest, HeaderLinesAreFieldsOfTheirOwn) {
    EXPECT_EQ(QMHttpRequest::ParseHeaders(""), QMHttpHeaders{});
    // Empty lines are skipped, the space after the colon is optional, and spaces at the end of a
    // value are dropped.
    EXPECT_EQ(QMHttpRequest::ParseHeaders("A: 1\n\nB:2  \r\n"), (QMHttpHeaders{{"A", "1"}, {"B", "2"}}));
    EXPECT_EQ(QMHttpRequest::ParseHeaders("Cookie: a=b; c=d"), (QMHttpHeaders{{"Cookie", "a=b; c=d"}}));
    // The length 6 is given because a plain literal would end at the zero byte. A refused text
    // gives a false result, unlike an empty text, which gives a valid list without fields.
    EXPECT_FALSE(QMHttpRequest::ParseHeaders(std::string("A: x\0y", 6)));
}

}  // namespace
