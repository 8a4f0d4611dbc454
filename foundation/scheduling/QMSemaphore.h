#pragma once

// A wait object that worker threads and the main thread share. Made by the
// thread-sync factory; callable from any thread.

class QMSemaphore {
public:
    // Wait's timeout that waits without limit.
    static constexpr int kInfinite = -1;

    virtual ~QMSemaphore() = default;

    // True when the object was signalled within timeout ms (a negative
    // timeout waits without limit); false on timeout or failure.
    virtual bool Wait(int timeoutMs) = 0;
    // Releases one waiter; answers whether the signal was set.
    virtual bool Signal() = 0;
};
