/*
 * Checks the integer geometry: rectangle tests and set operations, scaling about an origin, and
 * 16.16 fixed-point arithmetic. Points are written vertical first and rectangles as top, left,
 * bottom, right, while a scaling's origin and the offset and inset amounts are horizontal first.
 * Dividing by zero is reported as a failure code, which can be caught only once a memory manager
 * has been set up.
 */
#include "TxGeometry.h"

#include <gtest/gtest.h>

#include "TxMemory.h"

namespace {

TEST(TxGeometryTest, RectanglePredicates) {
    TxRect r{10, 20, 30, 40};
    EXPECT_TRUE(TxPointInRect({10, 20}, r));    // top-left edge inside
    EXPECT_FALSE(TxPointInRect({30, 25}, r));   // bottom edge outside
    EXPECT_FALSE(TxPointInRect({15, 40}, r));   // right edge outside
    EXPECT_TRUE(TxIsRectEmpty({5, 0, 5, 9}));
    EXPECT_FALSE(TxIsRectNull({5, 0, 5, 9}));
    EXPECT_TRUE(TxIsRectNull({5, 9, 5, 9}));
    EXPECT_TRUE(TxRectContainsRect(r, r));
    EXPECT_FALSE(TxRectContainsRect(r, {9, 20, 30, 40}));
    // Each axis gives the distance to its nearer edge, even where the point lies between the two:
    // 12 is 2 from the top at 10, and 45 is 5 from the right at 40.
    EXPECT_EQ(TxPointToRectDistance({12, 45}, r), (TxPoint{2, 5}));
}

TEST(TxGeometryTest, IntersectionAndUnion) {
    // `a` and `touching` share only the edge at horizontal 10. The plain intersection rejects
    // that, while the touching variant accepts it and returns a rectangle of no width.
    TxRect a{0, 0, 10, 10}, b{5, 5, 20, 20}, touching{0, 10, 10, 20}, null{3, 3, 3, 3}, out;
    EXPECT_TRUE(TxSectRect(&a, &b, &out));
    EXPECT_EQ(out, (TxRect{5, 5, 10, 10}));
    EXPECT_TRUE(TxSectRect(&a, &null, &out));  // null stands for everything
    EXPECT_EQ(out, a);
    EXPECT_FALSE(TxSectRect(&a, &touching, &out));
    EXPECT_TRUE(TxSectRectTouching(&a, &touching, &out));
    EXPECT_EQ(out, (TxRect{0, 10, 10, 10}));

    TxUnionRect(null, b, &out);
    EXPECT_EQ(out, b);
    TxUnionRect(a, TxRect{4, 4, 4, 9}, &out);  // empty second: the first
    EXPECT_EQ(out, a);
    TxUnionRect(a, b, &out);
    EXPECT_EQ(out, (TxRect{0, 0, 20, 20}));
    TxUnionRectNullOnly(a, TxRect{30, 0, 30, 5}, &out);  // empty, not null: taken in
    EXPECT_EQ(out, (TxRect{0, 0, 30, 10}));
}

TEST(TxGeometryTest, OffsetInsetClampWords) {
    TxRect r{0, 0, 10, 10};
    // The rectangle is moved in place as well as returned, and the inset below starts from the
    // moved one: -2, 5, 8, 15 drawn in by 1 across and 2 down gives 0, 6, 6, 14.
    EXPECT_EQ(TxOffsetRect(r, 5, -2), (TxRect{-2, 5, 8, 15}));
    TxInsetRect(r, 1, 2);
    EXPECT_EQ(r, (TxRect{0, 6, 6, 14}));
    struct { int32_t in, out; } clamps[] = {{20000, 16380}, {-20000, -16380}, {16380, 16380}, {-5, -5}};
    for (auto c : clamps) EXPECT_EQ(TxClampCoordinate(c.in), c.out) << c.in;
    const char a[] = "abcX", b[] = "abcY";
    EXPECT_TRUE(TxEqualWords(a, b, 3));   // the odd last byte is not compared
    EXPECT_FALSE(TxEqualWords(a, b, 4));
    // The third byte is not zero, yet the answer is true, because only the complete two-byte word
    // is looked at.
    const char zeros[3] = {0, 0, 7};
    EXPECT_TRUE(TxAllZeroWords(zeros, 3));
}

// `offset` is what the call returns: the scaled distance from the origin. `expected` is the origin
// plus that distance, with the origin's sign following the value's. For 30 about 10 at 2/1 the
// distance 20 becomes 40 and the value 50; for -30 the origin counts as -10, giving -40 and -50. A
// scale of 0 leaves the value alone and returns 0, not the distance.
struct ScaleCase {
    TxScale scale;
    int32_t origin;
    int32_t value;
    int32_t expected;
    int32_t offset;
};

class TxScaleValueTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(TxScaleValueTest, Scales) {
    ScaleCase c = GetParam();
    int32_t value = c.value;
    EXPECT_EQ(TxScaleValue(c.scale, c.origin, &value), c.offset);
    EXPECT_EQ(value, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TxScaleValueTest,
    ::testing::Values(ScaleCase{0, 10, 30, 30, 0},                              // no scaling
                      ScaleCase{TxMakeScale(2, 1), 10, 30, 50, 40},             // 2/1 about 10
                      ScaleCase{-TxMakeScale(2, 1), 10, 50, 30, 20},            // the inverse
                      ScaleCase{TxMakeScale(1, 3), 0, 10, 3, 3},                // 3.33 rounds to 3
                      ScaleCase{TxMakeScale(2, 3), 0, 10, 7, 7},                // 6.67 rounds to 7
                      ScaleCase{TxMakeScale(2, 1), 10, -30, -50, -40},          // negative: origin flips
                      ScaleCase{TxMakeScale(3, 3), 5, 17, 17, 12},              // equal halves
                      ScaleCase{TxMakeScale(100, 100), 40, -30, -30, 10},       // negative: origin flips
                      ScaleCase{-TxMakeScale(100, 100), 40, 2000000000, 2000000000, 1999999960}));

TEST(TxGeometryTest, FixedPointArithmetic) {
    // 0x10000 stands for one, so 0x18000 is 1.5 and 0x8000 a half. Halves round away from zero:
    // 1.5 becomes 2 and -1.5 becomes -2.
    struct { int32_t n, f, mul; } muls[] = {{10, 0x18000, 15}, {3, 0x8000, 2}, {-3, 0x8000, -2}, {100000, 0x10000, 100000}};
    for (auto m : muls) EXPECT_EQ(TxMulFixed(m.n, m.f), m.mul) << m.n << " x " << m.f;
    EXPECT_EQ(TxDivFixed(15, 0x18000), 10);
    // A product beyond 32 bits on the way does not overflow.
    EXPECT_EQ(TxMulDiv(2000000000, 3, 4), 1500000000);
    TxRatio r = TxFixedRatio(1, 3);
    // 1/3 in 16.16 is 65536 / 3, which is 21845 with 1 left over.
    EXPECT_EQ(r.value, 21845);
    EXPECT_EQ(r.remainder, 1);
    // The divisor is taken as 16 bits: 0x10002 divides by 2.
    EXPECT_EQ(TxFixedRatio(1, 0x10002).value, 0x8000);
}

TEST(TxGeometryTest, ZeroDenominatorIsAFailureCodeNotADivision) {
    TxMemoryGlobals manager;
    TxInitMemory(&manager, 0);
    // 0x10000 is not zero itself, but its low 16 bits are, and only those divide.
    EXPECT_EQ(TxCatchFailure(&manager, [] { TxFixedRatio(5, 0x10000); }), kTxErrDivisionByZero);
    EXPECT_EQ(TxCatchFailure(&manager, [] { TxDivFixed(5, 0); }), kTxErrDivisionByZero);
    EXPECT_EQ(TxCatchFailure(&manager, [] {
                  int32_t v = 10;
                  TxScaleValue(TxMakeScale(2, 0), 0, &v);
              }),
              kTxErrDivisionByZero);
    TxDisposeMemory(&manager);
}

TEST(TxGeometryTest, ScalePointsAndRects) {
    TxScaling scaling{10, 20, TxMakeScale(2, 1)};  // origin x 10, y 20
    TxPoint p{30, 15};
    TxScalePoint(scaling, nullptr, &p);
    // Vertical 30 lies 10 beyond the origin's 20 and goes to 40; horizontal 15 lies 5 beyond 10
    // and goes to 20.
    EXPECT_EQ(p, (TxPoint{40, 20}));
    TxPoint offset{100, 100};
    TxPoint q{130, 115};
    TxScalePoint(scaling, &offset, &q);
    // The offset is taken off before scaling and put back afterwards, so this is the previous
    // result moved by 100 each way.
    EXPECT_EQ(q, (TxPoint{140, 120}));
    TxRect r{20, 10, 30, 20};
    TxScaleRect(scaling, nullptr, &r);
    EXPECT_EQ(r, (TxRect{20, 10, 40, 30}));
    TxRect copy;
    TxScaleRectCopy(&scaling, {20, 10, 30, 20}, &copy, &offset);
    // Here the offset is added before scaling and stays in: top 20 becomes 120, which is 100 from
    // the origin's 20 and scales to 220.
    EXPECT_EQ(copy, (TxRect{220, 210, 240, 230}));
    EXPECT_TRUE(TxIsIdentityScale(TxMakeScale(4, 4)));
    EXPECT_FALSE(TxIsIdentityScale(TxMakeScale(4, 3)));
}

}  // namespace
