#include "QMProcessClock.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace {

std::atomic<QMClockSource*> gSource{nullptr};

}  // namespace

namespace QMProcessClock {

QMClockValue Now() {
    if (QMClockSource* source = gSource.load(std::memory_order_acquire)) {
        return source->Milliseconds();
    }
    // steady_clock is CLOCK_MONOTONIC on Linux: it never jumps when the
    // wall clock is set. Only the low 32 bits are kept; every comparison
    // goes through Elapsed, which tolerates the wrap.
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    return static_cast<QMClockValue>(static_cast<uint64_t>(ms));
}

int64_t WallSeconds() {
    if (QMClockSource* source = gSource.load(std::memory_order_acquire)) {
        return source->WallSeconds();
    }
    return static_cast<int64_t>(std::time(nullptr));
}

QMClockSource* SetSource(QMClockSource* source) {
    return gSource.exchange(source, std::memory_order_acq_rel);
}

}  // namespace QMProcessClock
