/*
 * Exercises the objects that run an action repeatedly or once, driven either by idle time or by
 * system timers. Idle invokers are stepped with ResetAll, which starts an idle period, and
 * TickAll, which is given the milliseconds since then; timer invokers follow a fake clock and
 * DispatchDue. Both kinds come from one factory, and destroying an invoker is what stops it. The
 * list walked by TickAll is shared, so invokers from one test must be gone before the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "QMException.h"
#include "QMFakeClock.h"
#include "QMPeriodicAction.h"
#include "QMSystemTimers.h"
#include "QPIdleActionInvokers.h"
#include "QPPeriodicActionFactory.h"

namespace {

class CountingAction : public QMPeriodicAction {
public:
    // Counts before calling back, since the callback may destroy the invoker that is calling this
    // action.
    void Perform() override {
        ++runs;
        if (onPerform) {
            onPerform();
        }
    }
    bool IsReady() override { return ready; }

    int runs = 0;
    bool ready = true;
    std::function<void()> onPerform;
};

QPPeriodicActionFactory gFactory;

TEST(QPPeriodicIdleActionInvoker, RunsAtItsRateAndRestartsAfterInput) {
    CountingAction action;
    auto invoker = gFactory.CreatePeriodicIdleInvoker(&action, 2.0);  // every 500 ms
    QPBaseIdleActionInvoker::ResetAll();

    // At 3200 the turns due at 2000, 2500 and 3000 collapse into a single run. The next stays on
    // the 500 ms grid, so 3400 is too early and 3500 runs.
    const std::pair<int32_t, int> ticks[] = {{0, 0}, {499, 0}, {500, 1}, {999, 1}, {1000, 2}, {1500, 3},
                                             // Missed intervals are skipped, not made up.
                                             {3200, 4}, {3400, 4}, {3500, 5}};
    for (const auto& [elapsed, runs] : ticks) {
        EXPECT_TRUE(QPBaseIdleActionInvoker::TickAll(elapsed));
        EXPECT_EQ(action.runs, runs) << "at " << elapsed;
    }

    // Input starts a new idle period: the count begins again.
    QPBaseIdleActionInvoker::ResetAll();
    QPBaseIdleActionInvoker::TickAll(499);
    EXPECT_EQ(action.runs, 5);
    QPBaseIdleActionInvoker::TickAll(500);
    EXPECT_EQ(action.runs, 6);
}

TEST(QPPeriodicIdleActionInvoker, ActionThatIsNotReadyIsSkippedButTimeMovesOn) {
    CountingAction action;
    action.ready = false;
    auto invoker = gFactory.CreatePeriodicIdleInvoker(&action, 2.0);
    QPBaseIdleActionInvoker::ResetAll();
    // The turn at 500 is used up although the action did not run, so at 900 it is still waiting
    // for 1000. With nothing ready, TickAll returns false.
    EXPECT_FALSE(QPBaseIdleActionInvoker::TickAll(500));
    EXPECT_EQ(action.runs, 0);
    action.ready = true;
    QPBaseIdleActionInvoker::TickAll(900);
    EXPECT_EQ(action.runs, 0);
    QPBaseIdleActionInvoker::TickAll(1000);
    EXPECT_EQ(action.runs, 1);
}

TEST(QPOneShotIdleActionInvoker, RunsOncePerIdlePeriod) {
    CountingAction action;
    auto invoker = gFactory.CreateOneShotIdleInvoker(&action, 1000);
    QPBaseIdleActionInvoker::ResetAll();
    EXPECT_TRUE(QPBaseIdleActionInvoker::TickAll(999));  // ready and not done: keep the loop turning
    EXPECT_EQ(action.runs, 0);
    // False tells the loop that no invoker needs another tick in this idle period.
    EXPECT_FALSE(QPBaseIdleActionInvoker::TickAll(1000));
    EXPECT_EQ(action.runs, 1);
    QPBaseIdleActionInvoker::TickAll(2000);
    QPBaseIdleActionInvoker::TickAll(3000);
    EXPECT_EQ(action.runs, 1);

    QPBaseIdleActionInvoker::ResetAll();
    QPBaseIdleActionInvoker::TickAll(1000);
    EXPECT_EQ(action.runs, 2);
}

TEST(QPBaseIdleActionInvoker, ActionsMayDestroyInvokersDuringTheWalk) {
    CountingAction first;
    CountingAction second;
    CountingAction third;
    std::unique_ptr<QMPeriodicActionInvoker> one = gFactory.CreateOneShotIdleInvoker(&first, 0);
    std::unique_ptr<QMPeriodicActionInvoker> two = gFactory.CreateOneShotIdleInvoker(&second, 0);
    std::unique_ptr<QMPeriodicActionInvoker> three = gFactory.CreateOneShotIdleInvoker(&third, 0);
    std::unique_ptr<QMPeriodicActionInvoker> added;
    // The first action destroys its own invoker and the third one, and
    // makes a new one; the new one waits for the next walk.
    first.onPerform = [&] {
        // The callback belongs to the action, not to the invoker, so it goes on running after
        // `one` is gone.
        one.reset();
        three.reset();
        added = gFactory.CreateOneShotIdleInvoker(&third, 0);
    };
    QPBaseIdleActionInvoker::ResetAll();
    QPBaseIdleActionInvoker::TickAll(0);
    EXPECT_EQ(first.runs, 1);
    EXPECT_EQ(second.runs, 1);
    EXPECT_EQ(third.runs, 0);
    // `added` uses the same action as `three`, so this run comes from the new invoker; it joined
    // without another ResetAll.
    QPBaseIdleActionInvoker::TickAll(1);
    EXPECT_EQ(third.runs, 1);
}

TEST(QPBaseIdleActionInvoker, ThrowingActionLeavesTheListUsable) {
    CountingAction thrower;
    thrower.onPerform = [] { throw QMException("disk gone", 5); };
    CountingAction other;
    auto bad = gFactory.CreatePeriodicIdleInvoker(&thrower, 10.0);
    QPBaseIdleActionInvoker::ResetAll();
    EXPECT_THROW(QPBaseIdleActionInvoker::TickAll(100), QMException);
    // Removed first, or its action would throw again in the next walk.
    bad.reset();
    auto good = gFactory.CreatePeriodicIdleInvoker(&other, 10.0);
    QPBaseIdleActionInvoker::ResetAll();
    QPBaseIdleActionInvoker::TickAll(100);
    EXPECT_EQ(other.runs, 1);
}

TEST(QPTimerActionInvokers, PeriodicTimerRunsEveryIntervalAndOneShotOnce) {
    QMFakeClock clock;
    CountingAction periodic;
    CountingAction once;
    auto caret = gFactory.CreatePeriodicTimerInvoker(&periodic, 10.0);  // every 100 ms
    auto later = gFactory.CreateOneShotTimerInvoker(&once, 250);
    // Timers do not wait for the action to be ready.
    periodic.ready = false;

    clock.Advance(99);
    QMSystemTimers::DispatchDue();
    EXPECT_EQ(periodic.runs, 0);
    clock.Advance(1);
    QMSystemTimers::DispatchDue();
    EXPECT_EQ(periodic.runs, 1);
    // Now at 250: the periodic timer's turn at 200 and the one-shot's at 250 both fall due in one
    // dispatch.
    clock.Advance(150);
    QMSystemTimers::DispatchDue();
    EXPECT_EQ(periodic.runs, 2);
    EXPECT_EQ(once.runs, 1);
    // A timer that fell behind fires once.
    clock.Advance(1000);
    QMSystemTimers::DispatchDue();
    EXPECT_EQ(periodic.runs, 3);
    EXPECT_EQ(once.runs, 1);

    caret.reset();
    clock.Advance(1000);
    QMSystemTimers::DispatchDue();
    EXPECT_EQ(periodic.runs, 3);
}

TEST(QPTimerActionInvokers, ActionMayDestroyItsOwnTimerInvoker) {
    QMFakeClock clock;
    CountingAction action;
    std::unique_ptr<QMPeriodicActionInvoker> invoker = gFactory.CreatePeriodicTimerInvoker(&action, 10.0);
    // The invoker is destroyed from inside its own call; the second interval must find no timer
    // left.
    action.onPerform = [&] { invoker.reset(); };
    clock.Advance(100);
    QMSystemTimers::DispatchDue();
    clock.Advance(100);
    QMSystemTimers::DispatchDue();
    EXPECT_EQ(action.runs, 1);
}

TEST(QMPeriodicActionFactory, RatesAndTimersThatCannotRunAreReported) {
    CountingAction action;
    // An interval is 1000 / rate in whole milliseconds, so 1001 would fall below 1 ms. NaN answers
    // false to both less-than and greater-than, so a range check has to be written to catch it.
    for (double rate : {0.0, -1.0, std::nan(""), 1001.0, double(INFINITY)}) {
        EXPECT_THROW(gFactory.CreatePeriodicIdleInvoker(&action, rate), QMException) << rate;
        EXPECT_THROW(gFactory.CreatePeriodicTimerInvoker(&action, rate), QMException) << rate;
    }
    EXPECT_THROW(gFactory.CreateOneShotTimerInvoker(&action, -5), QMException);
    EXPECT_EQ(QMPeriodicActionFactory::IntervalForRate(10.0), 100);
    EXPECT_EQ(QMPeriodicActionFactory::IntervalForRate(3.0), 333);
    EXPECT_EQ(QMPeriodicActionFactory::IntervalForRate(1000.0), 1);
}

}  // namespace
