/*
 * Checks the set operations on regions, which are kept as lists of rectangles. Results are mostly
 * compared by total area and bounds, since one shape can be cut into rectangles in several ways;
 * exact lists are expected where a single rectangle must remain.
 */
#include "QMRegion.h"

#include <gtest/gtest.h>

namespace {

// The sum equals the covered area just as long as no two rectangles overlap, which ExpectDisjoint
// checks separately. Each product is taken in 64 bits, so large rectangles don't overflow.
int64_t Area(const QMRegion& region) {
    int64_t area = 0;
    for (const auto& r : region.GetRects()) area += int64_t{r.width} * r.height;
    return area;
}

// The rectangles of a region never overlap.
void ExpectDisjoint(const QMRegion& region) {
    const auto rects = region.GetRects();
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j) EXPECT_FALSE(rects[i].Intersects(rects[j]));
}

}  // namespace

TEST(QMRegion, FirstOperationOnRegionWithoutArea) {
    QMRegion subtracted;
    subtracted.SubtractRect({0, 0, 10, 10});
    // HasArea tells that the region has been given an area, not that it covers anything: after
    // this first subtraction it is true and the region is still empty.
    EXPECT_TRUE(subtracted.HasArea());
    EXPECT_TRUE(subtracted.IsEmpty());

    QMRegion intersected;
    intersected.IntersectRect({0, 0, 10, 10});
    EXPECT_TRUE(intersected.IsEmpty());

    QMRegion added;
    EXPECT_FALSE(added.HasArea());
    added.AddRect({3, 4, 10, 20});
    EXPECT_EQ(added.GetRects(), std::vector<QMRect>{QMRect(3, 4, 10, 20)});

    QMRegion united;
    united.Union(added);
    EXPECT_EQ(united.GetRects(), added.GetRects());
    // Once empty but with area, adding works like a union.
    subtracted.AddRect({1, 1, 2, 2});
    EXPECT_EQ(subtracted.GetRects(), std::vector<QMRect>{QMRect(1, 1, 2, 2)});
}

TEST(QMRegion, CopiesAreIndependent) {
    QMRegion original(QMRect(0, 0, 10, 10));
    QMRegion copy(original);
    copy.AddRect({20, 0, 10, 10});
    copy.Offset(5, 5);
    EXPECT_EQ(original.GetRects(), std::vector<QMRect>{QMRect(0, 0, 10, 10)});
    QMRegion assigned;
    assigned = original;
    assigned.SubtractRect({0, 0, 5, 5});
    EXPECT_EQ(Area(original), 100);
    // 100 minus the 5 by 5 corner.
    EXPECT_EQ(Area(assigned), 75);
}

TEST(QMRegion, UnionSubtractIntersect) {
    QMRegion r(QMRect(0, 0, 10, 10));
    r.AddRect({5, 5, 10, 10});
    ExpectDisjoint(r);
    // 100 + 100, less the 5 by 5 overlap counted twice.
    EXPECT_EQ(Area(r), 175);
    EXPECT_EQ(r.GetBounds(), QMRect(0, 0, 15, 15));

    r.SubtractRect({2, 2, 2, 2});  // a hole
    ExpectDisjoint(r);
    EXPECT_EQ(Area(r), 171);
    EXPECT_EQ(r.GetBounds(), QMRect(0, 0, 15, 15));

    r.IntersectRect({0, 0, 10, 10});
    // The 10 by 10 square less the hole of 4, which lies wholly inside it.
    EXPECT_EQ(Area(r), 96);

    QMRegion other(QMRect(8, 0, 10, 10));
    r.Intersect(other);
    // Just columns 8 and 9 are shared, and subtracting the same region then leaves nothing.
    EXPECT_EQ(r.GetBounds(), QMRect(8, 0, 2, 10));
    r.Subtract(other);
    EXPECT_TRUE(r.IsEmpty());
    EXPECT_EQ(r.GetBounds(), QMRect());
}

TEST(QMRegion, AdjacentRectanglesJoin) {
    QMRegion r(QMRect(0, 0, 10, 10));
    r.AddRect({0, 10, 10, 10});
    // The first two squares form a 10 by 20 column, and this one of equal height completes the 20
    // by 20 square.
    r.AddRect({10, 0, 10, 20});
    EXPECT_EQ(r.GetRects(), std::vector<QMRect>{QMRect(0, 0, 20, 20)});
}

TEST(QMRegion, InflateWidensAndNarrows) {
    QMRegion r(QMRect(10, 10, 20, 20));
    r.Inflate(2, 3);
    // Both steps move the starting area, so the corners stay out: a cross.
    EXPECT_EQ(r.GetBounds(), QMRect(8, 7, 24, 26));
    // A band 24 wide and 20 high, plus strips 20 wide and 3 high above and below: 600, against 624
    // for the full bounds.
    EXPECT_EQ(Area(r), 24 * 20 + 20 * 6);
    ExpectDisjoint(r);
    r.Inflate(-2, -3);
    EXPECT_EQ(r.GetRects(), std::vector<QMRect>{QMRect(10, 10, 20, 20)});
    // 20 wide less 11 on both sides would be -2, which must give an empty region.
    r.Inflate(-11, 0);  // narrower than nothing
    EXPECT_TRUE(r.IsEmpty());
}

TEST(QMRegion, FarOffsetsDoNotWrap) {
    QMRegion r(QMRect(0, 0, 10, 10));
    // Negating INT32_MIN does not fit in 32 bits, so the sum has to be done wider.
    r.Inflate(INT32_MIN, 0);
    EXPECT_TRUE(r.IsEmpty());
    QMRegion far(QMRect(INT32_MAX - 10, 0, 10, 10));
    far.Offset(100, 0);
    const QMRect b = far.GetBounds();
    // The left edge would be INT32_MAX + 90 and is held at the limit; the width may shrink to 0
    // but not below.
    EXPECT_EQ(b.x, INT32_MAX);
    EXPECT_GE(b.width, 0);
}
