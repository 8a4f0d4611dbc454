#pragma once

// Invokers run from a main-thread timer (QMSystemTimers), whatever the
// idle state. Neither asks the action whether it is ready. A timer that
// cannot be made is reported with a QMException rather than leaving an
// action that never runs.

#include <cstdint>

#include "QMPeriodicActionInvoker.h"

class QPBaseActionInvoker : public QMPeriodicActionInvoker {
public:
    // Kills the timer: the action is not run again.
    ~QPBaseActionInvoker() override;

    unsigned GetTimerId() const { return fTimerId; }

protected:
    explicit QPBaseActionInvoker(QMPeriodicAction* action) : QMPeriodicActionInvoker(action) {}

    // Makes the timer; throws when it is refused.
    void StartTimer(int32_t interval);
    virtual void TimerFired() = 0;

private:
    unsigned fTimerId = 0;
};

// Runs the action on every tick, one interval apart, the first one interval
// after construction.
class QPPeriodicActionInvoker : public QPBaseActionInvoker {
public:
    // rate in runs a second, checked by QMPeriodicActionFactory::IntervalForRate.
    QPPeriodicActionInvoker(QMPeriodicAction* action, double rate);

private:
    void TimerFired() override;
};

// Runs the action once, delay ms after construction, however long the
// invoker lives.
class QPOneShotActionInvoker : public QPBaseActionInvoker {
public:
    QPOneShotActionInvoker(QMPeriodicAction* action, int32_t delay);

private:
    void TimerFired() override;

    bool fFired = false;
};
