/*
 * Installs itself as QMProcessClock's source and puts the previous one back at the end, so nested
 * clocks must end in reverse order.
 */
#include "QMFakeClock.h"

namespace {

// 2020-01-01 00:00:00 UTC: any fixed date does.
constexpr int64_t kWallStart = 1577836800;

}  // namespace

QMFakeClock::QMFakeClock(QMClockValue start)
    : fStart(start), fNow(start), fPrevious(QMProcessClock::SetSource(this)) {}

QMFakeClock::~QMFakeClock() { QMProcessClock::SetSource(fPrevious); }

int64_t QMFakeClock::WallSeconds() {
    // Whole seconds only: 2500 milliseconds add 2.
    return kWallStart + QMProcessClock::Elapsed(fNow, fStart) / 1000;
}
