#pragma once

// An object called on every idle step (QMApp::DoIdle), in registration
// order. A handler registers itself when it is built and unregisters when
// it is destroyed; one that is unregistered or destroyed while the step
// walks the list is not called later in that walk, and one registered
// during the walk is first called by the next step. Main thread only.

class QMIdleHandler {
public:
    virtual ~QMIdleHandler();

    QMIdleHandler(const QMIdleHandler&) = delete;
    QMIdleHandler& operator=(const QMIdleHandler&) = delete;

    // The result is not used.
    virtual int OnIdle() = 0;
    // Not asked by the idle step.
    virtual bool IsBusy() const { return false; }

    // Adds the handler at the end of the list unless it is there already.
    static void Register(QMIdleHandler* handler);
    static void Unregister(QMIdleHandler* handler);

    // Calls OnIdle on every registered handler in list order.
    static void RunAll();

protected:
    QMIdleHandler();
};
