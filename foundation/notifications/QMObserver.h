#pragma once

// The receiving end of notifications. An observer is unregistered from
// every notification centre when it is destroyed, so a forgotten
// RemoveObserver never leaves the centre calling freed memory.

class QMNotification;

class QMObserver {
public:
    QMObserver() = default;
    virtual ~QMObserver();

    QMObserver(const QMObserver&) = default;
    QMObserver& operator=(const QMObserver&) = default;

    virtual void Notify(const QMNotification& notification) = 0;
};
