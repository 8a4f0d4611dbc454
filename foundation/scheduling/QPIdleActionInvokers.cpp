/*
 * Keeps a list that idle invokers join when made and leave when destroyed, and walks it to reset
 * or tick them all. A tick compares the length of the idle period with the invoker's due time and
 * runs the action through PerformAction, whose answer tells whether the invoker still exists.
 * ResetAll has to come before the ticks of a new period, because due times and done flags carry
 * over from the last one.
 */
#include "QPIdleActionInvokers.h"

#include "QMPeriodicAction.h"
#include "QMPeriodicActionFactory.h"
#include "QMWalkableList.h"

namespace {

// Every live idle invoker in creation order.
QMWalkableList<QPBaseIdleActionInvoker>& List() {
    static QMWalkableList<QPBaseIdleActionInvoker> list;
    return list;
}

}  // namespace

QPBaseIdleActionInvoker::QPBaseIdleActionInvoker(QMPeriodicAction* action) : QMPeriodicActionInvoker(action) {
    List().Add(this);
}

QPBaseIdleActionInvoker::~QPBaseIdleActionInvoker() {
    if (fDestroyed != nullptr) {
        *fDestroyed = true;
    }
    List().Remove(this);
}

bool QPBaseIdleActionInvoker::PerformAction() {
    // The flag lives on the stack, so it can still be read once the invoker is gone; the
    // destructor sets it through fDestroyed.
    bool destroyed = false;
    bool* const outer = fDestroyed;
    fDestroyed = &destroyed;
    try {
        GetAction()->Perform();
    } catch (...) {
        if (!destroyed) {
            fDestroyed = outer;
        } else if (outer != nullptr) {
            *outer = true;
        }
        throw;
    }
    if (destroyed) {
        // The destructor sets only the innermost flag, so a nested run passes the news on to the
        // run around it.
        if (outer != nullptr) {
            *outer = true;
        }
        return false;
    }
    fDestroyed = outer;
    return true;
}

void QPBaseIdleActionInvoker::ResetAll() {
    List().ForEach([](QPBaseIdleActionInvoker& invoker) { invoker.Reset(); });
}

bool QPBaseIdleActionInvoker::TickAll(int32_t elapsed) {
    bool wantsMore = false;
    // Tick stands left of the || so that an earlier true cannot skip the call.
    List().ForEach([&](QPBaseIdleActionInvoker& invoker) { wantsMore = invoker.Tick(elapsed) || wantsMore; });
    return wantsMore;
}

QPPeriodicIdleActionInvoker::QPPeriodicIdleActionInvoker(QMPeriodicAction* action, double rate)
    : QPBaseIdleActionInvoker(action), fInterval(QMPeriodicActionFactory::IntervalForRate(rate)) {
    fDue = fInterval;
}

bool QPPeriodicIdleActionInvoker::Tick(int32_t elapsed) {
    if (elapsed >= fDue) {
        // The due time moves on before the action runs, so an action that
        // throws is not run again on every idle call.
        const int64_t missed = (elapsed - fDue) / fInterval;
        // With an interval of 100, a due time of 100 and 350 elapsed, two intervals were missed
        // and the due time becomes 400.
        fDue += (missed + 1) * fInterval;
        if (GetAction()->IsReady() && !PerformAction()) {
            return false;
        }
    }
    return GetAction()->IsReady();
}

QPOneShotIdleActionInvoker::QPOneShotIdleActionInvoker(QMPeriodicAction* action, int32_t delay)
    : QPBaseIdleActionInvoker(action), fDue(delay) {}

bool QPOneShotIdleActionInvoker::Tick(int32_t elapsed) {
    if (elapsed >= fDue && !fDone) {
        // Set before the run, so a throwing action is not repeated in this period and a destroyed
        // invoker is not written to.
        fDone = true;
        if (!PerformAction()) {
            return false;
        }
    }
    return fDone ? false : GetAction()->IsReady();
}
