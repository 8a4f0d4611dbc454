#include "QMTextNavigators.h"

#include <gtest/gtest.h>

#include "KeyNavigationSupport.h"
#include "QMCaretTargets.h"
#include "QMTextPosition.h"

namespace {

namespace Keys = QMKeyCodes;
using namespace keytest::modifiers;

// Bytes of the code page: 146 the typographic apostrophe, 147 and 148 the
// typographic double quotes.
const std::string kSmall = "It's a dog -- really  \x93yes\x94 o\x92" "clock.\rSecond one\r\rLast";

struct StepCase {
    uint32_t code;
    QMModifiers mods;
    int32_t from;
    int32_t caret;  // where the caret lands
};

class QMTextNavigatorsStepTest : public keytest::KeyNavigationTest, public testing::WithParamInterface<StepCase> {};

TEST_P(QMTextNavigatorsStepTest, TheKeyTakesTheCaretToItsTarget) {
    const StepCase c = GetParam();
    Put(kSmall);
    Select(c.from, c.from);
    EXPECT_TRUE(Press(c.code, c.mods));
    EXPECT_EQ(AnchorAndCaret().second, c.caret);
    // A navigator leaves a caret; an extender keeps the anchor.
    EXPECT_EQ(AnchorAndCaret().first, QMHasModifier(c.mods, kShift) ? c.from : c.caret);
}

//  0         1         2         3         4         5
//  01234567890123456789012345678901234567890123456789012
//  It's a dog -- really  "yes" o'clock.|Second one||Last
INSTANTIATE_TEST_SUITE_P(
    Small, QMTextNavigatorsStepTest,
    testing::Values(StepCase{Keys::kRightArrow, kCtrl, 0, 5},     // the apostrophe is inside the word
                    StepCase{Keys::kRightArrow, kCtrl, 7, 11},    // the word and its space
                    StepCase{Keys::kRightArrow, kCtrl, 11, 14},   // a run of punctuation and its space
                    StepCase{Keys::kRightArrow, kCtrl, 14, 22},   // the word and both spaces
                    StepCase{Keys::kRightArrow, kCtrl, 22, 23},   // the opening double quote
                    StepCase{Keys::kRightArrow, kCtrl, 28, 35},   // o'clock with a curly apostrophe
                    StepCase{Keys::kRightArrow, kCtrl, 36, 37},   // over the paragraph's return
                    StepCase{Keys::kRightArrow, kCtrlShift, 0, 5},
                    StepCase{Keys::kLeftArrow, kCtrl, 5, 0},
                    StepCase{Keys::kLeftArrow, kCtrl, 22, 14},    // back over the spaces to the word
                    StepCase{Keys::kLeftArrow, kCtrl, 14, 11},    // back over a space and the hyphens
                    StepCase{Keys::kLeftArrow, kCtrl, 37, 36},    // paragraph start: before the return
                    StepCase{Keys::kLeftArrow, kCtrlShift, 11, 7},
                    StepCase{Keys::kUpArrow, kCtrl, 42, 37},      // this paragraph's start
                    StepCase{Keys::kUpArrow, kCtrl, 37, 0},       // at a start: the one before
                    StepCase{Keys::kUpArrow, kCtrlShift, 37, 0},
                    StepCase{Keys::kDownArrow, kCtrl, 3, 37},
                    StepCase{Keys::kDownArrow, kCtrl, 52, 53},    // the last paragraph: the text end
                    StepCase{Keys::kDownArrow, kCtrlShift, 3, 37},
                    StepCase{Keys::kHome, kNone, 42, 37},
                    StepCase{Keys::kHome, kShift, 42, 37},
                    StepCase{Keys::kEnd, kNone, 39, 47},
                    StepCase{Keys::kEnd, kShift, 39, 47},
                    StepCase{Keys::kHome, kCtrl, 42, 0},
                    StepCase{Keys::kHome, kCtrlShift, 42, 0},
                    StepCase{Keys::kEnd, kCtrl, 3, 53},
                    StepCase{Keys::kEnd, kCtrlShift, 3, 53}));

class QMTextNavigatorsTest : public keytest::KeyNavigationTest {};

TEST_F(QMTextNavigatorsTest, ControlUpAtTheTextStartIsNotTaken) {
    Put(kSmall);
    Select(0, 0);
    EXPECT_FALSE(Press(Keys::kUpArrow, kCtrl));
    EXPECT_EQ(Selection(), std::make_pair(0, 0));
}

TEST_F(QMTextNavigatorsTest, ExtendersGrowFromTheAnchorBothWays) {
    Put(kSmall);
    Select(7, 7);
    ASSERT_TRUE(Press(Keys::kRightArrow, kCtrlShift));
    ASSERT_TRUE(Press(Keys::kRightArrow, kCtrlShift));
    EXPECT_EQ(AnchorAndCaret(), std::make_pair(7, 14));
    // Back past the anchor: the selection turns over it.
    ASSERT_TRUE(Press(Keys::kLeftArrow, kCtrlShift));
    ASSERT_TRUE(Press(Keys::kLeftArrow, kCtrlShift));
    ASSERT_TRUE(Press(Keys::kLeftArrow, kCtrlShift));
    EXPECT_EQ(AnchorAndCaret(), std::make_pair(7, 5));
    EXPECT_EQ(Selection(), std::make_pair(5, 7));
}

TEST_F(QMTextNavigatorsTest, ShiftArrowsStayWithTheTextsOwnHandler) {
    Put(kSmall);
    Select(3, 3);
    EXPECT_TRUE(Press(Keys::kRightArrow, kShift));
    EXPECT_EQ(Selection(), std::make_pair(3, 4));
    EXPECT_EQ(pane.keysToText, 0);
}

TEST_F(QMTextNavigatorsTest, LinesAreTheLaidOutLines) {
    // 60 characters a line: the paragraph wraps after "aaaa ... " at 60.
    const std::string words = "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll mmmm nnnn";
    Put(words);
    Select(62, 62);
    ASSERT_TRUE(Press(Keys::kHome));
    const int32_t lineStart = Selection().first;
    EXPECT_GT(lineStart, 40);
    EXPECT_LE(lineStart, 62);
    EXPECT_EQ(words[size_t(lineStart) - 1], ' ');
    ASSERT_TRUE(Press(Keys::kEnd, kShift));
    EXPECT_EQ(AnchorAndCaret(), std::make_pair(lineStart, int32_t(words.size())));
}

class QMPageNavigatorsTest : public keytest::KeyNavigationTest {
protected:
    void SetUp() override {
        KeyNavigationTest::SetUp();
        std::string lines;
        for (int i = 0; i < 100; ++i) lines += "line " + std::to_string(i) + "\r";
        Put(lines);
        text.SetViewRect(QMRect(0, 0, 432, 4000));
        text.SetVisibleRect(QMRect(0, 0, 432, 200));
        text.LayOutThroughPage(0);
    }
};

TEST_F(QMPageNavigatorsTest, PageDownAtTheScrollEndGoesToTheTextEnd) {
    text.ScrollByParts(QMScrollPart::kNone, QMScrollPart::kToEnd);
    Select(10, 10);
    EXPECT_TRUE(Press(Keys::kPageDown));
    EXPECT_EQ(Selection(), std::make_pair(text.GetTextLength(), text.GetTextLength()));
}

TEST_F(QMPageNavigatorsTest, PageUpAtTheTopGoesToTheTextStart) {
    Select(20, 20);
    EXPECT_TRUE(Press(Keys::kPageUp));
    EXPECT_EQ(Selection(), std::make_pair(0, 0));
}

TEST_F(QMPageNavigatorsTest, PageDownMovesTheCaretAViewDownAndShiftKeepsTheAnchor) {
    Select(0, 0);
    ASSERT_TRUE(Press(Keys::kPageDown, kShift));
    const auto [anchor, caret] = AnchorAndCaret();
    EXPECT_EQ(anchor, 0);
    // One view height (200 units) further down, and in view.
    const int32_t lineHeight = text.GetLineRect(QMCoords::kDocument, QMScaled::kNo, QMTextPosition(0)).height;
    const int32_t top = text.GetLineRect(QMCoords::kDocument, QMScaled::kNo, QMTextPosition(caret)).y;
    EXPECT_GT(caret, 0);
    EXPECT_NEAR(top, 200, lineHeight);
    const QMGenericRange<int> visible = text.GetVisibleRange();
    EXPECT_GE(caret, visible.GetStart());
    EXPECT_LE(caret, visible.GetEnd());
    EXPECT_GT(text.GetScrollPosition().y, 0);
}

}  // namespace
