#pragma once

// Makes the invokers that run periodic actions. Held program-wide in its
// QMAbstractSingleton; QPPeriodicActionFactory is the implementation.
//
// Rates are runs per second; the interval is 1000 / rate ms truncated to
// whole milliseconds, so a rate must be above 0 and at most 1000. Any other
// rate is refused with a QMException (an interval of 0 would make an idle
// invoker loop forever), and so is a timer that cannot be made, such as one
// with a negative delay: an action that silently never runs is worse.

#include <memory>

#include "QMAbstractSingleton.h"
#include "QMPeriodicActionInvoker.h"

class QMPeriodicAction;

class QMPeriodicActionFactory : public QMAbstractSingleton<QMPeriodicActionFactory> {
public:
    ~QMPeriodicActionFactory() override = default;

    // Runs the action every interval, from a timer.
    virtual std::unique_ptr<QMPeriodicActionInvoker> CreatePeriodicTimerInvoker(QMPeriodicAction* action,
                                                                                double rate) = 0;
    // Runs the action once, delay ms from now, from a timer.
    virtual std::unique_ptr<QMPeriodicActionInvoker> CreateOneShotTimerInvoker(QMPeriodicAction* action,
                                                                               int delay) = 0;
    // Runs the action every interval of idleness, restarting after input.
    virtual std::unique_ptr<QMPeriodicActionInvoker> CreatePeriodicIdleInvoker(QMPeriodicAction* action,
                                                                               double rate) = 0;
    // Runs the action once per idle period, after delay ms of idleness.
    virtual std::unique_ptr<QMPeriodicActionInvoker> CreateOneShotIdleInvoker(QMPeriodicAction* action,
                                                                              int delay) = 0;

    // The interval for a rate; throws QMException for a rate the invokers
    // cannot run (not above 0, not a number, or above 1000 per second).
    static int IntervalForRate(double rate);

protected:
    QMPeriodicActionFactory() = default;
};
