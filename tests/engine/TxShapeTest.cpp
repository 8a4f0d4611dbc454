/*
 * Checks the area arithmetic of shapes, which are kept as lists of rectangles: adding,
 * intersecting, subtracting, insetting, hit testing and fitting a box. Expected lists are compared
 * whole, so they fix the order and the way an area is cut up as well as the area itself. A shared
 * check of the rules a shape must keep runs after unions and differences, and random unions are
 * also compared with their input point by point.
 */
#include "TxShape.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "TxEngineFixture.h"
#include "TxGeometry.h"

namespace {

using Rects = std::vector<TxRect>;

class TxShapeTest : public ::testing::Test {
protected:
    TxBlockRef Shape(const Rects& rects) {
        TxBlockRef shape = TxNewShape(&fEngine.globals, nullptr);
        for (const TxRect& r : rects) TxAddRectToShape(shape, r);
        return shape;
    }
    TxEngineFixture fEngine;
};

// Whether a point lies in any rectangle.
bool Covered(const Rects& rects, TxPoint p) {
    for (const TxRect& r : rects)
        if (TxPointInRect(p, r)) return true;
    return false;
}

// The shape's invariants: no overlaps, bounds equal the union, sorted by top.
void ExpectWellFormed(TxBlockRef shape) {
    Rects rects = TxGetShapeRects(shape);
    TxRect bounds{};
    for (size_t i = 0; i < rects.size(); ++i) {
        if (i > 0) {
            EXPECT_LE(rects[i - 1].top, rects[i].top) << "sorted by top";
        }
        for (size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(TxSectRect(&rects[i], &rects[j], nullptr)) << "rectangles " << i << " and " << j << " overlap";
        // The bounds start out empty, which relies on TxUnionRect leaving an empty rectangle out.
        // Counted as real, it would stretch the bounds of a shape at 20, 20 back to the origin.
        TxUnionRect(bounds, rects[i], &bounds);
    }
    EXPECT_EQ(TxGetShapeBounds(shape), bounds);
}

TEST_F(TxShapeTest, OneRectangleIsTwoElementsAndEmptyIsTwoZeros) {
    TxRect r{0, 0, 10, 20};
    TxBlockRef shape = TxNewShape(&fEngine.globals, &r);
    // The bounds take an element besides the rectangle's own. An empty shape keeps both, zeroed,
    // so its list holds one empty rectangle and is not an empty list.
    EXPECT_EQ(TxGetBlockCount(shape), 2);
    EXPECT_EQ(TxGetShapeBounds(shape), r);
    EXPECT_EQ(TxGetShapeRects(shape), Rects{r});
    TxSetShapeToRect(shape, nullptr);
    EXPECT_EQ(TxGetBlockCount(shape), 2);
    EXPECT_TRUE(TxIsShapeEmpty(shape));
    EXPECT_EQ(TxGetShapeRects(shape), Rects{TxRect{}});
}

struct SetCase {
    const char* name;
    Rects a;
    Rects b;
    Rects expected;
};

// Union of a and b.
class TxShapeUnionTest : public TxShapeTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(TxShapeUnionTest, Union) {
    const SetCase& c = GetParam();
    Rects all = c.a;
    all.insert(all.end(), c.b.begin(), c.b.end());
    TxBlockRef shape = Shape(all);
    EXPECT_EQ(TxGetShapeRects(shape), c.expected);
    ExpectWellFormed(shape);
}

// In overlap_two the new rectangle, 5-15 down and 5-25 across, meets two that stay as they are.
// From 5 to 10 down only the gap 10-20 is left of it, and from 10 to 15 its full width, which
// gives the last two rectangles.
INSTANTIATE_TEST_SUITE_P(
    Cases, TxShapeUnionTest,
    ::testing::Values(
        SetCase{"disjoint", {{0, 0, 10, 10}}, {{20, 0, 30, 10}}, {{0, 0, 10, 10}, {20, 0, 30, 10}}},
        SetCase{"stacked_equal_width_merge", {{0, 0, 10, 10}}, {{10, 0, 20, 10}}, {{0, 0, 20, 10}}},
        SetCase{"side_by_side_merge", {{0, 0, 10, 10}}, {{0, 10, 10, 30}}, {{0, 0, 10, 30}}},
        SetCase{"contained_adds_nothing", {{0, 0, 10, 10}}, {{2, 2, 5, 5}}, {{0, 0, 10, 10}}},
        SetCase{"overlap_two",
                {{0, 0, 10, 10}, {0, 20, 10, 30}},
                {{5, 5, 15, 25}},
                {{0, 0, 10, 10}, {0, 20, 10, 30}, {5, 10, 10, 20}, {10, 5, 15, 25}}},
        SetCase{"empty_ignored", {{0, 0, 10, 10}}, {{3, 3, 3, 9}}, {{0, 0, 10, 10}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Differences are cut into horizontal bands. For the hole that means a full-width band above
// (0-4), the pieces left and right of it (4-6) and a full-width band below (6-10).
TEST_F(TxShapeTest, IntersectionDifferenceAndInset) {
    struct Case {
        const char* name;
        Rects a, b, sect, diff;  // diff = b without a
    } cases[] = {
        {"overlap", {{0, 0, 10, 10}}, {{5, 5, 15, 15}}, {{5, 5, 10, 10}}, {{5, 10, 10, 15}, {10, 5, 15, 15}}},
        {"disjoint", {{0, 0, 10, 10}}, {{20, 20, 30, 30}}, {TxRect{}}, {{20, 20, 30, 30}}},
        {"hole", {{4, 4, 6, 6}}, {{0, 0, 10, 10}}, {{4, 4, 6, 6}},
         {{0, 0, 4, 10}, {4, 0, 6, 4}, {4, 6, 6, 10}, {6, 0, 10, 10}}},
        {"covers", {{0, 0, 10, 10}}, {{2, 2, 8, 8}}, {{2, 2, 8, 8}}, {TxRect{}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TxBlockRef a = Shape(c.a), b = Shape(c.b), out = TxNewShape(&fEngine.globals, nullptr);
        // An empty result is listed as one zero rectangle, so the first entry exists in every row
        // and tells whether the shapes should meet.
        EXPECT_EQ(TxSectShapes(a, b, out), !TxIsRectEmpty(c.sect[0]));
        EXPECT_EQ(TxSectShapes(a, b, 0), !TxIsRectEmpty(c.sect[0]));
        EXPECT_EQ(TxGetShapeRects(out), c.sect);
        TxDiffShapes(a, b, out);
        EXPECT_EQ(TxGetShapeRects(out), c.diff);
        ExpectWellFormed(out);
    }

    // Inset moves outer edges only: the shared edge of two side-by-side
    // rectangles of different heights stays where it is.
    TxBlockRef shape = Shape({{0, 0, 10, 10}, {0, 10, 20, 20}});
    // The first amount is horizontal, the second vertical. The left rectangle gives up 2 at top
    // and bottom and 1 on its left, but keeps its right edge at 10.
    TxInsetShape(shape, 1, 2);
    EXPECT_EQ(TxGetShapeRects(shape), (Rects{{2, 1, 8, 10}, {2, 10, 18, 19}}));
    // Inset past its size, a rectangle disappears.
    TxBlockRef thin = Shape({{0, 0, 2, 10}});
    TxInsetShape(thin, 0, 1);
    EXPECT_TRUE(TxIsShapeEmpty(thin));
}

TEST_F(TxShapeTest, RandomUnionsStayWellFormedAndCoverExactlyTheirInput) {
    std::mt19937 random(20261214);
    std::uniform_int_distribution<int32_t> coord(0, 40);
    for (int round = 0; round < 60; ++round) {
        Rects input;
        TxBlockRef shape = TxNewShape(&fEngine.globals, nullptr);
        for (int i = 0; i < 8; ++i) {
            int32_t t = coord(random), l = coord(random);
            // The division gives 0 to 10, so sides are 1 to 11 and no rectangle is empty. The
            // farthest edge is 40 + 11 = 51, which the grid below reaches.
            TxRect r{t, l, t + 1 + coord(random) / 4, l + 1 + coord(random) / 4};
            input.push_back(r);
            TxAddRectToShape(shape, r);
            ExpectWellFormed(shape);
        }
        Rects result = TxGetShapeRects(shape);
        for (int32_t v = 0; v < 52; ++v)
            for (int32_t h = 0; h < 52; ++h)
                ASSERT_EQ(Covered(result, {v, h}), Covered(input, {v, h})) << "round " << round << " at " << v << "," << h;
        // A failure in ExpectWellFormed does not stop the test by itself, so this ends it after
        // the first bad round.
        if (::testing::Test::HasFailure()) return;
    }
}

TEST_F(TxShapeTest, PointTestsAndFlags) {
    TxBlockRef shape = Shape({{0, 0, 10, 10}, {10, 0, 20, 5}});
    EXPECT_EQ(TxShapeContainsPoint(shape, {15, 2}, nullptr, nullptr, nullptr), 2);
    EXPECT_EQ(TxShapeContainsPoint(shape, {20, 2}, nullptr, nullptr, nullptr), 0);  // bottom edge outside
    TxPoint origin{5, 0};
    // The origin is taken off the point first: 20 - 5 = 15, inside the second rectangle.
    EXPECT_EQ(TxShapeContainsPoint(shape, {20, 2}, &origin, nullptr, nullptr), 2);
    EXPECT_EQ(TxShapeContainsPoint(0, {1, 1}, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(TxGetShapeFlags(shape), kTxShapeSeveral | kTxShapeWidthsDiffer | kTxShapeStacked);
    TxRect hit;
    EXPECT_EQ(TxFindRectInShape(shape, {12, 1, 13, 2}, nullptr, &hit), 2);
    EXPECT_EQ(hit, (TxRect{12, 1, 13, 2}));
    EXPECT_EQ(TxShapeTouchIndex(shape, {12, 5, 13, 8}, &hit), 2);  // touches the right edge only
    EXPECT_EQ(TxShapeRectIndexAt(shape, {12, 5, 13, 8}, &hit), 0);
}

TEST_F(TxShapeTest, FlowAreaSpansStackedRectanglesAtTheirCommonWidth) {
    TxRect rects[] = {{0, 0, 10, 100}, {10, 20, 30, 90}};
    TxBlockRef area = TxNewShape(&fEngine.globals, nullptr);
    TxSetShapeRects(area, {rects[0], rects[1]});
    TxRect box{5, 0, 18, 0};
    int32_t index = 1;
    // The box runs from 5 to 18 down and so crosses into the second rectangle. Both are open only
    // between 20 and 90, a width of 70 that holds the 50 asked for, and the index moves on to the
    // last rectangle spanned.
    EXPECT_TRUE(TxFitInFlowArea(area, &box, 50, &index, {}));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(box.left, 20);
    EXPECT_EQ(box.right, 90);
    // The call above wrote to both box and index, so they are set again.
    box = {5, 0, 18, 0};
    index = 1;
    EXPECT_FALSE(TxFitInFlowArea(area, &box, 80, &index, {}));  // the common width is 70
}

}  // namespace
