/*
 * Walks the style runs of a text whose middle word is bold, forwards and backwards, and checks
 * their bounds and formats. Next or Previous must have returned true before a run's values are
 * asked for, and false means the range is used up.
 */
#include "QMStyleRunWalker.h"

#include <gtest/gtest.h>

#include "QMFontStyle.h"
#include "QMTextPosition.h"
#include "TextEditSupport.h"

namespace {

using Runs = std::vector<std::pair<int32_t, int32_t>>;

class QMStyleRunWalkerTest : public texttest::TextEditTest {
protected:
    QMStyleRunWalkerTest() {
        // "bold" takes offsets 6 to 9, which gives the runs 0 to 6, 6 to 10 and 10 to 16.
        Put("plain bold plain");
        text.SetCharFormat(QMFontDesc::QMFontDescAddingStyles(QMFontStyle::kBold), QMRangeSpec(6, 10),
                           QMPrepareUndo::kNo);
    }
};

TEST_F(QMStyleRunWalkerTest, HandsOutTheRunsOfTheRangeClippedToIt) {
    // The range starts and ends inside plain runs, so the first and last are cut to 3 and 12.
    QMStyleRunWalker walker(text, QMRangeSpec(3, 12));
    Runs runs;
    std::vector<bool> bold;
    while (walker.Next()) {
        runs.emplace_back(walker.GetRunStart(), walker.GetRunEnd());
        bold.push_back(walker.GetStyleBits() & QMFontStyle::kBold);
    }
    EXPECT_EQ(runs, (Runs{{3, 6}, {6, 10}, {10, 12}}));
    EXPECT_EQ(bold, (std::vector<bool>{false, true, false}));
    // Asking again after the end still gives false.
    EXPECT_FALSE(walker.Next());
}

TEST_F(QMStyleRunWalkerTest, WalksBackwardsFromTheEnd) {
    QMStyleRunWalker walker(text, QMProgramRangeSpecs::Document());
    Runs runs;
    while (walker.Previous()) runs.emplace_back(walker.GetRunStart(), walker.GetRunEnd());
    EXPECT_EQ(runs, (Runs{{10, 16}, {6, 10}, {0, 6}}));
}

TEST_F(QMStyleRunWalkerTest, AnEmptyRangeHasNoRun) {
    // Offset 4 lies inside a run, but clipped to an empty range nothing of it is left.
    QMStyleRunWalker walker(text, QMRangeSpec(4, 4));
    EXPECT_FALSE(walker.Next());
    EXPECT_FALSE(walker.Previous());
}

TEST_F(QMStyleRunWalkerTest, AnswersTheRunsFormats) {
    QMStyleRunWalker walker(text, QMRangeSpec(0, 6));
    ASSERT_TRUE(walker.Next());
    EXPECT_EQ(walker.GetPointSize(), 12);
    EXPECT_EQ(walker.GetSpacingCode(), 1);
    EXPECT_EQ(walker.GetEmbedReference(), 0u);
    EXPECT_FALSE(walker.IsAllCaps());
}

}  // namespace
