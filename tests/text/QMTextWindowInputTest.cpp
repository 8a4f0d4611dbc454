// A text window's click counting, wheel distance and page-width zoom.

#include "QMTextWindowInput.h"

#include <gtest/gtest.h>

TEST(QMTextWindowInputTest, APressCountsAsARepeatOnlyWithinTheTimeAndUnderFivePixels) {
    struct Case {
        int64_t time;
        int32_t x, y;
        int32_t count;
    };
    // The double-click time is 500 ms; every press follows the one above it.
    const Case cases[] = {
        {1000, 50, 50, 1},  // the first press
        {1200, 52, 52, 2},  // 4 pixels away: the second click
        {1300, 53, 51, 3},  // 2 pixels: the third (a paragraph)
        {1400, 56, 53, 1},  // 5 pixels away: a new first click
        {2000, 56, 53, 1},  // 600 ms later: a new first click
        {2500, 56, 53, 2},  // exactly the double-click time: still a repeat
    };
    QMClickCounter counter;
    for (const Case& c : cases) EXPECT_EQ(counter.Press(c.time, c.x, c.y, 500), c.count) << c.time;
}

TEST(QMTextWindowInputTest, APressBeforeThePreviousOneIsNoRepeat) {
    QMClickCounter counter;
    counter.Press(1000, 10, 10, 500);
    EXPECT_EQ(counter.Press(900, 10, 10, 500), 1);
}

TEST(QMTextWindowInputTest, OneWheelNotchScrollsHalfOfItsLinesRoundedTowardZero) {
    // Three lines of 15 pixels a notch: 45, halved to 22; toward the start
    // (a positive delta) scrolls up.
    EXPECT_EQ(QMWheelScrollPixels(-120, 3, 15), 22);
    EXPECT_EQ(QMWheelScrollPixels(120, 3, 15), -22);
    // Scrolling by pages: half of two units.
    EXPECT_EQ(QMWheelScrollPixels(-120, -1, 15), 15);
    EXPECT_EQ(QMWheelScrollPixels(120, -1, 15), -15);
    // A half notch of a touchpad with one line: half a line, rounded.
    EXPECT_EQ(QMWheelScrollPixels(-60, 1, 15), 7);
}

TEST(QMTextWindowInputTest, PageWidthFitsThePageAndNeverGoesBelowFifty) {
    EXPECT_EQ(QMPageWidthZoom(1000, 612, false), 163);
    EXPECT_EQ(QMPageWidthZoom(1000, 612, true), 158);  // a quarter inch beside a centred page
    EXPECT_EQ(QMPageWidthZoom(200, 612, false), 50);
    EXPECT_EQ(QMPageWidthZoom(0, 612, false), 50);
    EXPECT_EQ(QMPageWidthZoom(1000, 0, false), 50);
}
