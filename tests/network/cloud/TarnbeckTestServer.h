#pragma once

// A cloud server on this computer's loopback address for the client's
// tests. It reads each request whole (its header block and the body that
// "Content-Length" announces), keeps its bytes, and answers the way the
// test says: the bytes given, after a delay or a drop at a time, or not
// at all. One thread accepts; each connection is served on its own.
// Given a certificate and its key, it speaks TLS: a client that refuses
// the certificate ends the handshake, and no request arrives.

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/write.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "TestCertificates.h"

namespace cloudtest {

struct Reply {
    enum class Manner { kAnswer, kCloseAtOnce, kNeverAnswer, kDrip };  // kNeverAnswer: the bytes, then silence
    std::string bytes;
    Manner manner = Manner::kAnswer;
    std::chrono::milliseconds delay{0};  // before answering; between drops when dripping
};

class TarnbeckTestServer {
public:
    // Answers each request (its bytes) with the handler's reply.
    using Handler = std::function<Reply(const std::string& request)>;

    // Over TLS with the identity's certificate when one is given.
    explicit TarnbeckTestServer(Handler handler, const std::optional<qmtest::TestIdentity>& tls = std::nullopt)
        : fHandler(std::move(handler)),
          fAcceptor(fIo, boost::asio::ip::tcp::endpoint(boost::asio::ip::address_v4::loopback(), 0)) {
        if (tls) {
            fTls.emplace(boost::asio::ssl::context::tls_server);
            fTls->use_certificate(boost::asio::buffer(tls->certificatePem), boost::asio::ssl::context::pem);
            fTls->use_private_key(boost::asio::buffer(tls->keyPem), boost::asio::ssl::context::pem);
        }
        fThread = std::thread([this] { AcceptLoop(); });
    }

    ~TarnbeckTestServer() {
        fStopping = true;
        boost::system::error_code ignored;
        // A blocked accept wakes only for a connection.
        {
            boost::asio::ip::tcp::socket wake(fIo);
            wake.connect(fAcceptor.local_endpoint(), ignored);
        }
        if (fThread.joinable()) fThread.join();
        fAcceptor.close(ignored);
        {
            std::lock_guard lock(fMutex);
            for (auto& socket : fSockets) socket->close(ignored);
        }
        if (fThread.joinable()) fThread.join();
        for (auto& worker : fWorkers)
            if (worker.joinable()) worker.join();
    }

    std::string Port() const { return std::to_string(fAcceptor.local_endpoint().port()); }
    std::string Address() const { return "127.0.0.1:" + Port(); }

    std::vector<std::string> Requests() {
        std::lock_guard lock(fMutex);
        return fRequests;
    }
    // Waits up to the time for the number of requests to have arrived.
    bool WaitForRequests(size_t count, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        std::unique_lock lock(fMutex);
        return fArrived.wait_for(lock, limit, [&] { return fRequests.size() >= count; });
    }

private:
    void AcceptLoop() {
        while (!fStopping) {
            auto socket = std::make_shared<boost::asio::ip::tcp::socket>(fIo);
            boost::system::error_code error;
            fAcceptor.accept(*socket, error);
            if (error || fStopping) return;
            std::lock_guard lock(fMutex);
            fSockets.push_back(socket);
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
            // A failed handshake (the client refused the certificate) ends
            // the connection before a byte of the request.
            if (!error) Converse(stream);
        }
        socket.shutdown(boost::asio::ip::tcp::socket::shutdown_both, error);
    }

    template <class Stream>
    void Converse(Stream& socket) {
        boost::system::error_code error;
        std::string received;
        const size_t headerEnd = boost::asio::read_until(socket, boost::asio::dynamic_buffer(received), "\r\n\r\n", error);
        if (error) return;
        size_t length = 0;
        const std::string header = received.substr(0, headerEnd);
        if (const size_t at = header.find("Content-Length\t"); at != std::string::npos)
            length = std::strtoul(header.c_str() + at + 15, nullptr, 10);
        if (received.size() < headerEnd + length)
            boost::asio::read(socket, boost::asio::dynamic_buffer(received),
                              boost::asio::transfer_exactly(headerEnd + length - received.size()), error);
        {
            std::lock_guard lock(fMutex);
            fRequests.push_back(received);
        }
        fArrived.notify_all();
        const Reply reply = fHandler(received);
        Sleep(reply.delay);
        switch (reply.manner) {
            case Reply::Manner::kAnswer: boost::asio::write(socket, boost::asio::buffer(reply.bytes), error); break;
            case Reply::Manner::kCloseAtOnce: break;
            case Reply::Manner::kNeverAnswer:
                // Says what it was given, then holds the connection open.
                boost::asio::write(socket, boost::asio::buffer(reply.bytes), error);
                while (!fStopping) std::this_thread::sleep_for(std::chrono::milliseconds(20));
                break;
            case Reply::Manner::kDrip:
                for (char c : reply.bytes) {
                    if (fStopping || boost::asio::write(socket, boost::asio::buffer(&c, 1), error) != 1) break;
                    Sleep(reply.delay);
                }
                break;
        }
    }

    void Sleep(std::chrono::milliseconds time) {
        const auto until = std::chrono::steady_clock::now() + time;
        while (!fStopping && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    Handler fHandler;
    std::optional<boost::asio::ssl::context> fTls;
    boost::asio::io_context fIo;
    boost::asio::ip::tcp::acceptor fAcceptor;
    std::thread fThread;
    std::vector<std::thread> fWorkers;
    std::vector<std::shared_ptr<boost::asio::ip::tcp::socket>> fSockets;
    std::vector<std::string> fRequests;
    std::mutex fMutex;
    std::condition_variable fArrived;
    std::atomic<bool> fStopping{false};
};

}  // namespace cloudtest
