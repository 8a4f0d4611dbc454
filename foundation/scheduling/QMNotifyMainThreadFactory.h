#pragma once

// Makes main-thread notifiers. Held program-wide in its QMAbstractSingleton;
// QPNotifyMainThreadFactory is the implementation.

#include <memory>

#include "QMAbstractSingleton.h"
#include "QMNotifyMainThread.h"

class QMObserver;

class QMNotifyMainThreadFactory : public QMAbstractSingleton<QMNotifyMainThreadFactory> {
public:
    ~QMNotifyMainThreadFactory() override = default;

    // Main thread. The caller owns the notifier.
    virtual std::unique_ptr<QMNotifyMainThread> CreateNotifier(QMObserver* observer) = 0;

protected:
    QMNotifyMainThreadFactory() = default;
};
