#pragma once

// Invokers run from the application's idle step. Each idle period starts
// at the first idle call after input (ResetAll); every idle call then ticks
// every live invoker with the milliseconds the period has lasted (TickAll),
// and the loop keeps calling while any of them answers that it wants more.
//
// An action may destroy any idle invoker, its own included, while it runs:
// the walk over the list skips invokers that are gone, and an invoker that
// is destroyed inside its own Tick touches nothing of itself afterwards.

#include <cstdint>

#include "QMPeriodicActionInvoker.h"

class QPBaseIdleActionInvoker : public QMPeriodicActionInvoker {
public:
    ~QPBaseIdleActionInvoker() override;

    // Called with the milliseconds since the idle period began; answers
    // whether the invoker wants further idle calls.
    virtual bool Tick(int32_t elapsed) = 0;
    // A new idle period begins.
    virtual void Reset() = 0;

    static void ResetAll();
    // Ticks every live invoker in creation order, whatever the earlier ones
    // answered; true when at least one wants more idle calls. Invokers made
    // during the walk are first ticked by the next call.
    static bool TickAll(int32_t elapsed);

protected:
    explicit QPBaseIdleActionInvoker(QMPeriodicAction* action);

    // Runs the action; answers false when this invoker was destroyed by it,
    // in which case the caller must return without touching any member.
    bool PerformAction();

private:
    bool* fDestroyed = nullptr;
};

// Runs its action every interval of idleness: first one interval after the
// period began, then once per interval while it lasts. Missed intervals are
// skipped, not made up.
class QPPeriodicIdleActionInvoker : public QPBaseIdleActionInvoker {
public:
    // rate in runs a second, checked by QMPeriodicActionFactory::IntervalForRate.
    QPPeriodicIdleActionInvoker(QMPeriodicAction* action, double rate);

    bool Tick(int32_t elapsed) override;
    void Reset() override { fDue = fInterval; }

private:
    int64_t fDue;
    int32_t fInterval;
};

// Runs its action once per idle period, after delay ms of idleness.
class QPOneShotIdleActionInvoker : public QPBaseIdleActionInvoker {
public:
    QPOneShotIdleActionInvoker(QMPeriodicAction* action, int32_t delay);

    bool Tick(int32_t elapsed) override;
    void Reset() override { fDone = false; }

private:
    bool fDone = false;
    int32_t fDue;
};
