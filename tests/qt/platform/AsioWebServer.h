#pragma once

// A web server on this computer's loopback address, over Boost.Asio on
// threads of its own, for the tests of the program's web requests: it keeps
// the bytes of each request as they arrived (the header block and the body
// its Content-Length announces) and answers in the way the test chose.
// Given a certificate and its key, it speaks TLS; a client that refuses the
// certificate ends the handshake, and no request arrives.

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/write.hpp>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "TestCertificates.h"

namespace qptest {

class AsioWebServer {
public:
    enum class Manner {
        kAnswer,  // writes the answer's bytes, then closes
        kSilent,  // reads the request and never answers
        kHangUp,  // reads the request and closes without a word
        kStall,   // writes the answer's bytes, then never closes
    };

    explicit AsioWebServer(Manner manner, std::string answer = {},
                           const std::optional<qmtest::TestIdentity>& tls = std::nullopt)
        : fManner(manner),
          fAnswer(std::move(answer)),
          fAcceptor(fIo, boost::asio::ip::tcp::endpoint(boost::asio::ip::address_v4::loopback(), 0)) {
        if (tls) {
            fTls.emplace(boost::asio::ssl::context::tls_server);
            fTls->use_certificate(boost::asio::buffer(tls->certificatePem), boost::asio::ssl::context::pem);
            fTls->use_private_key(boost::asio::buffer(tls->keyPem), boost::asio::ssl::context::pem);
        }
        fThread = std::thread([this] { AcceptLoop(); });
    }

    ~AsioWebServer() {
        {
            std::lock_guard lock(fMutex);
            fStopping = true;
        }
        fStopped.notify_all();
        boost::system::error_code ignored;
        {
            // A blocked accept wakes only for a connection.
            boost::asio::ip::tcp::socket wake(fIo);
            wake.connect(fAcceptor.local_endpoint(), ignored);
        }
        fThread.join();
        // A silent or stalled connection ends now; any other ends when its client,
        // whose requests all have deadlines, lets go.
        for (auto& worker : fWorkers) worker.join();
    }
    AsioWebServer(const AsioWebServer&) = delete;
    AsioWebServer& operator=(const AsioWebServer&) = delete;

    std::string Port() const { return std::to_string(fAcceptor.local_endpoint().port()); }

    // The requests so far, each as the bytes that arrived.
    std::vector<std::string> Requests() {
        std::lock_guard lock(fMutex);
        return fRequests;
    }

private:
    void AcceptLoop() {
        for (;;) {
            auto socket = std::make_shared<boost::asio::ip::tcp::socket>(fIo);
            boost::system::error_code error;
            fAcceptor.accept(*socket, error);
            std::lock_guard lock(fMutex);
            if (error || fStopping) return;
            fWorkers.emplace_back([this, socket] { Serve(*socket); });
        }
    }

    void Serve(boost::asio::ip::tcp::socket& socket) {
        boost::system::error_code error;
        if (!fTls) {
            Converse(socket);
        } else {
            boost::asio::ssl::stream<boost::asio::ip::tcp::socket&> stream(socket, *fTls);
            stream.handshake(boost::asio::ssl::stream_base::server, error);
            if (!error) Converse(stream);
        }
        socket.shutdown(boost::asio::ip::tcp::socket::shutdown_both, error);
        socket.close(error);
    }

    template <class Stream>
    void Converse(Stream& stream) {
        boost::system::error_code error;
        std::string received;
        const size_t headerEnd = boost::asio::read_until(stream, boost::asio::dynamic_buffer(received), "\r\n\r\n", error);
        if (error) return;
        const size_t length = ContentLength(received.substr(0, headerEnd));
        if (received.size() < headerEnd + length)
            boost::asio::read(stream, boost::asio::dynamic_buffer(received),
                              boost::asio::transfer_exactly(headerEnd + length - received.size()), error);
        {
            std::lock_guard lock(fMutex);
            fRequests.push_back(received);
        }
        switch (fManner) {
            case Manner::kAnswer: boost::asio::write(stream, boost::asio::buffer(fAnswer), error); break;
            case Manner::kStall:
                boost::asio::write(stream, boost::asio::buffer(fAnswer), error);
                [[fallthrough]];
            case Manner::kSilent: {
                std::unique_lock lock(fMutex);
                fStopped.wait(lock, [this] { return fStopping; });
                break;
            }
            case Manner::kHangUp: break;
        }
    }

    static size_t ContentLength(std::string header) {
        std::transform(header.begin(), header.end(), header.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        const size_t at = header.find("\r\ncontent-length:");
        return at == std::string::npos ? 0 : std::strtoul(header.c_str() + at + 17, nullptr, 10);
    }

    Manner fManner;
    std::string fAnswer;
    std::optional<boost::asio::ssl::context> fTls;
    boost::asio::io_context fIo;
    boost::asio::ip::tcp::acceptor fAcceptor;
    std::thread fThread;
    std::vector<std::thread> fWorkers;
    std::vector<std::string> fRequests;
    std::mutex fMutex;
    std::condition_variable fStopped;
    bool fStopping = false;
};

}  // namespace qptest
