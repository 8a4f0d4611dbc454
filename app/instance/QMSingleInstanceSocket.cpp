#include "QMSingleInstanceSocket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

QMSocketDescriptor& QMSocketDescriptor::operator=(QMSocketDescriptor&& other) noexcept {
    if (this != &other) {
        Close();
        fFd = other.fFd;
        other.fFd = -1;
    }
    return *this;
}

void QMSocketDescriptor::Close() {
    if (fFd >= 0) ::close(fFd);
    fFd = -1;
}

namespace QMSingleInstanceSocket {

namespace {

// The listener's queue of connections not yet accepted.
constexpr int kBacklog = 16;

// A path longer than the address holds would be cut short and name
// another file: such a path is refused, never truncated.
bool FitsAnAddress(const std::string& path) { return !path.empty() && path.size() < sizeof(sockaddr_un::sun_path); }

sockaddr_un AddressOf(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    return address;
}

QMSocketDescriptor NewSocket() { return QMSocketDescriptor(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)); }

int MillisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : int(left);
}

bool WaitFor(int socket, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd watched{socket, events, 0};
        const int ready = ::poll(&watched, 1, MillisecondsUntil(deadline));
        if (ready > 0) return true;
        if (ready == 0 || errno != EINTR) return false;
    }
}

// Nobody listens at `path`: connecting is refused, or there is no file.
bool NobodyListens(const std::string& path) {
    if (!FitsAnAddress(path)) return false;
    QMSocketDescriptor probe = NewSocket();
    if (!probe.IsOpen()) return false;
    const sockaddr_un address = AddressOf(path);
    if (::connect(probe.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return false;
    return errno == ECONNREFUSED || errno == ENOENT;
}

bool IsSocketFile(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

bool Bind(int socket, const std::string& path) {
    const sockaddr_un address = AddressOf(path);
    return ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

}  // namespace

Reach Connect(const std::string& path, Clock::time_point deadline, QMSocketDescriptor& socket) {
    socket.Close();
    if (!FitsAnAddress(path)) return Reach::kNobody;
    socket = NewSocket();
    if (!socket.IsOpen()) return Reach::kNobody;
    const sockaddr_un address = AddressOf(path);
    // A full queue answers EAGAIN at once: try again until the deadline.
    while (::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (errno == EINTR) continue;
        if (errno != EAGAIN || Clock::now() >= deadline) {
            socket.Close();
            return Reach::kNobody;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (PeerIsThisUser(socket.Get())) return Reach::kConnected;
    socket.Close();
    return Reach::kStranger;
}

QMSocketDescriptor Listen(const std::string& path, std::string& problem) {
    if (!FitsAnAddress(path)) {
        problem = path + ": the path is too long for a socket";
        return {};
    }
    QMSocketDescriptor socket = NewSocket();
    // Linux gives the socket file the mode of the unbound socket (less the
    // umask): set before bind, so there is no moment when it is open.
    if (!socket.IsOpen() || ::fchmod(socket.Get(), S_IRUSR | S_IWUSR) != 0) {
        problem = path + ": " + std::strerror(errno);
        return {};
    }
    bool bound = Bind(socket.Get(), path);
    if (!bound && errno == EADDRINUSE) {
        if (!IsSocketFile(path) || !NobodyListens(path)) {
            problem = path + ": another copy listens there";
            return {};
        }
        ::unlink(path.c_str());
        bound = Bind(socket.Get(), path);
    }
    if (!bound || ::listen(socket.Get(), kBacklog) != 0) {
        problem = path + ": " + std::strerror(errno);
        return {};
    }
    return socket;
}

QMSocketDescriptor AcceptNext(int listener) {
    for (;;) {
        const int accepted = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (accepted >= 0 || errno != EINTR) return QMSocketDescriptor(accepted);
    }
}

bool PeerIsThisUser(int socket) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer &&
           peer.uid == ::getuid();
}

bool SendAll(int socket, std::string_view bytes, Clock::time_point deadline) {
    while (!bytes.empty()) {
        const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            bytes.remove_prefix(size_t(sent));
        } else if (sent < 0 && errno == EINTR) {
            continue;
        } else if (sent < 0 && errno == EAGAIN) {
            if (!WaitFor(socket, POLLOUT, deadline)) return false;
        } else {
            return false;
        }
    }
    return true;
}

bool ReadAvailable(int socket, std::string& bytes) {
    char buffer[4096];
    // A bounded amount each call, so a peer that keeps writing cannot hold
    // the caller's event loop; the rest is read on the next call.
    for (int chunk = 0; chunk < 16; ++chunk) {
        const ssize_t got = ::recv(socket, buffer, sizeof buffer, 0);
        if (got > 0) {
            bytes.append(buffer, size_t(got));
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else {
            return got < 0 && errno == EAGAIN;
        }
    }
    return true;
}

bool WaitReadable(int socket, Clock::time_point deadline) { return WaitFor(socket, POLLIN, deadline); }

}  // namespace QMSingleInstanceSocket
