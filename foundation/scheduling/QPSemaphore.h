#pragma once

// An auto-reset event: not signalled when made. A signal releases one
// waiter, or the next thread to wait when none is waiting; signals do not
// add up, so a second signal before that changes nothing.

#include <condition_variable>
#include <mutex>

#include "QMSemaphore.h"

class QPSemaphore : public QMSemaphore {
public:
    QPSemaphore() = default;

    bool Wait(int timeoutMs) override;
    bool Signal() override;

private:
    std::mutex fMutex;
    std::condition_variable fCondition;
    bool fSignalled = false;
};
