#include "QMSceneLength.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GeneratedScreenplay.h"
#include "QMRangeSpec.h"
#include "QMTextPosition.h"
#include "QMTxEngine.h"
#include "QMTxText.h"
#include "RealScriptSupport.h"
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

namespace {

// The height as the text's line queries give it, a line at a time: what
// MeasureRangeHeight must answer, reading each block's lines once.
int32_t SceneLengthHeightLineByLine(QMGenericRange<int> range, QMTxText& text) {
    int32_t height = 0;
    for (int32_t i = range.GetStart(); i < range.GetEnd();) {
        height += text.GetLineRect(QMCoords::kDocument, QMScaled::kNo, QMTextPosition(i)).height;
        const int32_t next = text.GetLineRange(i).GetEnd();
        if (next <= i) break;
        i = next;
    }
    return height;
}

}  // namespace

// A generated script of many blocks (headings with space above), not laid out before the first
// measure: every scene, stretches that start or end inside a line or run
// past the text, and the whole text measure as the line queries add them.
TEST(QMSceneLength, RangeHeightOfEverySceneEqualsTheLineQueriesSum) {
    RealScript s;
    Paragraphs paragraphs = GenerateScreenplay(20);
    std::vector<int32_t> headings;
    int32_t offset = 0;
    for (auto& [chars, name] : paragraphs) {
        if (name == std::string("Scene Heading")) headings.push_back(offset);
        if (!s.script->GetElementList().FindByName(name)) name = "Action";
        offset += static_cast<int32_t>(chars.size()) + 1;
    }
    s.Put(paragraphs);
    // Headings stand higher than the other lines, so that a line counted
    // in place of another shows.
    for (const int32_t heading : headings)
        s.Tx().SetParagraphFormat(QMParagraphDesc::QMParagraphDescWithSpaceBefore(24), QMRangeSpec(heading, heading));
    const int32_t length = s.Tx().GetTextLength();
    ASSERT_GT(headings.size(), 10u);
    std::vector<QMGenericRange<int>> ranges;
    for (size_t i = 0; i < headings.size(); ++i)
        ranges.push_back({headings[i], i + 1 < headings.size() ? headings[i + 1] : length});
    for (const QMGenericRange<int> r : std::vector<QMGenericRange<int>>{
             {headings[3] + 5, headings[4] - 3}, {headings[5] + 40, headings[5] + 41}, {0, length},
             {length - 10, length + 50}, {length, length}, {headings[7], headings[7]}})
        ranges.push_back(r);
    for (const QMGenericRange<int>& range : ranges) {
        const int32_t height = MeasureRangeHeight(range, s.Tx());
        EXPECT_EQ(height, SceneLengthHeightLineByLine(range, s.Tx())) << range.GetStart() << "-" << range.GetEnd();
    }
    EXPECT_GT(MeasureRangeHeight({0, length}, s.Tx()), 10 * 648);
}
