/*
 * Follows the record of the last input that QMEvent keeps for the whole program. Constructing an
 * event, by copy as well, overwrites the kind and time of that record, and the static queries
 * measure from it to the current clock. A QMFakeClock replaces the real one, so pauses are exact
 * and no test sleeps. Because the record is shared, the order of constructions and clock steps
 * decides the expected values.
 */
#include "QMEvent.h"

#include <gtest/gtest.h>

#include "QMFakeClock.h"
#include "QMKeyEvent.h"
#include "QMMouseEvent.h"
#include "QMTextEvent.h"

namespace {

TEST(QMEvent, EveryConstructionStampsTheLastInput) {
    QMFakeClock clock(5000);
    {
        QMKeyEvent key(QMKey::QMKeyFromName("a"));
        EXPECT_EQ(key.GetTime(), 5000u);
        EXPECT_EQ(QMEvent::GetLastEventKind(), QMEvent::kKeyEvent);
        EXPECT_EQ(QMEvent::GetClockSinceLastEvent(), 0);

        clock.Advance(40);
        QMMouseEvent mouse;
        EXPECT_EQ(QMEvent::GetLastEventKind(), QMEvent::kMouseEvent);
        EXPECT_EQ(QMEvent::GetLastEventClock(), 5040u);

        QMTextEvent text(0x5);
        EXPECT_EQ(QMEvent::GetLastEventKind(), QMEvent::kPlainEvent);
        EXPECT_EQ(text.GetChanges(), 0x5);

        // A copy counts as input too, and is unhandled.
        key.SetHandled();
        clock.Advance(10);
        QMKeyEvent copy(key);
        EXPECT_FALSE(copy.IsHandled());
        EXPECT_EQ(QMEvent::GetLastEventKind(), QMEvent::kKeyEvent);
        EXPECT_EQ(copy.GetTime(), 5000u);
        EXPECT_EQ(QMEvent::GetLastEventClock(), 5000u);  // the copied event's time
    }

    // An event carries the time it was given, which becomes the last clock.
    QMMouseEvent pressed(QMModifiers::kControl | QMModifiers::kShift, 4000, 2, {10, 20});
    // The clock stands at 5050 after steps of 40 and 10, so the older stamp of 4000 gives a gap of
    // 1050.
    EXPECT_EQ(QMEvent::GetLastEventClock(), 4000u);
    EXPECT_EQ(QMEvent::GetClockSinceLastEvent(), 5050 - 4000);
    EXPECT_TRUE(pressed.IsControlDown());
    EXPECT_FALSE(pressed.IsAltDown());
    EXPECT_TRUE(pressed.IsShiftDown());
    EXPECT_EQ(pressed.GetClickCount(), 2);
    EXPECT_EQ(pressed.GetLocation(), std::make_pair(10, 20));
}

TEST(QMEvent, SecondsSinceLastEventFollowTheWallClock) {
    QMFakeClock clock;
    QMTextEvent text(0);
    clock.Advance(2500);
    // 2500 milliseconds count as 2 whole seconds; the rest is cut off.
    EXPECT_EQ(QMEvent::GetSecondsSinceLastEvent(), 2);
}

TEST(QMEvent, QuietPeriodAccumulatesAndResetsWithInput) {
    QMFakeClock clock;
    QMTextEvent first(0);
    clock.Advance(200);
    // Polling changes the count, so an extra call here would alter the next answer.
    EXPECT_FALSE(QMEvent::HasQuietPeriodElapsed());  // 200
    EXPECT_TRUE(QMEvent::HasQuietPeriodElapsed());   // 400: each poll adds the whole pause
    QMTextEvent second(0);
    EXPECT_FALSE(QMEvent::HasQuietPeriodElapsed());
}

TEST(QMEvent, ClockSinceLastEventSurvivesTheClockWrapping) {
    QMFakeClock clock(0xFFFFFF00u);
    QMTextEvent text(0);
    clock.Advance(0x200);
    // The clock runs past 32 bits to 0x100; unsigned subtraction of 0xFFFFFF00 still yields 0x200.
    EXPECT_EQ(QMEvent::GetClockSinceLastEvent(), 0x200);
}

}  // namespace
