/*
 * Checks conversions between twips, points and inches, for single values, points and rectangles.
 * Rectangles are converted by their edges and the size taken from the difference, which keeps
 * neighbours touching. Twips are cut toward zero, while inches round halves upward.
 */
#include "QMUnitConversions.h"

#include <gtest/gtest.h>

namespace {

struct RectCase {
    QMRect from;
    QMRect to;
};

TEST(QMUnitConversions, TwipRectanglesConvertTheirEdges) {
    // In the last case the right edge is -30 + 10 = -20 twips, which is -1 point like the left
    // edge, so the width is 0.
    const RectCase cases[] = {
        {{10, 10, 10, 10}, {0, 0, 1, 1}},    // edges 10 and 20 twips: 0 and 1 point
        {{0, 0, 20, 40}, {0, 0, 1, 2}},      //
        {{30, 0, 30, 19}, {1, 0, 2, 0}},     // 30..60 twips: 1..3 points
        {{-30, -10, 10, 30}, {-1, 0, 0, 1}}, // toward zero
    };
    for (const RectCase& c : cases) EXPECT_EQ(TwipsRectToPoints(c.from), c.to) << c.from.x << "," << c.from.width;
    EXPECT_EQ(RectToTwips(QMRect(1, 2, 3, 4)), QMRect(20, 40, 60, 80));
}

TEST(QMUnitConversions, InchesRoundHalvesUpward) {
    const struct {
        double inches;
        int32_t points;
    } cases[] = {{0.5 / 72, 1}, {-0.5 / 72, 0}, {1.5 / 72, 2}, {-1.5 / 72, -1}, {1.0, 72}, {0.49 / 72, 0}};
    for (const auto& c : cases) EXPECT_EQ(InchesToPoints(c.inches), c.points) << c.inches * 72;
    EXPECT_EQ(QMRoundHalfUp(2.5), 3);
    EXPECT_EQ(QMRoundHalfUp(-2.5), -2);
    // Values beyond 32 bits stop at the limits instead of wrapping.
    EXPECT_EQ(QMRoundHalfUp(1e12), INT32_MAX);
    EXPECT_EQ(QMRoundHalfUp(-1e12), INT32_MIN);
}

TEST(QMUnitConversions, AdjacentRectanglesStayAdjacent) {
    // Two rectangles that touch at 1.3 inches touch in points too.
    const QMRect left = InchRectToPoints({0.2, 0, 1.1, 1});
    const QMRect right = InchRectToPoints({1.3, 0, 0.7, 1});
    // The shared edge is 93.6 points, rounded to 94. Rounding the left one's origin and width
    // apart would give 14 + 79 = 93 and open a gap.
    EXPECT_EQ(left.Right(), right.Left());
    EXPECT_EQ(InchRectToPoints({0.5 / 72, 0, 1.0 / 72, 0}), QMRect(1, 0, 1, 0));
    const QMInchRect inches = RectToInches(QMRect(36, 72, 36, 144));
    EXPECT_DOUBLE_EQ(inches.left, 0.5);
    EXPECT_DOUBLE_EQ(inches.GetRight(), 1.0);
    EXPECT_DOUBLE_EQ(inches.GetBottom(), 3.0);
    EXPECT_EQ(PointsToTwips(3), 60);
    EXPECT_EQ(TwipsToPoints(-39), -1);
    EXPECT_EQ(InchPointToPoints(0.5, 1.0), QMPoint(36, 72));
    EXPECT_EQ(PointToInches(QMPoint(36, -72)), (QMInchPoint{0.5, -1.0}));
}

}  // namespace
