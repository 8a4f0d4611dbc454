/*
 * Picks the concrete invoker for each pairing of timer or idle step with repeated or single runs.
 * The caller owns the result, and destroying it ends the runs.
 */
#include "QPPeriodicActionFactory.h"

#include "QPIdleActionInvokers.h"
#include "QPTimerActionInvokers.h"

std::unique_ptr<QMPeriodicActionInvoker> QPPeriodicActionFactory::CreatePeriodicTimerInvoker(
    QMPeriodicAction* action, double rate) {
    // The constructor starts the timer, so the exception for a refused timer leaves through this
    // call.
    return std::make_unique<QPPeriodicActionInvoker>(action, rate);
}

std::unique_ptr<QMPeriodicActionInvoker> QPPeriodicActionFactory::CreateOneShotTimerInvoker(
    QMPeriodicAction* action, int delay) {
    return std::make_unique<QPOneShotActionInvoker>(action, delay);
}

std::unique_ptr<QMPeriodicActionInvoker> QPPeriodicActionFactory::CreatePeriodicIdleInvoker(
    QMPeriodicAction* action, double rate) {
    return std::make_unique<QPPeriodicIdleActionInvoker>(action, rate);
}

std::unique_ptr<QMPeriodicActionInvoker> QPPeriodicActionFactory::CreateOneShotIdleInvoker(
    QMPeriodicAction* action, int delay) {
    return std::make_unique<QPOneShotIdleActionInvoker>(action, delay);
}
