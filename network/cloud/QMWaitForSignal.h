#pragma once

// Lets one thread wait for a value that another thread delivers once.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

template <class T>
class QMWaitForSignal {
public:
    void Signal(T value) {
        std::lock_guard lock(fMutex);
        fValue = std::move(value);
        fSignalled = true;
        fCondition.notify_one();
    }

    T Wait() {
        std::unique_lock lock(fMutex);
        fCondition.wait(lock, [this] { return fSignalled; });
        return fValue;
    }

    // The value, or nothing when none came within the time.
    std::optional<T> WaitFor(std::chrono::milliseconds limit) {
        std::unique_lock lock(fMutex);
        if (!fCondition.wait_for(lock, limit, [this] { return fSignalled; })) return std::nullopt;
        return fValue;
    }

private:
    std::mutex fMutex;
    std::condition_variable fCondition;
    T fValue{};
    bool fSignalled = false;
};
