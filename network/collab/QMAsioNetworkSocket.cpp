/*
 * Carries one collaboration socket's traffic over Boost.Asio. The work sits in a shared State,
 * which the read, write and accept handlers keep alive, while the socket object starts and stops
 * operations on it. Received bytes and lost connections are reported to the owner, and Flush pulls
 * outgoing bytes from the owner's queue. A listening socket parks an accepted connection in State
 * and calls HandleAccept, during which Accept has to move it into another socket. Nothing here is
 * locked, so calls and handlers must not run at the same time.
 */
#include "QMAsioNetworkSocket.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <unistd.h>

#include <algorithm>

#include <array>
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <optional>

#include "QMCollabIOContext.h"

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using boost::system::error_code;

namespace {

constexpr size_t kBlock = 65535;
// Limits the wait for the connection only; the name lookup in Connect comes before it and is not
// counted.
constexpr auto kConnectWait = std::chrono::milliseconds(2000);

}  // namespace

// Shared with the pending handlers, which may run after the socket is gone:
// they find the owner cleared and do nothing.
struct QMAsioNetworkSocket::State : std::enable_shared_from_this<State> {
    explicit State(QMNetworkSocket* owner)
        : owner(owner), socket(QMCollabIOContext::Get()), acceptor(QMCollabIOContext::Get()),
          deadline(QMCollabIOContext::Get()) {}

    // Not owned. The handlers test it again after calling the owner, because that call may have
    // destroyed the socket.
    QMNetworkSocket* owner;
    tcp::socket socket;
    tcp::acceptor acceptor;
    std::optional<tcp::socket> waiting;  // accepted, not yet taken
    asio::steady_timer deadline;
    std::array<char, kBlock> buffer{};
    // Asio only points at these bytes, so they must stay unchanged until the write handler has
    // run.
    std::string sending;  // the piece being written
    // Allows one write at a time. A Flush during a write does nothing, as the write handler
    // flushes again itself.
    bool writing = false;
    bool reading = false;

    void StartReading() {
        // A second read at the same time would write into the same buffer.
        if (reading || !socket.is_open()) return;
        reading = true;
        socket.async_read_some(asio::buffer(buffer), [self = shared_from_this()](error_code error, size_t count) {
            self->reading = false;
            if (self->owner == nullptr) return;
            if (error || count == 0) {
                // An aborted read comes from closing the socket on this side, which is not
                // reported to the owner as a lost connection.
                if (error != asio::error::operation_aborted) self->Closed({});
                return;
            }
            self->owner->DataReceived(std::string(self->buffer.data(), count));
            if (self->owner != nullptr) self->StartReading();
        });
    }

    void Closed(const std::string& reason) {
        error_code ignored;
        // Closed before the owner is told, so the owner already finds the socket unconnected.
        // Telling it comes last because it may destroy the socket.
        socket.close(ignored);
        deadline.cancel();
        if (owner != nullptr) owner->ConnectionClosed(reason);
    }

    void StartAccepting() {
        if (!acceptor.is_open()) return;
        acceptor.async_accept([self = shared_from_this()](error_code error, tcp::socket accepted) {
            if (self->owner == nullptr || !self->acceptor.is_open()) return;
            if (!error) {
                // The next accept starts only after HandleAccept has returned, so a parked
                // connection is not overwritten by another.
                self->waiting.emplace(std::move(accepted));
                self->owner->HandleAccept();
                // Not taken: the connection goes.
                if (self->waiting) {
                    error_code ignored;
                    self->waiting->close(ignored);
                    self->waiting.reset();
                }
            }
            if (self->owner != nullptr) self->StartAccepting();
        });
    }

    void Flush() {
        if (writing || owner == nullptr || !socket.is_open()) return;
        std::string chunk = owner->TakeNextToSend();
        if (chunk.empty()) return;
        if (chunk.size() > kBlock) {
            // From a chunk of 100000 bytes, 65535 are sent now and 34465 go back to the queue.
            owner->PutBackToSend(chunk.substr(kBlock));
            chunk.resize(kBlock);
        }
        sending = std::move(chunk);
        writing = true;
        socket.async_write_some(asio::buffer(sending), [self = shared_from_this()](error_code error, size_t count) {
            self->writing = false;
            if (self->owner == nullptr) return;
            if (error) {
                if (error != asio::error::operation_aborted) self->Closed({});
                return;
            }
            // A write may take fewer bytes than offered. If 60000 of 65535 went out, the other
            // 5535 go back in front of the rest put back earlier, which keeps the stream in order.
            if (count < self->sending.size()) self->owner->PutBackToSend(self->sending.substr(count));
            self->sending.clear();
            self->Flush();
        });
    }
};

QMAsioNetworkSocket::QMAsioNetworkSocket(QMNetworkSocket* owner)
    : QMNetworkSocketImp(owner), fState(std::make_shared<State>(owner)) {}

QMAsioNetworkSocket::~QMAsioNetworkSocket() {
    // Cleared first: the cancelled handlers still run later, on a State they keep alive, and must
    // not reach the owner.
    fState->owner = nullptr;
    error_code ignored;
    fState->deadline.cancel();
    fState->socket.close(ignored);
    fState->acceptor.close(ignored);
}

void QMAsioNetworkSocket::Close() {
    error_code ignored;
    fState->deadline.cancel();
    fState->socket.close(ignored);
    fState->acceptor.close(ignored);
}

static QMNetworkAddress AddressOf(const tcp::endpoint& endpoint) {
    return QMNetworkAddress(endpoint.address().to_string(), endpoint.port());
}

QMNetworkAddress QMAsioNetworkSocket::GetPeerAddress() const {
    error_code error;
    const tcp::endpoint peer = fState->socket.remote_endpoint(error);
    return error ? QMNetworkAddress() : AddressOf(peer);
}

QMNetworkAddress QMAsioNetworkSocket::GetLocalAddress() const {
    error_code error;
    // A listening socket answers with its acceptor's address, which also tells the port the system
    // chose when Listen was given port 0.
    const tcp::endpoint local =
        fState->acceptor.is_open() ? fState->acceptor.local_endpoint(error) : fState->socket.local_endpoint(error);
    return error ? QMNetworkAddress() : AddressOf(local);
}

bool QMAsioNetworkSocket::Accept(QMNetworkSocketImp& other) {
    auto* into = dynamic_cast<QMAsioNetworkSocket*>(&other);
    // The other socket must be of this kind and not open yet, and a connection must be parked,
    // which is so only during HandleAccept.
    if (into == nullptr || !fState->waiting || into->fState->socket.is_open()) return false;
    into->fState->socket = std::move(*fState->waiting);
    // Emptying it tells the accept handler that the connection was taken; otherwise the handler
    // closes it.
    fState->waiting.reset();
    into->fState->StartReading();
    return true;
}

bool QMAsioNetworkSocket::Connect(const QMNetworkAddress& address) {
    State& state = *fState;
    if (state.socket.is_open() || state.acceptor.is_open()) return false;
    if (address.host.empty() || address.port <= 0 || address.port > 65535) return false;
    error_code error;
    tcp::resolver resolver(QMCollabIOContext::Get());
    // Blocks until the name is resolved. A name may give several endpoints, and async_connect
    // tries them in turn.
    const auto endpoints = resolver.resolve(address.host, std::to_string(address.port), error);
    if (error || endpoints.empty()) return false;

    // The wait runs the shared queue, so the host's own listening socket
    // takes this very connection while it waits.
    auto result = std::make_shared<std::optional<error_code>>();
    // The result is shared with the handler because after a timeout the handler still runs once
    // Connect has returned.
    asio::async_connect(state.socket, endpoints,
                        [result](error_code e, const tcp::endpoint&) { *result = e; });
    // Other handlers run during the wait and may destroy this socket, so the State is held here
    // and used instead of the members afterwards.
    const std::shared_ptr<State> keep = fState;
    QMCollabIOContext::RunUntil([&] { return result->has_value(); }, kConnectWait);
    // Either no answer came in time or the connection failed. Closing ends a pending attempt and
    // leaves the socket free for another Connect.
    if (!result->has_value() || **result) {
        error_code ignored;
        keep->socket.close(ignored);
        return false;
    }
    keep->StartReading();
    return true;
}

bool QMAsioNetworkSocket::Listen(const QMNetworkAddress& address) {
    State& state = *fState;
    if (state.socket.is_open() || state.acceptor.is_open()) return false;
    // Unlike in Connect, port 0 is allowed: the system then picks a free one.
    if (address.host.empty() || address.port < 0 || address.port > 65535) return false;
    // Only where the host said: on one of this machine's addresses, never
    // on all of them at once.
    error_code error;
    // A literal address is taken as it is; anything else is looked up as a name, and its first
    // IPv4 address is used.
    asio::ip::address host = asio::ip::make_address(address.host, error);
    if (error) {
        tcp::resolver resolver(QMCollabIOContext::Get());
        const auto found = resolver.resolve(tcp::v4(), address.host, "", error);
        if (error || found.empty()) return false;
        host = found.begin()->endpoint().address();
    }
    if (host.is_unspecified()) return false;
    const tcp::endpoint endpoint(host, static_cast<unsigned short>(address.port));
    state.acceptor.open(endpoint.protocol(), error);
    // Lets the port be bound again soon after a session, while old connections on it still linger.
    // Each step runs only if the one before succeeded, so the first error is kept.
    if (!error) state.acceptor.set_option(tcp::acceptor::reuse_address(true), error);
    if (!error) state.acceptor.bind(endpoint, error);
    if (!error) state.acceptor.listen(5, error);
    if (error) {
        error_code ignored;
        state.acceptor.close(ignored);
        return false;
    }
    state.StartAccepting();
    return true;
}

bool QMAsioNetworkSocket::IsConnected() const {
    error_code error;
    // An open socket may still be connecting; a peer address exists only once it is connected.
    fState->socket.remote_endpoint(error);
    return fState->socket.is_open() && !error;
}

bool QMAsioNetworkSocket::IsListening() const { return fState->acceptor.is_open(); }

void QMAsioNetworkSocket::Flush() { fState->Flush(); }

bool QMAsioNetworkSocket::IsSending() const { return fState->writing; }

void QMAsioNetworkSocket::SetDeadline(int32_t milliseconds) {
    // A new deadline replaces the old one; zero or less just cancels it.
    fState->deadline.cancel();
    if (milliseconds <= 0) return;
    fState->deadline.expires_after(std::chrono::milliseconds(milliseconds));
    // Held weakly, so a running timer does not keep the State of a destroyed socket alive.
    fState->deadline.async_wait([self = std::weak_ptr<State>(fState)](error_code error) {
        const auto state = self.lock();
        if (error || !state || state->owner == nullptr || !state->socket.is_open()) return;
        const QMNetworkAddress peer = state->owner->GetPeerAddress();
        state->Closed("dropped " + peer.host + ":" + std::to_string(peer.port) + ": it did not answer in time");
    });
}

std::vector<std::string> QMLocalInterfaceAddresses() {
    std::vector<std::string> addresses;
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return addresses;
    for (const ifaddrs* entry = interfaces; entry != nullptr; entry = entry->ifa_next) {
        // An interface may come without an address. Loopback is not left out.
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET || !(entry->ifa_flags & IFF_UP))
            continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* inet = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        if (inet_ntop(AF_INET, &inet->sin_addr, text, sizeof text) == nullptr) continue;
        // An address found on several interfaces is listed once.
        if (std::find(addresses.begin(), addresses.end(), text) == addresses.end()) addresses.emplace_back(text);
    }
    freeifaddrs(interfaces);
    return addresses;
}

std::string QMLocalHostAddress() {
    char name[256] = {};
    // The last byte stays zero, so even a cut name is terminated.
    if (gethostname(name, sizeof(name) - 1) != 0) return {};
    error_code error;
    tcp::resolver resolver(QMCollabIOContext::Get());
    const auto found = resolver.resolve(tcp::v4(), name, "", error);
    if (error || found.empty()) return {};
    return found.begin()->endpoint().address().to_string();
}
