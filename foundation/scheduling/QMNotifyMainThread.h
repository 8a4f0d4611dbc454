#pragma once

// Wakes an observer on the main thread when a worker thread is done. The
// object that starts the work makes a notifier for itself on the main
// thread (QMNotifyMainThreadFactory::CreateNotifier) and keeps it while the
// work can finish; the worker fills the object's state and calls Notify;
// later the observer's Notify runs on the main thread with an empty
// notification (no message, no sender), where it may use documents, post
// notifications and show dialogs.

class QMObserver;

class QMNotifyMainThread {
public:
    explicit QMNotifyMainThread(QMObserver* observer) : fObserver(observer) {}
    virtual ~QMNotifyMainThread() = default;

    QMNotifyMainThread(const QMNotifyMainThread&) = delete;
    QMNotifyMainThread& operator=(const QMNotifyMainThread&) = delete;

    // Asks for one delivery on the main thread and returns at once.
    // Callable from any thread.
    virtual void Notify() = 0;

    // Main thread: calls the observer.
    void Deliver();

private:
    QMObserver* fObserver;
};
