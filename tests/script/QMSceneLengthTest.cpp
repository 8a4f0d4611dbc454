#include "QMSceneLength.h"

#include <gtest/gtest.h>

#include "QMRangeSpec.h"
#include "QMTextPosition.h"
#include "QMTxEngine.h"
#include "QMTxText.h"
#include "TxTestGraphics.h"

namespace {

struct LengthCase {
    int32_t height;
    const char* text;
    double pages;
};

// On a 648-point page an eighth is 81 points; any part of one counts whole.
constexpr LengthCase kLengths[] = {
    {0, "0", 0.0},         {1, "1/8", 0.125},       {81, "1/8", 0.125},   {82, "2/8", 0.25},
    {567, "7/8", 0.875},   {568, "1", 1.0},         {648, "1", 1.0},      {649, "1 1/8", 1.125},
    {729, "1 1/8", 1.125}, {1296, "2", 2.0},        {1377, "2 1/8", 2.125}, {1944 + 5 * 81, "3 5/8", 3.625},
};

}  // namespace

TEST(QMSceneLength, HeightsOnA648PointPageAndBack) {
    for (const LengthCase& c : kLengths) {
        SCOPED_TRACE(c.height);
        EXPECT_EQ(FormatSceneLength(c.height, 648), c.text);
        EXPECT_DOUBLE_EQ(ParseSceneLength(c.text), c.pages);
    }
}

TEST(QMSceneLength, PageUnderEightPointsHighIsZeroNotADivisionByZero) {
    for (const int32_t page : {0, 1, 7, -648}) EXPECT_EQ(FormatSceneLength(500, page), "0") << page;
    EXPECT_EQ(FormatSceneLength(8, 8), "1");
}

TEST(QMSceneLength, TextThatIsNoLengthReadsZero) {
    EXPECT_DOUBLE_EQ(ParseSceneLength(""), 0.0);
    EXPECT_DOUBLE_EQ(ParseSceneLength("abc"), 0.0);
    EXPECT_DOUBLE_EQ(ParseSceneLength("x/8"), 0.0);
}

TEST(QMSceneLength, RangeHeightAddsTheLinesThatHoldIt) {
    TxTestPlatformScope platform;
    QMTxEngineScope engine;
    QMTxText text(nullptr, nullptr);
    text.InsertText("He waits.\rANNA\rGo.", QMRangeSpec(0, 0), QMKeepFormat::kNo, QMRedraw::kNo);
    text.GetPageCount(QMLayout::kUpdate);
    const int32_t line = text.GetLineRect(QMCoords::kDocument, QMScaled::kNo, QMTextPosition(0)).height;
    ASSERT_GT(line, 0);
    EXPECT_EQ(MeasureRangeHeight({0, 10}, text), line);
    EXPECT_EQ(MeasureRangeHeight({0, 15}, text), 2 * line);
    EXPECT_EQ(MeasureRangeHeight({3, 18}, text), 3 * line);
    EXPECT_EQ(MeasureRangeHeight({5, 5}, text), 0);
    EXPECT_EQ(MeasureRangeHeight({9, 2}, text), 0);
    EXPECT_EQ(SceneLengthText({0, 18}, text, 24 * line), "1/8");
    EXPECT_FLOAT_EQ(SceneLengthInPages({0, 18}, text, 6 * line), 0.5f);
    EXPECT_FLOAT_EQ(SceneLengthInPages({0, 18}, text, 0), 0.0f);
}
