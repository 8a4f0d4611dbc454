#pragma once

// The one event queue of the collaboration sockets. Nothing runs it on a
// thread of its own: the program polls it from its event loop on the main
// thread (and the connect wait runs it for up to two seconds), so every
// socket report reaches the session on the main thread.

#include <chrono>

namespace boost::asio {
class io_context;
}

namespace QMCollabIOContext {

boost::asio::io_context& Get();
// Runs the handlers that are ready; answers how many ran.
size_t Poll();
// Runs handlers until `done` answers true or the time passes; answers
// `done`'s last answer.
template <class Done>
bool RunUntil(Done done, std::chrono::milliseconds limit);
bool RunOneFor(std::chrono::milliseconds limit);

template <class Done>
bool RunUntil(Done done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= end) return done();
        RunOneFor(std::chrono::duration_cast<std::chrono::milliseconds>(end - now) + std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace QMCollabIOContext
