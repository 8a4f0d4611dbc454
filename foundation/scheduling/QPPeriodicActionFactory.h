/*
 * Declares the factory behind the four creation calls of QMPeriodicActionFactory, so that callers
 * hold an invoker by its base class without knowing the concrete type.
 */
#pragma once

// The program's periodic-action factory: timer invokers over the main
// thread's timers, idle invokers over the idle step.

#include "QMPeriodicActionFactory.h"

// Adds no fields of its own, and the invokers it makes keep no reference to it.
class QPPeriodicActionFactory : public QMPeriodicActionFactory {
public:
    QPPeriodicActionFactory() = default;

    std::unique_ptr<QMPeriodicActionInvoker> CreatePeriodicTimerInvoker(QMPeriodicAction* action,
                                                                        double rate) override;
    std::unique_ptr<QMPeriodicActionInvoker> CreateOneShotTimerInvoker(QMPeriodicAction* action,
                                                                       int delay) override;
    std::unique_ptr<QMPeriodicActionInvoker> CreatePeriodicIdleInvoker(QMPeriodicAction* action,
                                                                       double rate) override;
    // The delay counts from the start of each idle period, not from this call, so the action can
    // run again after new input.
    std::unique_ptr<QMPeriodicActionInvoker> CreateOneShotIdleInvoker(QMPeriodicAction* action,
                                                                      int delay) override;
};
