#pragma once

// Runs one action from a timer or at idle time. Whoever asked the factory
// for the invoker owns it; destroying the invoker stops the action from
// being run. The action must outlive its invoker.

class QMPeriodicAction;

class QMPeriodicActionInvoker {
public:
    explicit QMPeriodicActionInvoker(QMPeriodicAction* action) : fAction(action) {}
    virtual ~QMPeriodicActionInvoker() = default;

    QMPeriodicActionInvoker(const QMPeriodicActionInvoker&) = delete;
    QMPeriodicActionInvoker& operator=(const QMPeriodicActionInvoker&) = delete;

    QMPeriodicAction* GetAction() const { return fAction; }

private:
    QMPeriodicAction* fAction;
};
