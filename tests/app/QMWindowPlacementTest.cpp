// The stored window placement ("Settings"/"WindowPos"): its text, which
// values count as missing, and how a stored rectangle is brought back on
// screen.

#include <gtest/gtest.h>

#include <string>

#include "QMWindowPlacement.h"

namespace {

// Follows a placement from closing to reopening: OfClosingWindow builds it, Format writes ten
// comma-separated numbers, Parse reads them back or yields nothing, and QMFitPlacement combines
// the result with the screens to give a rectangle and a maximised flag. The last four numbers are
// edges (left, top, right, bottom), not a size. The fitting tests dereference what Parse returns
// unchecked, so their texts must stay valid.
TEST(QMWindowPlacement, ANormalWindowIsStoredAsTheTenNumbers) {
    const QMWindowPlacement placement = QMWindowPlacement::OfClosingWindow({10, 10, 800, 600}, false);
    EXPECT_EQ(placement.Format(), "0,1,0,0,-1,-1,10,10,800,600");
}

TEST(QMWindowPlacement, AMaximisedWindowAsksToBeRestoredMaximised) {
    // The maximised state lives in the first two numbers, 2 and 3; the rectangle is stored as
    // given.
    const QMWindowPlacement placement = QMWindowPlacement::OfClosingWindow({0, 0, 1024, 768}, true);
    EXPECT_EQ(placement.Format(), "2,3,0,0,-1,-1,0,0,1024,768");
}

TEST(QMWindowPlacement, TenNumbersAreReadBack) {
    const auto placement = QMWindowPlacement::Parse("0,1,0,0,-1,-1,10,10,800,600");
    ASSERT_TRUE(placement.has_value());
    EXPECT_EQ(placement->flags, 0u);
    EXPECT_EQ(placement->showCommand, 1u);
    EXPECT_EQ(placement->maxX, -1);
    EXPECT_EQ(placement->normal, (QMPlacementRect{10, 10, 800, 600}));
}

TEST(QMWindowPlacement, AnythingButTenNumbersCountsAsMissing) {
    // Besides wrong counts, this covers a trailing space, an empty field, negative flags and a
    // number too large for 32 bits.
    for (const char* text : {"", "0,1,0,0,-1,-1,10,10,800", "0,1,0,0,-1,-1,10,10,800,600,7", "left,top",
                             "0,1,0,0,-1,-1,10,10,800,six hundred", "0,1,0,0,-1,-1,10,10,800,600 ",
                             "0,1,0,0,-1,-1,10,,800,600", "-1,1,0,0,-1,-1,10,10,800,600",
                             "0,1,0,0,-1,-1,10,10,800,99999999999"}) {
        EXPECT_FALSE(QMWindowPlacement::Parse(text).has_value()) << text;
    }
}

// Order matters: the first rectangle serves as the primary screen.
const std::vector<QMPlacementRect> kScreens = {{0, 0, 1280, 1024}, {1280, 0, 2560, 1024}};

TEST(QMFitPlacement, AWindowOnAScreenStaysWhereItWas) {
    const QMWindowShowing showing = QMFitPlacement(*QMWindowPlacement::Parse("0,1,0,0,-1,-1,1300,10,1800,600"), kScreens);
    EXPECT_FALSE(showing.maximized);
    EXPECT_EQ(showing.normal, (QMPlacementRect{1300, 10, 1800, 600}));
}

TEST(QMFitPlacement, AWindowOutsideEveryScreenIsCentredOnThePrimaryOne) {
    const QMWindowShowing showing =
        QMFitPlacement(*QMWindowPlacement::Parse("0,1,0,0,-1,-1,5000,5000,5800,5600"), kScreens);
    // The 800 by 600 size is kept: (1280 - 800) / 2 = 240 and (1024 - 600) / 2 = 212.
    EXPECT_EQ(showing.normal, (QMPlacementRect{240, 212, 1040, 812}));
}

TEST(QMFitPlacement, AWindowLargerThanTheScreenShrinksToIt) {
    const QMWindowShowing showing =
        QMFitPlacement(*QMWindowPlacement::Parse("0,1,0,0,-1,-1,-9000,0,-1000,3000"), kScreens);
    // The stored 8000 by 3000 is cut to 1280 by 1024, which leaves no margin.
    EXPECT_EQ(showing.normal, (QMPlacementRect{0, 0, 1280, 1024}));
}

TEST(QMFitPlacement, AMinimisedWindowOpensAsItWouldBeRestored) {
    // Both have show command 2; only the flags, 0 or 2, decide.
    EXPECT_FALSE(QMFitPlacement(*QMWindowPlacement::Parse("0,2,0,0,-1,-1,10,10,800,600"), kScreens).maximized);
    EXPECT_TRUE(QMFitPlacement(*QMWindowPlacement::Parse("2,2,0,0,-1,-1,10,10,800,600"), kScreens).maximized);
}

TEST(QMFitPlacement, AnEmptyRectangleGetsTheScreen) {
    const QMWindowShowing showing = QMFitPlacement(*QMWindowPlacement::Parse("0,1,0,0,-1,-1,10,10,10,10"), kScreens);
    EXPECT_EQ(showing.normal, (QMPlacementRect{0, 0, 1280, 1024}));
}

}  // namespace
