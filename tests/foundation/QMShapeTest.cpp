/*
 * Pins the geometry of a shape kept as an ordered list of rectangles, given as left, top, width
 * and height, together with the bounds around them. Most tests add rectangles one below the other
 * and then compare both the list and the bounds after one operation. Tests that need real gaps
 * turn fStacking off before the first AddRect, because a new shape stacks. The last test covers
 * the rectangle helpers on their own.
 */
#include "QMShape.h"

#include <gtest/gtest.h>

#include "QMRectFunctions.h"
#include "QMRegion.h"

TEST(QMShape, NewShapeHasEmptyBoundsAndTakesFirstRect) {
    QMShape shape;
    EXPECT_EQ(shape.GetBounds(), QMRect(0, 0, 0, 0));
    EXPECT_TRUE(shape.fStacking);
    shape.AddRect({10, 20, 100, 50});
    EXPECT_EQ(shape.GetBounds(), QMRect(10, 20, 100, 50));
}

TEST(QMShape, StackingClosesGapsOnlyWhenSet) {
    QMShape stacked;
    stacked.AddRect({0, 0, 100, 10});
    stacked.AddRect({0, 30, 100, 10});
    // Adding the rectangle at y 30 stretches the one before it from height 10 to 30, so that it
    // reaches the new top edge.
    EXPECT_EQ(stacked.GetRects(), (std::vector<QMRect>{{0, 0, 100, 30}, {0, 30, 100, 10}}));
    EXPECT_EQ(stacked.GetBounds(), QMRect(0, 0, 100, 40));

    QMShape loose;
    loose.fStacking = false;
    loose.AddRect({0, 0, 100, 10});
    loose.AddRect({0, 30, 100, 10});
    EXPECT_EQ(loose.GetRects(), (std::vector<QMRect>{{0, 0, 100, 10}, {0, 30, 100, 10}}));
    EXPECT_EQ(loose.GetBounds(), QMRect(0, 0, 100, 40));
    EXPECT_FALSE(loose.ContainsPoint(50, 20));  // the gap stays a gap
    EXPECT_TRUE(stacked.ContainsPoint(50, 20));
}

TEST(QMShape, EmptyRectWidensBoundsOnceTheyHaveSize) {
    QMShape shape;
    shape.fStacking = false;
    shape.AddRect({5, 5, 0, 0});  // no size: the bounds start over with the next one
    shape.AddRect({10, 10, 10, 10});
    EXPECT_EQ(shape.GetBounds(), QMRect(10, 10, 10, 10));
    shape.AddRect({50, 50, 0, 0});
    // The empty rectangle still counts as the point 50, 50: the right and bottom edges move from
    // 20 to 50, which makes both sides 40.
    EXPECT_EQ(shape.GetBounds(), QMRect(10, 10, 40, 40));
}

TEST(QMShape, ClearKeepsStackingFlagAndAddShapeCopiesInOrder) {
    QMShape a;
    a.fStacking = false;
    a.AddRect({0, 0, 10, 10});
    a.AddRect({0, 20, 10, 10});
    QMShape b;
    b.fStacking = false;
    b.AddShape(a);
    b.AddShape(b);  // adding a shape to itself doubles it once
    // Source and target are the same list here, so the copy has to stop at the 2 rectangles
    // present at the start.
    EXPECT_EQ(b.GetRects().size(), 4u);
    EXPECT_FALSE(a == b);
    a.Clear();
    EXPECT_TRUE(a.GetRects().empty());
    EXPECT_EQ(a.GetBounds(), QMRect());
    EXPECT_FALSE(a.fStacking);
}

TEST(QMShape, SetHeightGrowsLastOrCutsAndDrops) {
    QMShape shape;
    shape.fStacking = false;
    shape.AddRect({0, 0, 100, 10});
    shape.AddRect({0, 20, 100, 10});
    shape.AddRect({0, 40, 100, 10});

    QMShape grown = shape;
    grown.SetHeight(80);
    // When growing, the last rectangle takes the passed value as its own height, so the bounds end
    // at 40 + 80 = 120. When cutting, the value is measured from the top of the shape.
    EXPECT_EQ(grown.GetRects().back(), QMRect(0, 40, 100, 80));
    EXPECT_EQ(grown.GetBounds(), QMRect(0, 0, 100, 120));

    QMShape cut = shape;
    cut.SetHeight(25);  // cuts the second rectangle at y 25, drops the third
    EXPECT_EQ(cut.GetRects(), (std::vector<QMRect>{{0, 0, 100, 10}, {0, 20, 100, 5}}));
    EXPECT_EQ(cut.GetBounds(), QMRect(0, 0, 100, 25));

    QMShape none;
    none.SetHeight(10);
    EXPECT_TRUE(none.GetRects().empty());
}

TEST(QMShape, OutsetMovesOnlyOutlineEdges) {
    QMShape shape;
    shape.fStacking = false;
    shape.AddRect({0, 0, 100, 10});
    shape.AddRect({10, 20, 50, 10});
    shape.Outset(2, 3);
    // First: top, left and right edges lie on the bounds. Second: its bottom.
    EXPECT_EQ(shape.GetRects(), (std::vector<QMRect>{{-2, -3, 104, 13}, {10, 20, 50, 13}}));
    EXPECT_EQ(shape.GetBounds(), QMRect(-2, -3, 104, 36));
}

TEST(QMShape, OffsetIntersectsAndContains) {
    QMShape shape;
    shape.AddRect({0, 0, 10, 10});
    shape.Offset(5, 5);
    EXPECT_EQ(shape.GetBounds(), QMRect(5, 5, 10, 10));
    EXPECT_TRUE(shape.ContainsPoint(5, 5));
    EXPECT_FALSE(shape.ContainsPoint(15, 5));  // right edge is outside
    // The shape covers 5 up to but not including 15, so a rectangle at 14 shares one unit with it
    // and one at 15 only touches it.
    EXPECT_TRUE(shape.Intersects({14, 14, 5, 5}));
    EXPECT_FALSE(shape.Intersects({15, 5, 5, 5}));
    EXPECT_FALSE(shape.Intersects({6, 6, 0, 5}));
}

TEST(QMShape, CreateRegion) {
    QMShape empty;
    // An empty shape still gives a region object, one without area.
    auto none = empty.CreateRegion();
    EXPECT_FALSE(none->HasArea());

    QMShape one;
    one.AddRect({10, 20, 100, 50});
    EXPECT_EQ(one.CreateRegion()->GetBounds(), QMRect(10, 20, 100, 50));

    QMShape two;
    two.fStacking = false;
    two.AddRect({0, 0, 10, 10});
    two.AddRect({0, 20, 10, 10});
    EXPECT_EQ(two.CreateRegion()->GetRects(), two.GetRects());
}

TEST(QMRectFunctions, UnionAndTester) {
    QMRect r;
    // The default rectangle is empty and must not pull the result to its origin at 0, 0.
    QMUnionRect(r, {1, 2, 3, 4});
    EXPECT_EQ(r, QMRect(1, 2, 3, 4));
    QMUnionRect(r, {10, 0, 1, 1});
    // Edges: left 1, top 0, right 10 + 1 = 11, bottom 2 + 4 = 6.
    EXPECT_EQ(r, QMRect(1, 0, 10, 6));

    const QMRectTester inside({0, 0, 10, 10}, QMRectTester::Mode::kContains);
    EXPECT_TRUE(inside.Test({0, 0, 10, 10}));  // edges may touch
    // The right edge at 15 passes 10, so this is not contained, though the same rectangle overlaps
    // below.
    EXPECT_FALSE(inside.Test({5, 5, 10, 1}));
    const QMRectTester overlaps({0, 0, 10, 10}, QMRectTester::Mode::kOverlaps);
    EXPECT_TRUE(overlaps.Test({5, 5, 10, 1}));
    EXPECT_FALSE(overlaps.Test({10, 0, 5, 5}));
}
