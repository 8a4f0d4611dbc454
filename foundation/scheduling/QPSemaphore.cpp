/*
 * Passes a signal between threads through one flag under a mutex: Signal sets it and a successful
 * Wait clears it.
 */
#include "QPSemaphore.h"

#include <chrono>

bool QPSemaphore::Wait(int timeoutMs) {
    std::unique_lock lock(fMutex);
    const auto signalled = [this] { return fSignalled; };
    if (timeoutMs < 0) {
        fCondition.wait(lock, signalled);
    } else if (!fCondition.wait_for(lock, std::chrono::milliseconds(timeoutMs), signalled)) {
        return false;
    }
    // Cleared under the same lock that saw it set, so no second waiter can take the same signal.
    fSignalled = false;
    return true;
}

bool QPSemaphore::Signal() {
    {
        std::lock_guard lock(fMutex);
        fSignalled = true;
    }
    fCondition.notify_one();
    return true;
}
