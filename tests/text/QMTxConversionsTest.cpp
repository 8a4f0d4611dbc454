/*
 * Checks the conversions between engine and program rectangles and ranges, where both the order of
 * the fields and their meaning differ.
 */
#include "QMTxConversions.h"

#include <gtest/gtest.h>

namespace {

// Engine rectangles are (top, left, bottom, right); program ones (x, y,
// width, height).
TEST(QMTxConversions, APageIsTheBoundsOfItsRectanglesMovedByItsOffset) {
    // All three together span left 15 to right 250 and top 5 to bottom 120, giving 235 by 115; the
    // offset then moves only the corner, to 22 and 1005.
    const TxRect rects[] = {{10, 20, 100, 200}, {5, 30, 90, 250}, {50, 15, 120, 180}};
    const TxPoint offset{1000, 7};  // v, h
    const struct {
        int32_t count;
        const TxPoint* offset;
        QMRect expected;
    } cases[] = {
        {1, nullptr, QMRect(20, 10, 180, 90)},
        {3, nullptr, QMRect(15, 5, 235, 115)},
        {3, &offset, QMRect(22, 1005, 235, 115)},
    };
    for (const auto& c : cases) EXPECT_EQ(QMPlacedPageRect(rects, c.count, c.offset), c.expected) << c.count;
}

TEST(QMTxConversions, RangesAndRectanglesCrossToTheEngine) {
    EXPECT_EQ(QMRangeToEngine(QMGenericRange<int>(3, 9)), (TxRange{3, 9}));
    const QMRect rect(20, 10, 180, 90);
    EXPECT_EQ(QMRectFromEdges(QMRectToEdges(rect)), rect);
}

}  // namespace
