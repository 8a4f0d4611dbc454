#pragma once

// Base of the platform-neutral input events: the modifier state, the clock
// time of the event and whether a handler has consumed it.
//
// Every event that is constructed, copies included, counts as input: it
// records itself as the most recent input event. The idle scheduler, time
// handlers with a quiet delay and the autosave manager wait on that record
// until the writer pauses. Main thread only; the record is plain data.

#include <cstdint>

#include "QMProcessClock.h"

// The modifier keys held with an event, as one word of flags.
enum class QMModifiers : uint8_t { kNone = 0, kControl = 1, kAlt = 2, kShift = 4 };

constexpr QMModifiers operator|(QMModifiers a, QMModifiers b) {
    return QMModifiers(uint8_t(a) | uint8_t(b));
}
constexpr bool QMHasModifier(QMModifiers held, QMModifiers key) { return (uint8_t(held) & uint8_t(key)) != 0; }

class QMEvent {
public:
    // No modifiers; the time is the current process clock.
    QMEvent();
    QMEvent(QMModifiers modifiers, QMClockValue time);
    QMEvent(const QMEvent& other);
    QMEvent& operator=(const QMEvent&) = default;
    virtual ~QMEvent();

    bool IsControlDown() const { return fControl; }
    bool IsAltDown() const { return fAlt; }
    bool IsShiftDown() const { return fShift; }
    QMClockValue GetTime() const { return fTime; }

    bool IsHandled() const { return fHandled; }
    // There is deliberately no way to clear it again.
    void SetHandled() { fHandled = true; }

    // What the most recent input event was.
    enum Kind : int32_t { kPlainEvent = 0, kMouseEvent = 1, kKeyEvent = 2 };

    static QMClockValue GetLastEventClock();
    // The window layer stamps the clock when keyboard or mouse input
    // reaches a pane, before it builds an event.
    static void SetLastEventClock(QMClockValue clock);
    // Current clock minus the last event clock, in milliseconds.
    static int32_t GetClockSinceLastEvent();
    // Current wall time minus the wall time of the last event construction.
    static int64_t GetSecondsSinceLastEvent();
    static int32_t GetLastEventKind();
    // Adds the time since the last event to a quiet accumulator, which
    // every event construction resets, and answers whether it has reached
    // 333. Callers poll it while they wait for a pause in typing.
    static bool HasQuietPeriodElapsed();

protected:
    static void SetLastEventKind(Kind kind);

private:
    void Stamp();

    bool fControl = false;
    bool fAlt = false;
    bool fShift = false;
    QMClockValue fTime = 0;
    bool fHandled = false;
};
