/*
 * Passes notifications to the main-thread queue under the notifier's own address, which the
 * destructor makes the queue forget.
 */
#include "QPNotifyMainThreadFactory.h"

#include "QMMainThreadQueue.h"

QPNotifyMainThread::~QPNotifyMainThread() { QMMainThreadQueue::Forget(this); }

void QPNotifyMainThread::Notify() { QMMainThreadQueue::Post(this); }

std::unique_ptr<QMNotifyMainThread> QPNotifyMainThreadFactory::CreateNotifier(QMObserver* observer) {
    return std::make_unique<QPNotifyMainThread>(observer);
}
