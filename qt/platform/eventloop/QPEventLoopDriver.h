#pragma once

// Runs the core's time-driven work from the Qt event loop: its timers, its
// idle step, its time handlers and the hand-offs of worker threads:
//
//   - timers: one Qt timer is armed for the next due main-thread timer
//     (QMSystemTimers) and armed again whenever timers are set or killed;
//   - idle: the application's idle step (QMApp::OnIdle) is called with an
//     idle count that input resets to 0 (keys, mouse buttons, the wheel,
//     touch), and called again every few milliseconds while it answers that
//     it wants more; when it answers no, idle calls stop until the next
//     input or timer tick. Timer ticks and mouse moves do not start a new
//     idle period: a tick continues the current one (at least one call);
//   - time handlers (QMTimeHandler): the idle step runs them; a Qt timer
//     armed for the next one's time continues the idle period then, so a
//     handler scheduled while nothing idles still runs on time;
//   - hand-offs: a worker's QMNotifyMainThread::Notify wakes the loop,
//     which delivers the queued hand-offs on the main thread in order.
//
// One driver at a time, made on the main thread after the Qt application
// object; it installs itself on construction and uninstalls itself when it
// is destroyed. Nothing thrown by core work escapes into Qt: it is logged
// and the loop goes on.

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <optional>

#include "QMProcessClock.h"

class QPEventLoopDriver : public QObject {
public:
    QPEventLoopDriver();
    ~QPEventLoopDriver() override;

    QPEventLoopDriver(const QPEventLoopDriver&) = delete;
    QPEventLoopDriver& operator=(const QPEventLoopDriver&) = delete;

    // The installed driver, or null.
    static QPEventLoopDriver* Current();

    // Whether idle calls are still wanted in the current idle period.
    bool IsIdleRunning() const { return fIdleTimer.isActive(); }
    // Counts the idle periods begun (by input): work that only has to
    // follow the writer's actions runs once a period, not on every call.
    uint64_t IdlePeriod() const { return fIdlePeriod; }

    // Main thread: delivers the hand-offs queued by workers, oldest first.
    // The loop calls it when a worker wakes it.
    void DeliverHandOffsNow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class IdleStart { kContinuePeriod, kNewPeriod };

    void ArmTimer();
    void ArmHandlerWake();
    void TimerFired();
    void IdleFired();
    void ScheduleIdle(IdleStart start);
    bool RunIdleCall(int32_t idleCount);

    QTimer fTimerWake;
    QTimer fIdleTimer;
    QTimer fHandlerWake;
    int32_t fIdleCount = 0;
    uint64_t fIdlePeriod = 0;
    // Start of the idle period when no application object runs the idle step.
    QMClockValue fIdleStart = 0;
};
