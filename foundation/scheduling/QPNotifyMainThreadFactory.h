#pragma once

// The program's main-thread notifiers, over the main-thread queue.

#include "QMNotifyMainThread.h"
#include "QMNotifyMainThreadFactory.h"

class QPNotifyMainThread : public QMNotifyMainThread {
public:
    explicit QPNotifyMainThread(QMObserver* observer) : QMNotifyMainThread(observer) {}
    // Drops the deliveries still queued for this notifier.
    ~QPNotifyMainThread() override;

    void Notify() override;
};

class QPNotifyMainThreadFactory : public QMNotifyMainThreadFactory {
public:
    QPNotifyMainThreadFactory() = default;

    std::unique_ptr<QMNotifyMainThread> CreateNotifier(QMObserver* observer) override;
};
