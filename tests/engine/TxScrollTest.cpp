#include "TxScroll.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TxBlockLayoutFixture.h"
#include "TxDocument.h"
#include "TxDrawLines.h"

namespace {

std::vector<std::pair<int32_t, int32_t>> gWaits;
// Progress over the document's blocks (the layout of one long block
// reports its own steps too).
void RecordWait(TxDocRef document, int32_t, int32_t current, int32_t total) {
    if (total == TxGetTextBlockCount(document)) gWaits.emplace_back(current, total);
}

// A page area 60 units wide (10 characters a line) under a visible area
// 200 units high.
class TxScrollTest : public TxBlockLayoutTest {
protected:
    void SetUp() override {
        const TxRect page{0, 0, 100, 60};
        const TxRect visible{0, 0, kVisibleHeight, 60};
        TxSetAreaRects(fDoc, &page, &visible);
    }
    // `lines` full lines of text, in blocks of at most 4000 characters.
    void SetLines(int32_t lines) {
        std::vector<std::string> blocks(1);
        for (int32_t i = 0; i < lines; ++i) {
            if (blocks.back().size() >= 4000) blocks.emplace_back();
            blocks.back() += "aaaa bbbb ";
        }
        SetBlocks(blocks);
    }
    int32_t LineHeight() {
        LayOutAll();
        const TxLineRecord first = Records(0)[0];
        return first.rect.bottom - first.rect.top;
    }
    TxPoint Position() { return TxGetScrollPosition(fDoc); }

    static constexpr int32_t kVisibleHeight = 200;
};

TEST_F(TxScrollTest, ScrollingStopsAtTheStartAndAtTheMaximum) {
    SetLines(40);
    LayOutAll();
    const int32_t max = TxGetMaxScroll(fDoc).v;
    EXPECT_EQ(max, 40 * LineHeight() - kVisibleHeight);
    TxScrollBy(fDoc, 0, -50, 0);
    EXPECT_EQ(Position().v, 50);
    TxScrollBy(fDoc, 0, 80, 0);
    int32_t dh = -1, dv = 0;
    TxGetLastScrollDistance(fDoc, &dh, &dv);
    EXPECT_EQ(Position().v, 0);
    EXPECT_EQ(dv, 50) << "the distance applied, not the one asked for";
    EXPECT_EQ(dh, 0);
    TxScrollBy(fDoc, 0, -100000, 0);
    EXPECT_EQ(Position().v, max);
    TxScrollBy(fDoc, -10, 0, 0);
    EXPECT_EQ(Position().h, 0) << "the text is no wider than the visible area";
}

TEST_F(TxScrollTest, AQuantumRoundsEveryMoveUpUnlessItReachesTheMaximum) {
    SetLines(40);
    LayOutAll();
    TxSetScrollQuantum(fDoc, 0, 4);
    int32_t h = 0, v = 0;
    TxGetScrollQuantum(fDoc, &h, &v);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(v, 4);
    TxScrollBy(fDoc, 0, -5, 0);
    EXPECT_EQ(Position().v, 8);
    const int32_t max = TxGetMaxScroll(fDoc).v;
    EXPECT_EQ(max % 8, 0) << "the maximum is a multiple of the quantum";
    TxScrollBy(fDoc, 0, -(max - 8 - 3), 0);
    EXPECT_EQ(Position().v, max);
}

TEST_F(TxScrollTest, UnitCodes) {
    SetLines(40);
    LayOutAll();
    const int32_t max = TxGetMaxScroll(fDoc).v;
    const int32_t line = LineHeight();
    // The end of the line that crosses the visible bottom.
    ASSERT_NE(kVisibleHeight % line, 0);
    const int32_t toLineEnd = (kVisibleHeight / line + 1) * line - kVisibleHeight;
    struct Step {
        int32_t code;
        int32_t position;
    };
    const Step steps[] = {
        {-1, toLineEnd},                // a line: the cut line at the bottom comes in whole
        {1, 0},                         // back: the cut line at the top comes in whole
        {-2, kVisibleHeight},           // a page
        {4, max},                       // to the end
        {-4, 0},                        // to the start
        {-2, kVisibleHeight},
        {3, 0},                         // to the start
    };
    for (const Step& s : steps) {
        TxSetScrollValues(fDoc, 0, s.code, 0);
        EXPECT_EQ(Position().v, s.position) << "code " << s.code;
    }
    TxSetScrollUnits(fDoc, 0, 5, 0, 0);
    TxSetScrollValues(fDoc, 0, -1, 0);
    EXPECT_EQ(Position().v, 5) << "a line unit of its own";
}

TEST_F(TxScrollTest, ScrollBarValuesOfALongText) {
    // 2500 lines of 16 units: the text's bottom is 40000.
    SetLines(2500);
    LayOutAll();
    ASSERT_EQ(TxGetTextBlock(fDoc, TxGetTextBlockCount(fDoc) - 1).bounds.bottom, 2500 * LineHeight());
    TxSetScrollUnits(fDoc, 0, 0, 0, kVisibleHeight);  // room to scroll the text's bottom to the top
    const int32_t max = TxGetMaxScroll(fDoc).v;
    EXPECT_EQ(max, 2500 * LineHeight());
    int16_t value = 0, maxValue = 0;
    EXPECT_EQ(TxGetScrollValues(fDoc, nullptr, &value, nullptr, &maxValue), 1);
    EXPECT_EQ(maxValue, max / 4);
    EXPECT_EQ(TxGetScrollValues(fDoc, nullptr, &value, nullptr, &maxValue), 0) << "nothing changed";
    TxScrollBy(fDoc, 0, -1001, 0);
    EXPECT_EQ(TxGetScrollValues(fDoc, nullptr, &value, nullptr, &maxValue), 1);
    EXPECT_EQ(value, 1001 / 4);
    TxScrollToValues(fDoc, 0, maxValue, 0, 0);
    EXPECT_EQ(Position().v, max) << "the maximum value is the exact maximum";
    TxScrollToValues(fDoc, 0, 100, 0, 0);
    EXPECT_EQ(Position().v, 400);
}

TEST_F(TxScrollTest, AScrollBarValueLaysOutOnlyUpToItsTarget) {
    // Seven blocks of 400 lines of 16 units (the last 100 lines); only the
    // first is laid out, as drawing the top of the text leaves it.
    SetLines(2500);
    ASSERT_EQ(TxGetTextBlockCount(fDoc), 7);
    TxUpdateTextBlock(fDoc, 0, nullptr, true);
    gWaits.clear();
    SetHook(kTxHookWait, TxRegisterProc(&RecordWait));
    const int32_t line = 16;
    // 1000 lines down of an estimated 2500: in the third block.
    int16_t maxValue = 0;
    TxGetScrollValues(fDoc, nullptr, nullptr, nullptr, &maxValue);
    const int32_t value = int32_t(int64_t(maxValue) * 1000 * line / (2500 * line - kVisibleHeight));
    TxScrollToValues(fDoc, 0, value, 0, 0);
    EXPECT_NEAR(Position().v, 1000 * line, 8);
    for (int32_t b = 0; b < 7; ++b)
        EXPECT_EQ((TxGetTextBlock(fDoc, b).flags & kTxBlockTextChanged) == 0, b < 3) << "block " << b;
    EXPECT_EQ(gWaits, (std::vector<std::pair<int32_t, int32_t>>{{1, 7}, {2, 7}, {7, 7}}));
    // The value at the maximum lays out everything and lands exactly there.
    TxGetScrollValues(fDoc, nullptr, nullptr, nullptr, &maxValue);
    TxScrollToValues(fDoc, 0, maxValue, 0, 0);
    EXPECT_EQ(Position().v, 2500 * LineHeight() - kVisibleHeight);
}

TEST_F(TxScrollTest, ScrollingToAnOffsetMovesOnlyWhenItIsOutOfView) {
    SetLines(40);
    LayOutAll();
    const int32_t line = LineHeight();
    fPlatform->Log().clear();
    EXPECT_EQ(TxScrollToOffset(fDoc, 25, 0, 0, 0, kTxDrawBest), 0) << "the third line shows";
    EXPECT_EQ(Position().v, 0);
    EXPECT_TRUE(fPlatform->Log().empty()) << "nothing is drawn";
    // The 21st line lies below: it comes up to the visible bottom, less
    // the margin.
    EXPECT_EQ(TxScrollToOffset(fDoc, 205, 0, 4, 0, 0), 1);
    EXPECT_EQ(Position().v, 21 * line - kVisibleHeight + 4);
    EXPECT_EQ(TxScrollToOffset(fDoc, 0, 0, 0, 0, 0), 1);
    EXPECT_EQ(Position().v, 0);
}

TEST_F(TxScrollTest, AScrollMovesThePixelsAndDrawsOnlyTheUncoveredStrip) {
    SetLines(40);
    LayOutAll();
    const int32_t line = LineHeight();
    fPlatform->Log().clear();
    TxScrollBy(fDoc, 0, -2 * line, kTxDrawDirect);
    const std::vector<std::string> moves = fPlatform->LogOf("ScrollPixels");
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_NE(moves[0].find("by 0," + std::to_string(-2 * line)), std::string::npos) << moves[0];
    // Only lines near the uncovered strip at the bottom are drawn (within
    // the drawing's margin of 8 units), not the dozen lines that moved.
    const int32_t stripTop = kVisibleHeight - 2 * line;
    int32_t texts = 0;
    for (const std::string& entry : fPlatform->LogOf("TextOut")) {
        int32_t x = 0, y = 0;
        std::sscanf(entry.substr(entry.find("] ") + 2).c_str(), "TextOut %d,%d", &x, &y);
        EXPECT_GE(y, stripTop - line - 8 - 1) << entry;  // text stands one above its line
        EXPECT_LE(y, kVisibleHeight + 8) << entry;
        ++texts;
    }
    EXPECT_GE(texts, 2);
    EXPECT_LE(texts, 5);
}

}  // namespace
