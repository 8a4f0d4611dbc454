// Runs under ThreadSanitizer too: cmake -B build-tsan -DQM_SANITIZE=thread.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "QMMainThreadQueue.h"
#include "QMNotification.h"
#include "QMObserver.h"
#include "QMScopedCriticalImp.h"
#include "QMSemaphore.h"
#include "QPNotifyMainThreadFactory.h"
#include "QPThreadSyncFactory.h"

namespace {

QPThreadSyncFactory gSync;
QPNotifyMainThreadFactory gNotifiers;

// Signal sets a state rather than raising a count: after two signals the first Wait(0) takes it
// and the second finds nothing.
TEST(QPSemaphore, SignalsDoNotAddUp) {
    auto semaphore = gSync.CreateSemaphore();
    EXPECT_FALSE(semaphore->Wait(0));
    EXPECT_TRUE(semaphore->Signal());
    EXPECT_TRUE(semaphore->Signal());
    EXPECT_TRUE(semaphore->Wait(0));
    EXPECT_FALSE(semaphore->Wait(0));
}

TEST(QPSemaphore, ReleasesAWaiterOnAnotherThread) {
    auto semaphore = gSync.CreateSemaphore();
    std::atomic<bool> released{false};
    // Signal may run before this thread reaches Wait. The signal is kept until a wait takes it, so
    // either order ends the wait.
    std::thread waiter([&] { released = semaphore->Wait(QMSemaphore::kInfinite); });
    semaphore->Signal();
    waiter.join();
    EXPECT_TRUE(released);
}

// The counter is a plain int, so a gap in the lock would show as a lost increment or a race
// report; two threads of 5000 rounds must give 10000. Two entries need two leaves before the other
// thread gets in.
TEST(QPScopedCriticalImp, GuardsSharedDataAndMayBeEnteredAgain) {
    auto critical = gSync.CreateScopedCritical();
    int counter = 0;
    auto work = [&] {
        for (int i = 0; i < 5000; ++i) {
            critical->Enter();
            critical->Enter();  // the holder may enter again
            ++counter;
            critical->Leave();
            critical->Leave();
        }
    };
    std::thread one(work);
    std::thread two(work);
    one.join();
    two.join();
    EXPECT_EQ(counter, 10000);
}

// Records the order of main-thread deliveries by tag.
class Waiter : public QMObserver {
public:
    Waiter(std::vector<std::string>& log, std::string tag) : fLog(log), fTag(std::move(tag)) {}
    void Notify(const QMNotification& notification) override {
        EXPECT_EQ(notification.GetMessage(), nullptr);
        EXPECT_EQ(notification.GetSender(), nullptr);
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        fLog.push_back(fTag);
    }
    // Taken at construction, so a Waiter must be made on the thread that will drain the queue. The
    // log needs no lock because deliveries happen on that same thread.
    std::thread::id mainThread = std::this_thread::get_id();

private:
    std::vector<std::string>& fLog;
    std::string fTag;
};

TEST(QMNotifyMainThread, HandOffsArriveOnTheMainThreadInOrderOnceEach) {
    std::vector<std::string> log;
    Waiter first(log, "1");
    Waiter second(log, "2");
    auto one = gNotifiers.CreateNotifier(&first);
    auto two = gNotifiers.CreateNotifier(&second);

    std::thread worker([&] {
        one->Notify();
        two->Notify();
        one->Notify();
    });
    // Drain while the worker is still posting, as the idle loop would.
    while (log.size() < 3) {
        QMMainThreadQueue::Drain();
        std::this_thread::yield();
    }
    worker.join();
    // Three deliveries ended the loop, so a zero here shows that none was queued twice.
    EXPECT_EQ(QMMainThreadQueue::Drain(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"1", "2", "1"}));
}

TEST(QMNotifyMainThread, NothingArrivesAfterTheNotifierIsDestroyed) {
    std::vector<std::string> log;
    Waiter waiter(log, "w");
    Waiter other(log, "o");
    auto notifier = gNotifiers.CreateNotifier(&waiter);
    auto kept = gNotifiers.CreateNotifier(&other);
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) {
            notifier->Notify();
        }
        kept->Notify();
    });
    // Joining first means no Notify can be running on the notifier when it is destroyed. Its three
    // queued hand-offs go with it, leaving the one from `kept`.
    worker.join();
    notifier.reset();
    EXPECT_EQ(QMMainThreadQueue::Drain(), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"o"}));
}

// Destroys another notifier from inside its delivery.
class Closer : public QMObserver {
public:
    void Notify(const QMNotification&) override { victim.reset(); }
    std::unique_ptr<QMNotifyMainThread> victim;
};

// The closer's hand-off is queued first, so its delivery destroys the victim while the victim's
// own hand-off still waits. Drain then counts 1, and the withdrawn entry must not stay pending.
TEST(QMNotifyMainThread, ObserverMayDestroyANotifierThatIsStillQueued) {
    std::vector<std::string> log;
    Waiter waiter(log, "w");
    Closer closer;
    closer.victim = gNotifiers.CreateNotifier(&waiter);
    auto notifier = gNotifiers.CreateNotifier(&closer);
    notifier->Notify();
    closer.victim->Notify();
    EXPECT_EQ(QMMainThreadQueue::Drain(), 1);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(QMMainThreadQueue::HasPending());
}

TEST(QMMainThreadQueue, WakesTheEventLoopFromThePostingThread) {
    auto wakeUp = gSync.CreateSemaphore();
    // The handler runs on the posting thread and captures the local semaphore by reference, so it
    // has to be cleared before the test ends.
    QMMainThreadQueue::SetWakeHandler([&] { wakeUp->Signal(); });
    std::vector<std::string> log;
    Waiter waiter(log, "w");
    auto notifier = gNotifiers.CreateNotifier(&waiter);
    std::thread worker([&] { notifier->Notify(); });
    // The wait is for liveness only; the test does not time anything.
    EXPECT_TRUE(wakeUp->Wait(QMSemaphore::kInfinite));
    // After the join no post can be inside the wake handler when it is cleared.
    worker.join();
    QMMainThreadQueue::SetWakeHandler(nullptr);
    EXPECT_EQ(QMMainThreadQueue::Drain(), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"w"}));
}

}  // namespace
