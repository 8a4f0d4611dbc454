/*
 * Checks rectangle overlap, common part, edges and equality. Right and bottom edges lie just
 * outside the rectangle, so rectangles that merely touch do not intersect, nor does one without
 * width or height.
 */
#include "QMRect.h"

#include <gtest/gtest.h>

struct IntersectCase {
    QMRect a;
    QMRect b;
    bool intersects;
};

class QMRectIntersects : public testing::TestWithParam<IntersectCase> {};

TEST_P(QMRectIntersects, AnswersBothWays) {
    const auto& c = GetParam();
    // Asked in both directions, as the answer must not depend on which rectangle comes first.
    EXPECT_EQ(c.a.Intersects(c.b), c.intersects);
    EXPECT_EQ(c.b.Intersects(c.a), c.intersects);
}

// In the last case the right edge of the first rectangle is INT32_MAX + 5, which no 32-bit integer
// can hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, QMRectIntersects,
    testing::Values(IntersectCase{{0, 0, 10, 10}, {5, 5, 10, 10}, true},
                    IntersectCase{{0, 0, 10, 10}, {2, 2, 3, 3}, true},      // inside
                    IntersectCase{{0, 0, 10, 10}, {10, 0, 10, 10}, false},  // shares an edge
                    IntersectCase{{0, 0, 10, 10}, {0, 10, 10, 10}, false},
                    IntersectCase{{0, 0, 10, 10}, {5, 5, 0, 10}, false},    // no width
                    IntersectCase{{0, 0, 10, 10}, {5, 5, 10, 0}, false},    // no height
                    // Edges past the 32-bit range are still compared correctly.
                    IntersectCase{{INT32_MAX - 5, 0, 10, 10}, {INT32_MIN, 0, 10, 10}, false}));

TEST(QMRect, IntersectionIsTheCommonPartOrEmpty) {
    const QMRect a(0, 0, 10, 10);
    EXPECT_EQ(a.Intersection(QMRect(5, 5, 10, 10)), QMRect(5, 5, 5, 5));
    EXPECT_EQ(QMRect(5, 5, 10, 10).Intersection(a), QMRect(5, 5, 5, 5));
    EXPECT_EQ(a.Intersection(QMRect(2, 3, 4, 5)), QMRect(2, 3, 4, 5));  // inside
    // Just the missing area is checked, which leaves the position of an empty result open.
    EXPECT_FALSE(a.Intersection(QMRect(10, 0, 10, 10)).HasArea());      // shares an edge
    EXPECT_FALSE(a.Intersection(QMRect(20, 20, 5, 5)).HasArea());
}

TEST(QMRect, EdgesAndEquality) {
    const QMRect r(10, 20, 100, 50);
    // Position plus size: 10 + 100 and 20 + 50.
    EXPECT_EQ(r.Right(), 110);
    EXPECT_EQ(r.Bottom(), 70);
    EXPECT_EQ(r, QMRect(10, 20, 100, 50));
    EXPECT_NE(r, QMRect());
    EXPECT_FALSE(QMRect().HasArea());
}
