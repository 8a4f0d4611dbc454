#include "QMMainThreadQueue.h"

#include <algorithm>
#include <deque>
#include <mutex>

#include "QMNotifyMainThread.h"

namespace {

struct Queue {
    std::mutex mutex;
    std::deque<QMNotifyMainThread*> pending;
    std::function<void()> wake;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

}  // namespace

namespace QMMainThreadQueue {

void Post(QMNotifyMainThread* notifier) {
    Queue& queue = TheQueue();
    std::function<void()> wake;
    {
        std::lock_guard lock(queue.mutex);
        queue.pending.push_back(notifier);
        wake = queue.wake;
    }
    if (wake) {
        wake();
    }
}

void Forget(QMNotifyMainThread* notifier) {
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    std::erase(queue.pending, notifier);
}

int Drain() {
    Queue& queue = TheQueue();
    size_t count;
    {
        std::lock_guard lock(queue.mutex);
        count = queue.pending.size();
    }
    // One entry at a time, the lock released around each delivery: an
    // observer may destroy other notifiers (Forget takes the lock) or post
    // again, and a notifier destroyed by an earlier delivery must not be
    // reached through an entry taken out before it went.
    int delivered = 0;
    for (size_t i = 0; i < count; ++i) {
        QMNotifyMainThread* notifier;
        {
            std::lock_guard lock(queue.mutex);
            if (queue.pending.empty()) {
                break;
            }
            notifier = queue.pending.front();
            queue.pending.pop_front();
        }
        notifier->Deliver();
        ++delivered;
    }
    return delivered;
}

bool HasPending() {
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    return !queue.pending.empty();
}

void SetWakeHandler(std::function<void()> wake) {
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    queue.wake = std::move(wake);
}

}  // namespace QMMainThreadQueue
