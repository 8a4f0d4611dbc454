/*
 * Keeps one record of the latest input: its kind, clock, wall time and a quiet accumulator.
 * Constructing an event rewrites that record through Stamp(), while assigning one leaves it alone.
 * The static methods read it back to tell how long input has paused.
 */
#include "QMEvent.h"

namespace {

// The most recent input. Main thread only.
QMClockValue gLastEventClock = 0;
int64_t gLastEventWallTime = 0;
int32_t gLastEventKind = QMEvent::kPlainEvent;
// Wider than the clock, and capped, so that polling for a long time never
// overflows it.
int64_t gQuietAccumulator = 0;

constexpr int64_t kQuietPeriod = 333;

}  // namespace

QMEvent::QMEvent() : fTime(QMProcessClock::Now()) { Stamp(); }

QMEvent::QMEvent(QMModifiers modifiers, QMClockValue time)
    : fControl(QMHasModifier(modifiers, QMModifiers::kControl)),
      fAlt(QMHasModifier(modifiers, QMModifiers::kAlt)),
      fShift(QMHasModifier(modifiers, QMModifiers::kShift)),
      fTime(time) {
    Stamp();
}

QMEvent::QMEvent(const QMEvent& other)
    : fControl(other.fControl), fAlt(other.fAlt), fShift(other.fShift), fTime(other.fTime) {
    Stamp();
}

QMEvent::~QMEvent() = default;

// Runs inside the base constructor, so a derived class has to set its own kind afterwards or the
// event stays recorded as plain.
void QMEvent::Stamp() {
    gLastEventKind = kPlainEvent;
    gQuietAccumulator = 0;
    gLastEventClock = fTime;
    gLastEventWallTime = QMProcessClock::WallSeconds();
}

void QMEvent::SetLastEventKind(Kind kind) { gLastEventKind = kind; }

QMClockValue QMEvent::GetLastEventClock() { return gLastEventClock; }

void QMEvent::SetLastEventClock(QMClockValue clock) { gLastEventClock = clock; }

int32_t QMEvent::GetClockSinceLastEvent() {
    return QMProcessClock::Elapsed(QMProcessClock::Now(), gLastEventClock);
}

int64_t QMEvent::GetSecondsSinceLastEvent() { return QMProcessClock::WallSeconds() - gLastEventWallTime; }

int32_t QMEvent::GetLastEventKind() { return gLastEventKind; }

bool QMEvent::HasQuietPeriodElapsed() {
    const int32_t since = GetClockSinceLastEvent();
    if (since > 0 && gQuietAccumulator < kQuietPeriod) {
        // Adds the whole time since the event, not since the previous poll: polls at 100, 150 and
        // 200 bring it to 100, 250 and 450, so the third answers true.
        gQuietAccumulator += since;
    }
    return gQuietAccumulator >= kQuietPeriod;
}
