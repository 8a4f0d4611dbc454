/*
 * Drives the static schedule of QMTimeHandler by hand: a test sets a fake clock, calls RunDue and
 * counts how often a handler ran. The handlers carry an optional callback, which lets a test
 * change the schedule, or throw, in the middle of a pass. Because the schedule is static, whatever
 * one test left in it would be met by the next.
 */
#include "QMTimeHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "QMException.h"
#include "QMFakeClock.h"
#include "QMTextEvent.h"

namespace {

class CountingHandler : public QMTimeHandler {
public:
    // The lambda captures `this` before the members below are built, so the base constructor may
    // store it but must not call it.
    CountingHandler()
        : QMTimeHandler([this] {
              // Counted before the callback, so that the callback can tell its first run by calls
              // == 1.
              ++calls;
              if (onElapsed) {
                  onElapsed();
              }
          }) {}
    int calls = 0;
    std::function<void()> onElapsed;
};

class QMTimeHandlerTest : public testing::Test {
protected:
    QMFakeClock clock{10000};
};

TEST_F(QMTimeHandlerTest, OneTimeHandlerRunsOnceAtItsTime) {
    CountingHandler handler;
    QMTimeHandler::ScheduleOnce(&handler, 10250);
    clock.Set(10249);
    QMTimeHandler::RunDue();
    EXPECT_EQ(handler.calls, 0);
    clock.Set(10250);
    QMTimeHandler::RunDue();
    EXPECT_EQ(handler.calls, 1);
    clock.Advance(5000);
    QMTimeHandler::RunDue();
    EXPECT_EQ(handler.calls, 1);
    EXPECT_FALSE(QMTimeHandler::IsScheduled(&handler));
}

TEST_F(QMTimeHandlerTest, SchedulingAgainMovesTheOneRecord) {
    CountingHandler handler;
    QMTimeHandler::ScheduleOnce(&handler, 11000);
    QMTimeHandler::ScheduleOnce(&handler, 12000);
    clock.Set(11500);
    QMTimeHandler::RunDue();
    EXPECT_EQ(handler.calls, 0);
    clock.Set(12000);
    QMTimeHandler::RunDue();
    QMTimeHandler::RunDue();
    EXPECT_EQ(handler.calls, 1);
}

// Creating a text event stamps the input time. The start time 10000 has come, but the delay counts
// from the last input: 10600 + 1000 = 11600, so 11599 is still too early.
TEST_F(QMTimeHandlerTest, QuietDelayWaitsForThePauseAfterTheLastInput) {
    CountingHandler handler;
    QMTimeHandler::Schedule(&handler, 10000, 0, 1000);
    QMTextEvent typed(0);  // input at 10000
    clock.Set(10600);
    QMTextEvent typedAgain(0);  // input at 10600
    clock.Set(11599);
    QMTimeHandler::RunDue();
    EXPECT_EQ(handler.calls, 0);
    clock.Set(11600);
    QMTimeHandler::RunDue();
    EXPECT_EQ(handler.calls, 1);
}

// The late pass at 10550 stands for the turns from 10200 to 10500 and runs once. The next turn
// stays on the grid of hundreds, at 10600, and is not counted from the late run.
TEST_F(QMTimeHandlerTest, RepeatingHandlerSkipsMissedIntervals) {
    CountingHandler handler;
    QMTimeHandler::Schedule(&handler, 10100, 100, 0);
    clock.Set(10100);
    QMTimeHandler::RunDue();
    clock.Set(10550);
    QMTimeHandler::RunDue();
    clock.Set(10599);
    QMTimeHandler::RunDue();
    EXPECT_EQ(handler.calls, 2);
    clock.Set(10600);
    QMTimeHandler::RunDue();
    EXPECT_EQ(handler.calls, 3);
    QMTimeHandler::Unschedule(&handler);
}

TEST_F(QMTimeHandlerTest, ChangesDuringAPassWaitForTheirTurn) {
    CountingHandler first;
    auto destroyed = std::make_unique<CountingHandler>();
    CountingHandler unscheduled;
    CountingHandler added;
    QMTimeHandler::ScheduleOnce(&first, 10000);
    QMTimeHandler::ScheduleOnce(destroyed.get(), 10000);
    QMTimeHandler::ScheduleOnce(&unscheduled, 10000);
    // The records queued behind `first` are destroyed or unscheduled, and one is added, while the
    // pass is under way. A nested RunDue that did any work would already have run `added`, and its
    // count below would be 1.
    first.onElapsed = [&] {
        destroyed.reset();
        QMTimeHandler::Unschedule(&unscheduled);
        QMTimeHandler::ScheduleOnce(&added, 10000);
        QMTimeHandler::RunDue();  // nested: does nothing
    };
    QMTimeHandler::RunDue();
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(unscheduled.calls, 0);
    EXPECT_EQ(added.calls, 0);
    EXPECT_FALSE(QMTimeHandler::IsScheduled(&unscheduled));
    QMTimeHandler::RunDue();
    EXPECT_EQ(added.calls, 1);
    EXPECT_EQ(unscheduled.calls, 0);
}

// A one-time record is spent by its run, but the new record made inside that run must survive it.
TEST_F(QMTimeHandlerTest, HandlerThatSchedulesItselfAgainKeepsTheNewTime) {
    CountingHandler handler;
    handler.onElapsed = [&] {
        if (handler.calls == 1) {
            QMTimeHandler::ScheduleOnce(&handler, 10500);
        }
    };
    QMTimeHandler::ScheduleOnce(&handler, 10000);
    QMTimeHandler::RunDue();
    EXPECT_TRUE(QMTimeHandler::IsScheduled(&handler));
    clock.Set(10500);
    QMTimeHandler::RunDue();
    EXPECT_EQ(handler.calls, 2);
    EXPECT_FALSE(QMTimeHandler::IsScheduled(&handler));
}

TEST_F(QMTimeHandlerTest, ThrowingHandlerLeavesTheScheduleUsable) {
    CountingHandler thrower;
    thrower.onElapsed = [] { throw QMException("broken", 1); };
    CountingHandler later;
    QMTimeHandler::ScheduleOnce(&thrower, 10000);
    QMTimeHandler::ScheduleOnce(&later, 10000);
    EXPECT_THROW(QMTimeHandler::RunDue(), QMException);
    QMTimeHandler::RunDue();
    EXPECT_EQ(thrower.calls, 1);  // a one-time record counts as run
    EXPECT_EQ(later.calls, 1);
}

TEST_F(QMTimeHandlerTest, NegativeIntervalOrDelayIsRefused) {
    CountingHandler handler;
    EXPECT_THROW(QMTimeHandler::Schedule(&handler, 10000, -1, 0), QMException);
    EXPECT_THROW(QMTimeHandler::Schedule(&handler, 10000, 0, -1), QMException);
    EXPECT_FALSE(QMTimeHandler::IsScheduled(&handler));
}

// From 0xFFFFFF00 to 0x00000100 is 0x200, or 512, ahead through zero. A plain less-than would take
// the small number for a time long past and run the handler at once.
TEST_F(QMTimeHandlerTest, DueTimesAcrossTheClockWrap) {
    clock.Set(0xFFFFFF00u);
    CountingHandler handler;
    QMTimeHandler::ScheduleOnce(&handler, 0x00000100u);
    QMTimeHandler::RunDue();
    EXPECT_EQ(handler.calls, 0);
    clock.Set(0x00000100u);
    QMTimeHandler::RunDue();
    EXPECT_EQ(handler.calls, 1);
}

}  // namespace

TEST_F(QMTimeHandlerTest, TheNextDueTimeIsTheSoonestHandlersAndALoopIsToldOfEachSchedule) {
    int told = 0;
    QMTimeHandler::SetChangeHandler([&] { ++told; });
    EXPECT_FALSE(QMTimeHandler::NextDueIn().has_value());
    CountingHandler later, sooner, quiet;
    QMTimeHandler::ScheduleOnce(&later, 10400);
    QMTimeHandler::ScheduleOnce(&sooner, 10250);
    EXPECT_EQ(QMTimeHandler::NextDueIn(), 250);
    EXPECT_EQ(told, 2);
    clock.Set(10300);
    EXPECT_EQ(QMTimeHandler::NextDueIn(), 0);  // overdue
    QMTimeHandler::RunDue();
    EXPECT_EQ(QMTimeHandler::NextDueIn(), 100);

    // Due now, but waiting for a second without input since 10200.
    QMEvent::SetLastEventClock(10200);
    // The handler's own time has come, but its quiet second ends at 10200 + 1000 = 11200, which is
    // 900 away at 10300.
    QMTimeHandler::Schedule(&quiet, 10300, 0, 1000);
    EXPECT_EQ(QMTimeHandler::NextDueIn(), 100);  // `later` still comes first
    QMTimeHandler::Unschedule(&later);
    EXPECT_EQ(QMTimeHandler::NextDueIn(), 900);
    // The change handler captures the local counter, so it must not outlive the test.
    QMTimeHandler::SetChangeHandler(nullptr);
}
