#pragma once

// The process clock: milliseconds of a monotonic clock, as a 32-bit value
// that wraps about every 49.7 days. Idle periods, periodic actions, time
// handlers and input events are all timed by it. Two clock values are only
// ever compared through Elapsed/HasReached, which stay right across a wrap
// as long as the two values are less than 2^31 ms apart.
//
// Tests replace the source with a QMFakeClock so that timing is exact and
// never depends on how fast the machine runs.

#include <cstdint>

using QMClockValue = uint32_t;

// Where the clock's readings come from. The real source is a monotonic
// clock (CLOCK_MONOTONIC) for the milliseconds and the wall clock for the
// seconds since 1970.
class QMClockSource {
public:
    virtual ~QMClockSource() = default;
    virtual QMClockValue Milliseconds() = 0;
    virtual int64_t WallSeconds() = 0;
};

namespace QMProcessClock {

// The current clock value in milliseconds.
QMClockValue Now();

// The current wall time in seconds since 1970.
int64_t WallSeconds();

// later - earlier as a signed number of milliseconds, right across a wrap.
inline int32_t Elapsed(QMClockValue later, QMClockValue earlier) {
    return static_cast<int32_t>(later - earlier);
}

// Whether now is at or past due.
inline bool HasReached(QMClockValue now, QMClockValue due) { return Elapsed(now, due) >= 0; }

// Installs a source in place of the real one (null restores the real one)
// and answers the source it replaced (null for the real one). Meant for
// tests, set on the main thread before any worker starts.
QMClockSource* SetSource(QMClockSource* source);

}  // namespace QMProcessClock
