#pragma once

// A clock for tests: it stands still until the test moves it. While one
// exists it is the process clock; the previous source comes back when it
// is destroyed. Its wall time starts at a fixed date and moves with the
// milliseconds, so "seconds since the last input" can be tested too.

#include "QMProcessClock.h"

class QMFakeClock : public QMClockSource {
public:
    explicit QMFakeClock(QMClockValue start = 100000);
    ~QMFakeClock() override;

    QMFakeClock(const QMFakeClock&) = delete;
    QMFakeClock& operator=(const QMFakeClock&) = delete;

    void Set(QMClockValue now) { fNow = now; }
    void Advance(uint32_t milliseconds) { fNow += milliseconds; }

    QMClockValue Milliseconds() override { return fNow; }
    int64_t WallSeconds() override;

private:
    QMClockValue fStart;
    QMClockValue fNow;
    QMClockSource* fPrevious;
};
