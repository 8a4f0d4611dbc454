/*
 * Drives periodic and one-shot actions from idle time. Invokers enter a shared list when
 * constructed, and TickAll passes them the elapsed time and reports whether any still wants idle
 * calls. Actions run through PerformAction, which detects when an action has destroyed its own
 * invoker, so that the tick can return without touching it again.
 */
#include "QPIdleActionInvokers.h"

#include <algorithm>
#include <vector>

#include "QMPeriodicAction.h"
#include "QMPeriodicActionFactory.h"

namespace {

// Every live idle invoker in creation order. While a walk runs, a destroyed
// invoker's slot is only cleared; the outermost walk compacts the list.
struct IdleInvokerList {
    std::vector<QPBaseIdleActionInvoker*> invokers;
    int walking = 0;
};

IdleInvokerList& List() {
    static IdleInvokerList list;
    return list;
}

// Brackets a walk over the list, compacting it when the outermost walk ends,
// also when an action throws.
class Walk {
public:
    Walk() { ++List().walking; }
    ~Walk() {
        IdleInvokerList& list = List();
        if (--list.walking == 0) {
            std::erase(list.invokers, nullptr);
        }
    }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
};

}  // namespace

QPBaseIdleActionInvoker::QPBaseIdleActionInvoker(QMPeriodicAction* action) : QMPeriodicActionInvoker(action) {
    List().invokers.push_back(this);
}

QPBaseIdleActionInvoker::~QPBaseIdleActionInvoker() {
    // Set only while PerformAction is running on this object; it points to a flag on that call's
    // stack, which outlives the object.
    if (fDestroyed != nullptr) {
        *fDestroyed = true;
    }
    IdleInvokerList& list = List();
    auto found = std::find(list.invokers.begin(), list.invokers.end(), this);
    if (found == list.invokers.end()) {
        return;
    }
    if (list.walking > 0) {
        *found = nullptr;
    } else {
        list.invokers.erase(found);
    }
}

bool QPBaseIdleActionInvoker::PerformAction() {
    bool destroyed = false;
    // Calls can nest when an action leads to another tick. The outer call's flag is saved so that
    // it can be restored, or raised too if the object goes away.
    bool* const outer = fDestroyed;
    fDestroyed = &destroyed;
    try {
        GetAction()->Perform();
    } catch (...) {
        // fDestroyed is a member, so it may be written only while the object still exists;
        // otherwise just the outer call's stack flag is touched.
        if (!destroyed) {
            fDestroyed = outer;
        } else if (outer != nullptr) {
            *outer = true;
        }
        throw;
    }
    if (destroyed) {
        if (outer != nullptr) {
            *outer = true;
        }
        // False means the invoker is gone, and the caller must not use any member after it.
        return false;
    }
    fDestroyed = outer;
    return true;
}

void QPBaseIdleActionInvoker::ResetAll() {
    Walk walk;
    IdleInvokerList& list = List();
    // Invokers created during the walk are left out until the next one. Slots are cleared, not
    // removed, so the count stays within the list.
    const size_t count = list.invokers.size();
    for (size_t i = 0; i < count; ++i) {
        if (QPBaseIdleActionInvoker* invoker = list.invokers[i]) {
            invoker->Reset();
        }
    }
}

bool QPBaseIdleActionInvoker::TickAll(int32_t elapsed) {
    Walk walk;
    IdleInvokerList& list = List();
    const size_t count = list.invokers.size();
    bool wantsMore = false;
    for (size_t i = 0; i < count; ++i) {
        if (QPBaseIdleActionInvoker* invoker = list.invokers[i]) {
            // Tick stands first so that it runs even when wantsMore is already true; the other
            // order would skip the remaining invokers.
            wantsMore = invoker->Tick(elapsed) || wantsMore;
        }
    }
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
        fDue += (missed + 1) * fInterval;
        // An action that is not ready loses this turn, since the due time has already moved on.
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
        // Marked before the run, so neither an action that throws nor a nested tick starts it a
        // second time.
        fDone = true;
        if (!PerformAction()) {
            return false;
        }
    }
    // Once done it asks for no more idle calls; while waiting, it asks for them only if the action
    // is ready.
    return fDone ? false : GetAction()->IsReady();
}
