#include "QPHttpRequestFactory.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QUrl>

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>

#include <chrono>
#include <optional>
#include <sstream>
#include <thread>

#include "QMOpenSSLLibrary.h"

namespace asio = boost::asio;
namespace http = boost::beast::http;
using asio::ip::tcp;
using boost::system::error_code;

namespace {

constexpr unsigned kHttpVersion = 11;
// Far more than any answer's header needs; a longer one is no answer.
constexpr uint32_t kMostHeaderBytes = 64 * 1024;
// The most one read asks of the connection.
constexpr size_t kReadBytes = 64 * 1024;

// Where a request goes, read from its address.
struct Target {
    bool tls = false;
    std::string host;  // a name, or an address without brackets
    std::string port;
    std::string hostField;  // the Host field: the host, and the port when it is not the scheme's
    std::string path;       // the path and query
};

std::optional<Target> ReadAddress(const std::string& address) {
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != "http" && scheme != "https") || !url.userInfo().isEmpty())
        return std::nullopt;
    Target target;
    target.tls = scheme == "https";
    const int defaultPort = target.tls ? 443 : 80;
    const int port = url.port(defaultPort);
    target.host = url.host(QUrl::FullyEncoded).toStdString();
    target.port = std::to_string(port);
    const bool ipv6 = target.host.find(':') != std::string::npos;
    target.hostField = ipv6 ? "[" + target.host + "]" : target.host;
    if (port != defaultPort) target.hostField += ":" + target.port;
    target.path = url.path(QUrl::FullyEncoded).toStdString();
    if (target.path.empty()) target.path = "/";
    if (url.hasQuery()) target.path += "?" + url.query(QUrl::FullyEncoded).toStdString();
    return target;
}

std::string DeadlineText(int32_t deadlineMs) {
    if (deadlineMs % 1000 == 0) return std::to_string(deadlineMs / 1000) + " seconds";
    return std::to_string(deadlineMs) + " milliseconds";
}

// One request from its start to its answer, on the worker's thread. Every
// step checks `fFinished`: the first of the deadline and the exchange's own
// end gives the answer, and the other finds nothing left to do.
class Exchange : public std::enable_shared_from_this<Exchange> {
public:
    using Deliver = std::function<void(QMHttpAnswer)>;

    Exchange(asio::io_context& io, Target target, QMHttpHeaders headers, std::string body,
             std::chrono::steady_clock::time_point deadline, int32_t deadlineMs, size_t mostBytes, Deliver deliver)
        : fTarget(std::move(target)),
          fHeaders(std::move(headers)),
          fBody(std::move(body)),
          fDeadline(deadline),
          fDeadlineMs(deadlineMs),
          fMostBytes(mostBytes),
          fDeliver(std::move(deliver)),
          fResolver(io),
          fTls(asio::ssl::context::tls_client),
          fStream(io, fTls),
          fTimer(io) {}

    void Start() {
        fTimer.expires_at(fDeadline);
        fTimer.async_wait([self = shared_from_this()](const error_code& error) {
            if (!error) self->Finish({false, {}, "did not answer within " + DeadlineText(self->fDeadlineMs)});
        });
        fResolver.async_resolve(fTarget.host, fTarget.port,
                                [self = shared_from_this()](const error_code& error, tcp::resolver::results_type found) {
                                    self->OnResolved(error, std::move(found));
                                });
    }

private:
    void OnResolved(const error_code& error, const tcp::resolver::results_type& found) {
        if (fFinished) return;
        if (error) return Fail(error);
        asio::async_connect(fStream.next_layer(), found,
                            [self = shared_from_this()](const error_code& e, const tcp::endpoint&) {
                                self->OnConnected(e);
                            });
    }

    void OnConnected(const error_code& error) {
        if (fFinished) return;
        if (error) return Fail(error);
        if (!fTarget.tls) return Write();
        if (const error_code trustError = Trust()) return Fail(trustError, "the secure connection failed: ");
        fStream.async_handshake(asio::ssl::stream_base::client, [self = shared_from_this()](const error_code& e) {
            if (self->fFinished) return;
            if (e) return self->Fail(e, "the secure connection failed: ");
            self->Write();
        });
    }

    // The server must show a certificate that an authority the system
    // trusts signed, for the host the address names (a name, or an
    // address among the certificate's IP entries), over TLS 1.2 or later.
    error_code Trust() {
        error_code error;
        fTls.set_default_verify_paths(error);
        if (error) return error;
        SSL_CTX_set_min_proto_version(fTls.native_handle(), TLS1_2_VERSION);
        fStream.set_verify_mode(asio::ssl::verify_peer, error);
        if (error) return error;
        fStream.set_verify_callback(asio::ssl::host_name_verification(fTarget.host), error);
        if (error) return error;
        // Server name indication carries host names only, never an address.
        error_code notAnAddress;
        asio::ip::make_address(fTarget.host, notAnAddress);
        if (notAnAddress) SSL_set_tlsext_host_name(fStream.native_handle(), fTarget.host.c_str());
        return {};
    }

    // The request goes out as bytes serialized here, and the answer comes
    // in through reads of some bytes that the parser is fed by hand: each
    // of the two kinds of stream is then asked only for its plain steps,
    // not for Beast's composed write and read, which would be compiled
    // once for each kind.
    template <class Handler>
    void WriteAll(Handler handler) {
        if (fTarget.tls)
            asio::async_write(fStream, asio::buffer(fRequestBytes), std::move(handler));
        else
            asio::async_write(fStream.next_layer(), asio::buffer(fRequestBytes), std::move(handler));
    }

    template <class Handler>
    void ReadSome(asio::mutable_buffer into, Handler handler) {
        if (fTarget.tls)
            fStream.async_read_some(into, std::move(handler));
        else
            fStream.next_layer().async_read_some(into, std::move(handler));
    }

    void Write() {
        http::request<http::string_body> request{http::verb::post, fTarget.path, kHttpVersion};
        request.set(http::field::host, fTarget.hostField);
        request.set(http::field::user_agent, "Quillmate");
        request.set(http::field::content_type, "text/plain");
        request.set(http::field::connection, "close");
        for (const auto& [name, value] : fHeaders) request.set(name, value);
        request.body() = fBody;
        // With the body's length known, the body follows the header as it
        // stands (never in chunks).
        request.prepare_payload();
        std::ostringstream header;
        header << request.base();
        fRequestBytes = header.str() + fBody;
        WriteAll([self = shared_from_this()](const error_code& e, size_t) {
            if (self->fFinished) return;
            if (e) return self->Fail(e);
            self->Read();
        });
    }

    void Read() {
        fParser.emplace();
        fParser->eager(true);
        fParser->header_limit(kMostHeaderBytes);
        fParser->body_limit(uint64_t(fMostBytes));
        ReadMore();
    }

    void ReadMore() {
        const auto room = fBuffer.prepare(kReadBytes);
        ReadSome(room, [self = shared_from_this()](const error_code& e, size_t bytes) { self->OnSome(e, bytes); });
    }

    void OnSome(const error_code& error, size_t bytes) {
        if (fFinished) return;
        fBuffer.commit(bytes);
        if (error == asio::error::eof) {
            // The server's close ends an answer whose body has no length;
            // any other answer it cuts short.
            if (!fParser->got_some()) return OnRead(http::error::end_of_stream);
            error_code ended;
            fParser->put_eof(ended);
            return OnRead(ended);
        }
        if (error) return OnRead(error);
        Parse();
    }

    // Gives the parser what arrived, and reads on while it needs more.
    void Parse() {
        while (!fParser->is_done()) {
            if (fBuffer.size() == 0) return ReadMore();
            error_code error;
            const size_t used = fParser->put(fBuffer.data(), error);
            fBuffer.consume(used);
            if (error == http::error::need_more || (!error && used == 0)) return ReadMore();
            if (error) return OnRead(error);
        }
        OnRead({});
    }

    void OnRead(const error_code& error) {
        if (fFinished) return;
        if (error == http::error::body_limit) return Finish({false, {}, TooLong()});
        if (error) return Fail(error);
        const auto& response = fParser->get();
        const unsigned status = response.result_int();
        if (status < 200 || status > 299)
            return Finish({false, {}, "answered with the status " + std::to_string(status)});
        if (response.body().size() > fMostBytes) return Finish({false, {}, TooLong()});
        Finish({true, response.body(), {}});
    }

    std::string TooLong() const { return "answered more than " + std::to_string(fMostBytes) + " bytes"; }

    void Fail(const error_code& error, const std::string& step = {}) {
        Finish({false, {}, "could not be asked: " + step + error.message()});
    }

    // Gives the answer once and lets go of the connection, which ends
    // whatever step is still waiting.
    void Finish(QMHttpAnswer answer) {
        if (fFinished) return;
        fFinished = true;
        error_code ignored;
        fTimer.cancel(ignored);
        fResolver.cancel();
        fStream.next_layer().close(ignored);
        fDeliver(std::move(answer));
    }

    Target fTarget;
    QMHttpHeaders fHeaders;
    std::string fBody;
    std::chrono::steady_clock::time_point fDeadline;
    int32_t fDeadlineMs;
    size_t fMostBytes;
    Deliver fDeliver;
    tcp::resolver fResolver;
    asio::ssl::context fTls;
    asio::ssl::stream<tcp::socket> fStream;
    asio::steady_timer fTimer;
    std::string fRequestBytes;
    boost::beast::flat_buffer fBuffer;
    std::optional<http::response_parser<http::string_body>> fParser;
    bool fFinished = false;
};

}  // namespace

// The thread the requests run on, started with the first request.
struct QPHttpRequestFactory::Worker {
    Worker() : work(asio::make_work_guard(io)), thread([this] { io.run(); }) {}
    ~Worker() {
        work.reset();
        io.stop();
        thread.join();
    }

    asio::io_context io;
    asio::executor_work_guard<asio::io_context::executor_type> work;
    std::thread thread;
};

QPHttpRequestFactory::QPHttpRequestFactory() : fReceiver(std::make_unique<QObject>()) {}

QPHttpRequestFactory::~QPHttpRequestFactory() = default;

void QPHttpRequestFactory::Post(const std::string& address, const QMHttpHeaders& headers, const std::string& body,
                                int32_t deadlineMs, size_t mostBytes, Done done) {
    std::optional<Target> target = ReadAddress(address);
    if (!target) {
        done({false, {}, "is not a web address"});
        return;
    }
    // Every exchange, http or https, is set up with a TLS context.
    if (!QMOpenSSLLibrary::Load()) {
        done({false, {}, "could not be asked: " + QMOpenSSLLibrary::Failure()});
        return;
    }
    if (!fWorker) fWorker = std::make_unique<Worker>();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
    auto deliver = [receiver = fReceiver.get(), done = std::move(done)](QMHttpAnswer answer) mutable {
        QMetaObject::invokeMethod(
            receiver, [done = std::move(done), answer = std::move(answer)] { done(answer); }, Qt::QueuedConnection);
    };
    asio::post(fWorker->io, [&io = fWorker->io, target = std::move(*target), headers, body, deadline, deadlineMs,
                             mostBytes, deliver = std::move(deliver)]() mutable {
        std::make_shared<Exchange>(io, std::move(target), std::move(headers), std::move(body), deadline, deadlineMs,
                                   mostBytes, std::move(deliver))
            ->Start();
    });
}
