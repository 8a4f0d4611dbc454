#include "QPTimerActionInvokers.h"

#include <string>

#include "QMException.h"
#include "QMPeriodicAction.h"
#include "QMPeriodicActionFactory.h"
#include "QMSystemTimers.h"

QPBaseActionInvoker::~QPBaseActionInvoker() {
    if (fTimerId != 0) {
        QMSystemTimers::KillTimer(fTimerId);
    }
}

void QPBaseActionInvoker::StartTimer(int32_t interval) {
    // The timer's callback finds its invoker only while the timer lives, and
    // the destructor kills the timer, so the callback never sees a dead one.
    fTimerId = QMSystemTimers::SetTimer(interval, [this](unsigned) { TimerFired(); });
    if (fTimerId == 0) {
        throw QMException("The system refused a timer of " + std::to_string(interval) + " ms", 0);
    }
}

QPPeriodicActionInvoker::QPPeriodicActionInvoker(QMPeriodicAction* action, double rate)
    : QPBaseActionInvoker(action) {
    StartTimer(QMPeriodicActionFactory::IntervalForRate(rate));
}

void QPPeriodicActionInvoker::TimerFired() { GetAction()->Perform(); }

QPOneShotActionInvoker::QPOneShotActionInvoker(QMPeriodicAction* action, int32_t delay)
    : QPBaseActionInvoker(action) {
    StartTimer(delay);
}

void QPOneShotActionInvoker::TimerFired() {
    if (fFired) {
        return;
    }
    fFired = true;
    // The timer has done its work; stopping it saves later empty ticks.
    QMSystemTimers::KillTimer(GetTimerId());
    GetAction()->Perform();
}
