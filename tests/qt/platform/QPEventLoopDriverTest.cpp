// The core's timers, idle work, hand-offs and deferred notifications, run
// by the program's own start-up under a live Qt event loop.

#include "QPEventLoopDriver.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "QMCoreStartupBindings.h"
#include "QMException.h"
#include "QMIdleHandler.h"
#include "QMLog.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMNotifyMainThreadFactory.h"
#include "QMObserver.h"
#include "QMPeriodicAction.h"
#include "QMPeriodicActionFactory.h"
#include "QMStartup.h"
#include "QMTimeHandler.h"
#include "QPEventLoopTestSupport.h"
#include "QPPlatformBindings.h"

namespace {

using qptest::RunLoopFor;
using qptest::RunLoopUntil;

struct CountingAction : QMPeriodicAction {
    void Perform() override { ++runs; }
    int runs = 0;
};

struct CountingIdleHandler : QMIdleHandler {
    int OnIdle() override { return ++calls; }
    int calls = 0;
};

// The program's start-up with the window layer, as `quillmate` runs it.
class RunningProgram : public testing::Test {
protected:
    // The platform layer binds its services before QMStartup is built, since the constructor takes
    // the finished set.
    void SetUp() override {
        QMStartupBindings bindings = QMCoreStartupBindings();
        QPBindPlatformServices(bindings);
        fStartup = std::make_unique<QMStartup>(bindings);
    }
    // Locals of the test body, such as invokers and windows, are already destroyed when the
    // program is shut down here. After a test that reset it itself, this does nothing.
    void TearDown() override { fStartup.reset(); }

    static QMPeriodicActionFactory& Factory() { return *QMPeriodicActionFactory::Instance(); }

    std::unique_ptr<QMStartup> fStartup;
};

TEST_F(RunningProgram, InstallsTheDriverUntilExit) {
    EXPECT_NE(QPEventLoopDriver::Current(), nullptr);
    fStartup.reset();
    EXPECT_EQ(QPEventLoopDriver::Current(), nullptr);
}

TEST_F(RunningProgram, ATwentyPerSecondTimerRunsAboutThirtyTimesInOneAndAHalfSeconds) {
    CountingAction action;
    auto invoker = Factory().CreatePeriodicTimerInvoker(&action, 20);
    RunLoopFor(1500);
    // 20 a second is one run per 50 ms, so 1500 ms holds 30. The upper bound allows one more,
    // while the lower one leaves room for a slow machine.
    EXPECT_GE(action.runs, 20);
    EXPECT_LE(action.runs, 31);
}

TEST_F(RunningProgram, ATimerMadeWhileTheLoopWaitsForALaterOneRunsOnTime) {
    CountingAction slow;
    CountingAction quick;
    auto slowInvoker = Factory().CreatePeriodicTimerInvoker(&slow, 0.5);  // first due after 2 s
    // Declared outside the callback because destroying an invoker stops its timer; a local one
    // would be gone before its action came due.
    std::unique_ptr<QMPeriodicActionInvoker> quickInvoker;
    QTimer::singleShot(100, [&] { quickInvoker = Factory().CreateOneShotTimerInvoker(&quick, 100); });
    // The quick action is due about 200 ms in and the limit is 900 ms, so a quick timer held back
    // until the slow one's 2 s fails here.
    EXPECT_TRUE(RunLoopUntil([&] { return quick.runs > 0; }, 900));
    EXPECT_EQ(slow.runs, 0);
    RunLoopFor(300);
    EXPECT_EQ(quick.runs, 1);
}

TEST_F(RunningProgram, ADestroyedTimerInvokerRunsNothingMore) {
    CountingAction action;
    auto invoker = Factory().CreatePeriodicTimerInvoker(&action, 20);
    QTimer::singleShot(260, [&] { invoker.reset(); });
    RunLoopFor(600);
    // Runs come every 50 ms, so about five fit before the reset at 260 ms. Had the timer gone on,
    // 600 ms would give about twelve, well over the bound.
    EXPECT_GE(action.runs, 2);
    EXPECT_LE(action.runs, 6);
}

struct ThrowingAction : QMPeriodicAction {
    void Perform() override {
        ++runs;
        throw QMException("Corrupted file", 0);
    }
    int runs = 0;
};

TEST_F(RunningProgram, AFailingTimerActionIsLoggedAndTheLoopGoesOn) {
    std::vector<std::string> warnings;
    QMLog::Sink saved = QMLog::SetSink([&](std::string_view message) { warnings.emplace_back(message); });
    ThrowingAction failing;
    CountingAction healthy;
    auto failingInvoker = Factory().CreatePeriodicTimerInvoker(&failing, 10);
    auto healthyInvoker = Factory().CreatePeriodicTimerInvoker(&healthy, 10);
    RunLoopFor(450);
    // Put back before the assertions: the sink writes to the local vector, and the ASSERT below
    // can leave the test early.
    QMLog::SetSink(saved);
    // At 10 a second about four runs fit in 450 ms; two of each show that the exception neither
    // ends its own timer nor stops the other.
    EXPECT_GE(failing.runs, 2);
    EXPECT_GE(healthy.runs, 2);
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings.front().find("Corrupted file"), std::string::npos);
}

// Records which notifier's observer ran, and on which thread.
struct HandOffObserver : QMObserver {
    HandOffObserver(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
    void Notify(const QMNotification& notification) override {
        const bool onMain = std::this_thread::get_id() == mainThread;
        const bool empty = notification.GetSender() == nullptr;
        log.push_back(name + (onMain ? "" : " off the main thread") + (empty ? "" : " with a sender"));
    }
    std::string name;
    std::vector<std::string>& log;
    // Taken at construction, so the observer has to be created on the main thread for the
    // comparison in Notify to hold.
    std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(RunningProgram, HandOffsFromAWorkerArriveInOrderOnTheMainThread) {
    std::vector<std::string> log;
    HandOffObserver first("first", log);
    HandOffObserver second("second", log);
    auto firstNotifier = QMNotifyMainThreadFactory::Instance()->CreateNotifier(&first);
    auto secondNotifier = QMNotifyMainThreadFactory::Instance()->CreateNotifier(&second);
    RunLoopFor(100);  // the loop is asleep: nothing wants idle calls
    ASSERT_FALSE(QPEventLoopDriver::Current()->IsIdleRunning());

    std::thread worker([&] {
        firstNotifier->Notify();
        secondNotifier->Notify();
    });
    const bool arrived = RunLoopUntil([&] { return log.size() >= 2; }, 2000);
    // Joined before the checks, because a std::thread destroyed while still joinable terminates
    // the program.
    worker.join();
    EXPECT_TRUE(arrived);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

struct DeliveryClock : QMObserver {
    void Notify(const QMNotification&) override { deliveredAt.push_back(sincePost.elapsed()); }
    QElapsedTimer sincePost;
    std::vector<qint64> deliveredAt;
};

struct DeferredCase {
    const char* name;
    // What happens 500 ms after the post.
    std::function<void(QWindow*)> meanwhile;
    qint64 earliest;
    qint64 latest;
};

class DeferredNotification : public RunningProgram, public testing::WithParamInterface<DeferredCase> {};

TEST_P(DeferredNotification, GoesOutOnceAfterASecondOfIdleness) {
    qptest::InputWindow window;
    DeliveryClock clock;
    QMNotificationCenter& centre = *QMNotificationCenter::Instance();
    centre.AddObserver(&clock, "Script Changed");
    // Deferred as a writer's edit would, then the input that made the edit
    // starts the idle period.
    centre.PostDeferredMessage("Script Changed", nullptr);
    centre.PostDeferredMessage("Script Changed", nullptr);
    clock.sincePost.start();
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton);
    QTimer::singleShot(500, [&] { GetParam().meanwhile(window.windowHandle()); });
    // Runs past 2400 ms, the latest bound of the cases, so a second delivery from the repeated
    // post would be counted.
    RunLoopFor(3000);
    // Removed before the ASSERT, which may return early and destroy the clock while the centre
    // still refers to it.
    centre.RemoveObserver(&clock, "");
    ASSERT_EQ(clock.deliveredAt.size(), 1u);
    EXPECT_GE(clock.deliveredAt[0], GetParam().earliest);
    EXPECT_LE(clock.deliveredAt[0], GetParam().latest);
}

// A wait of 1000 ms gives a delivery from 990 ms on, and mouse moves at 500 ms do not change that.
// A key press at 500 ms starts the wait afresh, so delivery is due at 500 + 1000 = 1500 ms and
// accepted from 1490. The case names become part of the test names, so they may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    RunningProgram, DeferredNotification,
    testing::Values(DeferredCase{"Undisturbed", [](QWindow*) {}, 990, 1450},
                    DeferredCase{"MouseMovesLeaveTheWaitRunning",
                                 [](QWindow* window) {
                                     for (int x = 10; x < 60; x += 10) QTest::mouseMove(window, QPoint(x, 20));
                                 },
                                 990, 1450},
                    DeferredCase{"AKeyPressStartsTheWaitAgain",
                                 [](QWindow* window) { QTest::keyClick(window, Qt::Key_A); }, 1490, 2400}),
    [](const testing::TestParamInfo<DeferredCase>& info) { return std::string(info.param.name); });

TEST_F(RunningProgram, IdleCallsStopWhenNothingWantsThemAndInputStartsThemAgain) {
    qptest::InputWindow window;
    CountingIdleHandler handler;
    RunLoopFor(300);
    EXPECT_FALSE(QPEventLoopDriver::Current()->IsIdleRunning());
    const int asleep = handler.calls;
    RunLoopFor(300);
    EXPECT_EQ(handler.calls, asleep);  // no spinning while nothing wants idle time

    QTest::keyClick(window.windowHandle(), Qt::Key_Space);
    RunLoopFor(100);
    EXPECT_GT(handler.calls, asleep);
}

struct CountingTimeHandler : QMTimeHandler {
    // The callback captures this, so the handler must stay at one address; runs is initialised
    // after the base but touched only once the callback fires.
    CountingTimeHandler() : QMTimeHandler([this] { ++runs; }) {}
    int runs = 0;
};

TEST_F(RunningProgram, ATimeHandlerRunsAtItsTimeThoughNothingIdles) {
    RunLoopFor(300);
    ASSERT_FALSE(QPEventLoopDriver::Current()->IsIdleRunning());
    CountingTimeHandler handler;
    QElapsedTimer clock;
    clock.start();
    QMTimeHandler::ScheduleOnce(&handler, QMProcessClock::Now() + 200);
    ASSERT_TRUE(RunLoopUntil([&] { return handler.runs > 0; }, 1500));
    // The clock starts before the time is set, so a punctual run reads about 200 ms or more; 5 ms
    // are allowed for differences between the two clocks.
    EXPECT_GE(clock.elapsed(), 195);
    RunLoopFor(100);
    EXPECT_EQ(handler.runs, 1);
    EXPECT_FALSE(QPEventLoopDriver::Current()->IsIdleRunning()) << "no idling on after it ran";
}

TEST_F(RunningProgram, APeriodicIdleActionRunsWhileIdlenessLasts) {
    qptest::InputWindow window;
    CountingAction action;
    auto invoker = Factory().CreatePeriodicIdleInvoker(&action, 4);  // every 250 ms of idleness
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton);
    RunLoopFor(1120);
    // Due at 250, 500, 750 and 1000 ms, with the fifth at 1250 beyond the 1120 ms run; one run may
    // be lost to delay.
    EXPECT_GE(action.runs, 3);
    EXPECT_LE(action.runs, 4);
}

}  // namespace
