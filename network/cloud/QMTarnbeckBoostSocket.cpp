/*
 * Carries one request to the cloud server and its answer back, on a detached worker thread.
 * RunRequest connects, asks MaySend whether the request may travel, writes it, reads the answer
 * into the socket's own response data and hands the socket to the callback. Connecting, writing
 * and reading all go through Impl::Run, which makes an asynchronous operation block until it ends
 * or a shared deadline passes. Connect sets that deadline twice, first for itself and then for the
 * exchange. The first fault recorded by Fail is kept, so later symptoms of the same trouble don't
 * replace it.
 */
#include "QMTarnbeckBoostSocket.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>

#include <thread>

#include "QMLog.h"
#include "QMOpenSSLLibrary.h"
#include "QMTarnbeckVocabulary.h"

namespace asio = boost::asio;
using asio::ip::tcp;
using Clock = std::chrono::steady_clock;

struct QMTarnbeckBoostSocket::Impl {
    Impl(const QMTarnbeckServerAddress& address, const QMTarnbeckLimits& someLimits)
        : server(address), limits(someLimits), tlsContext(asio::ssl::context::tls_client), stream(io, tlsContext) {}

    // Runs one asynchronous operation to its end or to the deadline; at the
    // deadline the connection is closed, which ends the operation.
    template <class Start>
    boost::system::error_code Run(Start start, size_t* transferred = nullptr) {
        boost::system::error_code result = asio::error::operation_aborted;
        bool done = false;
        // The handler writes to locals of this call through references, so Run must not return
        // while the operation is still pending.
        start([&](const boost::system::error_code& error, size_t count) {
            result = error;
            if (transferred) *transferred = count;
            done = true;
        });
        // An io_context that has run out of work stays stopped until it is restarted, and each
        // earlier Run leaves it so.
        io.restart();
        io.run_until(deadline);
        if (!done) {
            Close();
            // Closing only asks the operation to end; this second run lets its handler fire while
            // the locals it refers to still exist. The aborted result it stores is then replaced
            // by timed_out.
            io.restart();
            io.run();
            timedOut = true;
            result = asio::error::timed_out;
        }
        return result;
    }

    // Sets up the checks the server's certificate must pass: signed by an
    // authority the system trusts or one the settings name, and issued for
    // the host the address names (a name, or an address in the
    // certificate's IP entries). An authority file that cannot be read
    // fails the connection rather than being passed over in silence.
    boost::system::error_code Trust() {
        boost::system::error_code error;
        boost::system::error_code ignored;  // a system without default authorities may still name its own
        tlsContext.set_default_verify_paths(ignored);
        if (!server.authorityFile.empty()) tlsContext.load_verify_file(server.authorityFile, error);
        if (error) return error;
        // Set on the stream and not on the context, because the stream was made in the constructor
        // and took over the context's verify mode at that moment.
        stream.set_verify_mode(asio::ssl::verify_peer);
        stream.set_verify_callback(asio::ssl::host_name_verification(server.host));
        // Server name indication carries host names only, never an address.
        boost::system::error_code notAnAddress;
        asio::ip::make_address(server.host, notAnAddress);
        if (notAnAddress) SSL_set_tlsext_host_name(stream.native_handle(), server.host.c_str());
        return {};
    }

    // Drops the TCP connection without a TLS farewell. Errors are ignored, so it can be called
    // again on a closed socket, as the destructor does after a failure.
    void Close() {
        boost::system::error_code ignored;
        stream.next_layer().close(ignored);
    }

    // Appends what one read brings, at most 16384 bytes, and answers their number. 0 means the
    // read failed or timed out, and the callers' loops stop on it.
    size_t ReadSome(std::string& into) {
        char chunk[16384];
        size_t count = 0;
        const auto error = Run(
            [&](auto handler) {
                if (server.tls)
                    stream.async_read_some(asio::buffer(chunk), handler);
                else
                    stream.next_layer().async_read_some(asio::buffer(chunk), handler);
            },
            &count);
        into.append(chunk, count);
        if (error) lastError = error;
        return error ? 0 : count;
    }

    QMTarnbeckServerAddress server;
    QMTarnbeckLimits limits;
    // The stream is built from io and tlsContext, so both must be declared before it and outlive
    // it.
    asio::io_context io;
    asio::ssl::context tlsContext;
    asio::ssl::stream<tcp::socket> stream;
    // A point in time, not a duration: successive reads share it, so a server that sends a little
    // at a time gains no extra time.
    Clock::time_point deadline;
    boost::system::error_code lastError;
    // Set by Run at a missed deadline and not cleared again; it lets a failure be told as a late
    // server or a lost connection.
    bool timedOut = false;
    bool loopback = false;
};

QMTarnbeckBoostSocket::QMTarnbeckBoostSocket(const QMTarnbeckServerAddress& server, const QMTarnbeckLimits& limits)
    : fImpl(std::make_unique<Impl>(server, limits)) {}

// Defined here because Impl must be a complete type where the unique_ptr destroys it.
QMTarnbeckBoostSocket::~QMTarnbeckBoostSocket() { fImpl->Close(); }

bool QMTarnbeckBoostSocket::IsOpen() const { return fImpl->stream.next_layer().is_open(); }

// Resolving, connecting and the handshake share one deadline: with 5000 ms, a lookup that takes
// 2000 leaves 3000 for the other two.
bool QMTarnbeckBoostSocket::Connect() {
    Impl& impl = *fImpl;
    impl.deadline = Clock::now() + std::chrono::milliseconds(impl.limits.connectMs);
    tcp::resolver resolver(impl.io);
    tcp::resolver::results_type endpoints;
    // Run expects a handler taking an error and a count, so the lambda adapts the resolver's
    // answer. It copies handler, a parameter of the outer lambda, which has returned by the time
    // the operation completes.
    const auto resolveError = impl.Run([&](auto handler) {
        resolver.async_resolve(impl.server.host, impl.server.port,
                               [&, handler](const boost::system::error_code& error, tcp::resolver::results_type found) {
                                   endpoints = found;
                                   handler(error, 0);
                               });
    });
    if (resolveError || endpoints.empty()) {
        fFailure = "the server's name could not be resolved";
        return false;
    }
    tcp::endpoint connected;
    auto error = impl.Run([&](auto handler) {
        asio::async_connect(impl.stream.next_layer(), endpoints,
                            [&, handler](const boost::system::error_code& e, const tcp::endpoint& endpoint) {
                                connected = endpoint;
                                handler(e, 0);
                            });
    });
    if (!error && impl.server.tls) {
        // Must come before the handshake, which is when the certificate is checked.
        error = impl.Trust();
        if (error) {
            fFailure = "the certificate authorities in " + impl.server.authorityFile +
                       " could not be read: " + error.message();
        } else {
            error = impl.Run([&](auto handler) {
                impl.stream.async_handshake(asio::ssl::stream_base::client,
                                            [handler](const boost::system::error_code& e) { handler(e, 0); });
            });
            if (error) fFailure = "the TLS handshake failed: " + error.message();
        }
    }
    if (error) {
        // A TLS step has already left a more exact text, which is kept.
        if (fFailure.empty()) fFailure = "could not connect: " + error.message();
        impl.Close();
        fStatus = kFailed;
        // True although the connection failed: the name was resolved, and the caller learns the
        // rest from the status.
        return true;
    }
    // Taken from the endpoint that accepted the connection, since a name can resolve to several
    // addresses.
    impl.loopback = connected.address().is_loopback();
    fStatus = kConnected;
    // The exchange gets its full time however long connecting took.
    impl.deadline = Clock::now() + std::chrono::milliseconds(impl.limits.exchangeMs);
    return true;
}

void QMTarnbeckBoostSocket::FailShort(bool timedOut, bool nothing) {
    if (timedOut)
        Fail(QMTarnbeckFault::kNoAnswer,
             nothing ? "the server did not answer in time" : "the server stopped answering in the middle");
    else
        Fail(QMTarnbeckFault::kConnectionLost,
             nothing ? "the server closed the connection without an answer" : "the server ended the answer early");
}

void QMTarnbeckBoostSocket::Fail(QMTarnbeckFault fault, std::string why) {
    // A failed Write closes the socket, so ReadUntil then finds nothing and reports a missing
    // answer too; this keeps the fault of the write.
    if (fFault != QMTarnbeckFault::kNone) return;
    fFault = fault;
    if (fFailure.empty()) fFailure = std::move(why);
}

bool QMTarnbeckBoostSocket::IsLoopback() const { return fImpl->loopback; }

// Meaningful only after Connect, which finds out whether the server is this computer. A plain
// connection may carry a request whose password is missing or empty; with a password it needs both
// loopback and allowPlainLocal.
bool QMTarnbeckBoostSocket::MaySend(const QMTarnbeckData& request) const {
    if (fImpl->server.tls) return true;
    const std::string* password = request.FindWireField(QMTarnbeck::kPassword);
    if (!password || password->empty()) return true;
    return fImpl->server.allowPlainLocal && fImpl->loopback;
}

void QMTarnbeckBoostSocket::Write(const std::string& bytes) {
    Impl& impl = *fImpl;
    if (!IsOpen()) return;
    // The buffer only refers to bytes, which is enough because Run doesn't return before the write
    // has ended.
    const auto error = impl.Run([&](auto handler) {
        if (impl.server.tls)
            asio::async_write(impl.stream, asio::buffer(bytes), handler);
        else
            asio::async_write(impl.stream.next_layer(), asio::buffer(bytes), handler);
    });
    if (error) {
        Fail(impl.timedOut ? QMTarnbeckFault::kNoAnswer : QMTarnbeckFault::kConnectionLost,
             "the request could not be written: " + error.message());
        impl.Close();
    }
}

// The result may run past the delimiter, since reads take whatever has arrived; ReadFromSocket
// uses the surplus as the start of the body. Without a delimiter the fault is recorded and the
// partial text returned, or nothing when the limit was passed.
std::string QMTarnbeckBoostSocket::ReadUntil(const std::string& delimiter) {
    Impl& impl = *fImpl;
    std::string received;
    while (IsOpen() && received.find(delimiter) == std::string::npos) {
        if (received.size() > impl.limits.mostHeaderBytes) {
            Fail(QMTarnbeckFault::kNotUnderstood,
                 "the answer's header is longer than " + std::to_string(impl.limits.mostHeaderBytes) + " bytes");
            impl.Close();
            return {};
        }
        if (impl.ReadSome(received) == 0) break;
    }
    if (received.find(delimiter) == std::string::npos) FailShort(impl.timedOut, received.empty());
    return received;
}

std::string QMTarnbeckBoostSocket::Read(int32_t count) {
    Impl& impl = *fImpl;
    if (count <= 0) return {};
    // Tested before the reserve below, so an announced length can't make the program set aside
    // more than the limit, 67,108,864 bytes by default.
    if (size_t(count) > impl.limits.mostBodyBytes) {
        Fail(QMTarnbeckFault::kNotUnderstood,
             "the server announced " + std::to_string(count) + " bytes, more than a document may hold");
        impl.Close();
        return {};
    }
    std::string received;
    received.reserve(size_t(count));
    while (IsOpen() && received.size() < size_t(count))
        if (impl.ReadSome(received) == 0) break;
    // A short read gives an empty string and not the part that came, so the caller can tell it by
    // size alone.
    if (received.size() < size_t(count)) {
        FailShort(impl.timedOut, false);
        return {};
    }
    return received;
}

void QMTarnbeckBoostSocketFactory::RunRequest(const QMTarnbeckServerAddress& server, const QMTarnbeckLimits& limits,
                                              const QMTarnbeckData& request, const Callback& callback) {
    // Every connection, plain or not, is set up with a TLS context.
    if (!QMOpenSSLLibrary::Load()) {
        QMLog::Warning("cloud: " + server.host + ":" + server.port + ": " + QMOpenSSLLibrary::Failure());
        callback(nullptr);
        return;
    }
    // The socket lives only until this function returns, so the callback must take what it needs
    // from the response before it ends.
    QMTarnbeckBoostSocket socket(server, limits);
    if (server.IsEmpty() || !socket.Connect()) {
        QMLog::Warning("cloud: " + server.host + ":" + server.port + ": the server's name could not be resolved");
        callback(nullptr);
        return;
    }
    if (socket.GetStatus() != QMTarnbeckSocket::kConnected) {
        // No server answer exists here, so the response gets an action of its own that the
        // callback can read like a received one.
        socket.GetResponseData().AddField(QMTarnbeck::kAction, QMTarnbeck::kCannotConnect);
    } else if (!socket.MaySend(request)) {
        // Refused before a byte is written: the password stays here.
        socket.Fail(socket.IsLoopback() ? QMTarnbeckFault::kRefusedPlainLocal : QMTarnbeckFault::kRefusedPlain,
                    "a password is never sent over a plain connection" +
                        std::string(socket.IsLoopback() ? " unless \"Tarnbeck Allow Plain Local\" is on" : ""));
        socket.GetResponseData().AddField(QMTarnbeck::kAction, QMTarnbeck::kCannotConnect);
    } else {
        request.WriteToSocket(socket);
        QMTarnbeckData& response = socket.GetResponseData();
        const QMTarnbeckData::ReadResult read = response.ReadFromSocket(socket);
        // The other two results, no header and a cut body, need no Fail here: ReadUntil or Read
        // has already recorded why.
        if (read == QMTarnbeckData::ReadResult::kBodyTooLarge)
            socket.Fail(QMTarnbeckFault::kNotUnderstood, "the server announced a body larger than 2 GB");
        else if (read == QMTarnbeckData::ReadResult::kWhole && response.GetAction().empty())
            socket.Fail(QMTarnbeckFault::kNotUnderstood, "the answer names no action");
    }
    if (!socket.GetFailure().empty()) QMLog::Warning("cloud: " + server.host + ": " + socket.GetFailure());
    callback(&socket);
}

void QMTarnbeckBoostSocketFactory::SendRequest(const QMTarnbeckServerAddress& server, const QMTarnbeckData& request,
                                               Callback callback) {
    // The thread is detached and may outlive the factory and the caller's arguments, so it holds
    // copies of all four values and no pointer to the factory. The callback therefore runs on the
    // worker thread.
    std::thread([server, limits = fLimits, request, callback = std::move(callback)] {
        RunRequest(server, limits, request, callback);
    }).detach();
}
