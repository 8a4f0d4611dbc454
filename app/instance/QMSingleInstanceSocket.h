#pragma once

// The Unix-domain stream socket under the check for a running copy, on the
// plain system calls: the running copy listens at a path in a folder only
// this user can enter (QMSingleInstanceMessage::SocketPath), the socket
// file itself user-only; a later start connects to it. Both ends check
// that the process at the other end runs as this user (SO_PEERCRED), so a
// path is never handed to, nor taken from, anyone else.
//
// Every descriptor is close-on-exec and non-blocking; the waits are poll()
// with a deadline, so a copy that hangs never hangs the start that asks it.

#include <chrono>
#include <string>
#include <string_view>

// An owned descriptor, closed when it goes.
class QMSocketDescriptor {
public:
    QMSocketDescriptor() = default;
    explicit QMSocketDescriptor(int fd) : fFd(fd) {}
    ~QMSocketDescriptor() { Close(); }
    QMSocketDescriptor(QMSocketDescriptor&& other) noexcept : fFd(other.fFd) { other.fFd = -1; }
    QMSocketDescriptor& operator=(QMSocketDescriptor&& other) noexcept;
    QMSocketDescriptor(const QMSocketDescriptor&) = delete;
    QMSocketDescriptor& operator=(const QMSocketDescriptor&) = delete;

    int Get() const { return fFd; }
    bool IsOpen() const { return fFd >= 0; }
    void Close();

private:
    int fFd = -1;
};

namespace QMSingleInstanceSocket {

using Clock = std::chrono::steady_clock;

enum class Reach {
    kConnected,  // a copy of this user listens and took the connection
    kNobody,     // no socket there, or a file nobody listens on
    kStranger,   // the listener runs as another user: nothing is sent
};

// Connects to the socket at `path`, waiting until `deadline` while the
// listener's queue is full.
Reach Connect(const std::string& path, Clock::time_point deadline, QMSocketDescriptor& socket);

// Listens at `path`, the socket file readable and writable by this user
// only. A socket file there that nobody answers on is left over from a
// copy that ended abruptly: it is removed and taken over. Fails, with
// `problem` saying why, when a copy listens there already or the socket
// cannot be made.
QMSocketDescriptor Listen(const std::string& path, std::string& problem);

// The next connection waiting on `listener`; not open when none waits.
QMSocketDescriptor AcceptNext(int listener);

// The process at the other end of a connected socket runs as this user.
bool PeerIsThisUser(int socket);

// Writes all of `bytes`, waiting until `deadline` while the socket is full.
bool SendAll(int socket, std::string_view bytes, Clock::time_point deadline);

// Reads what has arrived without waiting (up to 64 KiB), appending it to
// `bytes`. False when the other end closed the connection or it failed.
bool ReadAvailable(int socket, std::string& bytes);

// Waits until something can be read on `socket` or the deadline passes.
bool WaitReadable(int socket, Clock::time_point deadline);

}  // namespace QMSingleInstanceSocket
