#pragma once

// A function called back once a clock time has passed, by the idle step
// (QMApp::DoIdle runs RunDue). A record may repeat every interval ms, and
// may wait for a quiet delay: it is not called until that many ms have
// passed since the last input event.
//
// Inside a pass (a call of the handler's function) handlers may schedule and unschedule
// freely: a handler unscheduled or destroyed during a pass is not called
// later in it, one scheduled during a pass is first considered by the next
// pass, and a handler that schedules itself again from its own function
// keeps that new schedule. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "QMProcessClock.h"

class QMTimeHandler {
public:
    // elapsed is what the handler does each time it comes due.
    explicit QMTimeHandler(std::function<void()> elapsed) : fElapsed(std::move(elapsed)) {}
    // Unschedules the handler.
    virtual ~QMTimeHandler();

    QMTimeHandler(const QMTimeHandler&) = delete;
    QMTimeHandler& operator=(const QMTimeHandler&) = delete;

    // Schedules the handler at due (a process clock value), repeating every
    // interval ms (0: once), not before quietDelay ms after the last input.
    // A handler has one record: scheduling it again moves that record.
    // Throws QMException for a negative interval or delay.
    static void Schedule(QMTimeHandler* handler, QMClockValue due, int32_t interval, int32_t quietDelay);
    static void ScheduleOnce(QMTimeHandler* handler, QMClockValue due) { Schedule(handler, due, 0, 0); }
    static void Unschedule(QMTimeHandler* handler);
    static bool IsScheduled(const QMTimeHandler* handler);

    // Calls every handler that is due. Does nothing when called from inside
    // a pass.
    static void RunDue();

    // Milliseconds from now until the first handler may be called (0 when
    // one is due; a handler waiting for quiet counts from the last input);
    // none when no handler is scheduled.
    static std::optional<int32_t> NextDueIn();
    // Told whenever a handler is scheduled, so that an event loop that only
    // idles while asked can wake for it; null for none.
    static void SetChangeHandler(std::function<void()> handler);

private:
    std::function<void()> fElapsed;
};
