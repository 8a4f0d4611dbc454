#include "TxLineBreak.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TxDocument.h"
#include "TxLineRecord.h"
#include "TxStyleInfo.h"
#include "TxTabs.h"

namespace {

// A fixed-width text: every character 10 units wide. '~' is a soft hyphen,
// '!' may not start a line, '\f' a page break and '\v' a container break.
struct Text {
    explicit Text(std::string s, uint32_t attributes = 0) : chars(std::move(s)) {
        for (size_t i = 0; i <= chars.size(); ++i) positions.push_back(int32_t(i) * 10);
        for (char c : chars) classes.push_back(uint16_t(Classify(c)));
        text.positions = positions.data();
        text.classes = classes.data();
        text.length = int32_t(chars.size());
        text.chars = reinterpret_cast<const uint8_t*>(chars.data());
        text.attributes = attributes;
        text.fullClassAt = [this](int32_t i) {
            return chars[size_t(i)] == '!' ? uint32_t(classes[size_t(i)]) | kTxClassNoLineStart : classes[size_t(i)];
        };
    }
    static uint32_t Classify(char c) {
        switch (c) {
            case ' ': return kTxClassBlank | kTxClassWordBreak;
            case '-': return kTxClassWordBreak | kTxClassPunctuationBreak;
            case '~': return kTxClassOptionalHyphen;
            case '\t': return kTxClassTab | kTxClassBlank | kTxClassWordBreak;
            case '\r': return kTxClassParagraphEnd | kTxClassControl;
            case '\n': return kTxClassLineEnd | kTxClassControl;
            case '\f': return kTxClassPageBreak | kTxClassControl;
            case '\v': return kTxClassContainerBreak | kTxClassControl;
            default: return 0;
        }
    }
    std::string chars;
    std::vector<int32_t> positions;
    std::vector<uint16_t> classes;
    TxBreakText text;
};

struct BreakCase {
    const char* name;
    const char* text;
    int32_t width;
    uint32_t attributes;
    int32_t chars;
    int32_t rightEnd;
    uint16_t endFlags;
};

class TxLineBreakTableTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(TxLineBreakTableTest, FirstLine) {
    const BreakCase& c = GetParam();
    Text t(c.text, c.attributes);
    TxLineScan scan = TxScanLine(t.text, 0, t.text.length, c.width, nullptr);
    EXPECT_EQ(scan.chars, c.chars);
    EXPECT_EQ(scan.rightEnd, c.rightEnd);
    EXPECT_EQ(scan.endFlags, c.endFlags);
}

INSTANTIATE_TEST_SUITE_P(
    Breaks, TxLineBreakTableTest,
    ::testing::Values(
        BreakCase{"AtTheBlankBetweenWords", "hello world again", 100, 0, 6, 50, 0},
        BreakCase{"ExactFitStaysOnTheLine", "abcdefghij klm", 100, 0, 11, 100, 0},
        BreakCase{"BlanksHangPastTheEdge", "abc            def", 100, 0, 15, 30, 0},
        BreakCase{"LeadingBlanksHangToo", "               def", 100, 0, 15, 100, 0},
        BreakCase{"LongWordBreaksBeforeTheOverflow", "abcdefghijklmnop", 100, 0, 10, 100, 0},
        BreakCase{"CharacterWiderThanTheLineGoesAlone", "abc", 5, 0, 1, 10, 0},
        BreakCase{"SoftHyphenTakesNoRoomInside", "ab~cd", 100, 0, 5, 40, 0},
        BreakCase{"SoftHyphenShowsWhereItBreaks", "abcde~fghijk", 100, 0, 6, 60, kTxPieceHyphenBreak},
        BreakCase{"SoftHyphenIgnoredWhenBreakAfterIsOff", "abcde~fghijk", 100, kTxAttrNoBreakAfter, 11, 100, 0},
        BreakCase{"AfterAHardHyphen", "well-knownthings", 100, 0, 5, 50, 0},
        // A double hyphen is one dash: the line ends before the word that
        // holds it, or after it, never between its hyphens.
        BreakCase{"NotInsideADoubleHyphen", "ab cdef--gh", 70, 0, 3, 20, 0},
        BreakCase{"AfterADoubleHyphen", "ab cde--fghij", 80, 0, 8, 80, 0},
        BreakCase{"NotInsideALongerDash", "ab cdef---gh", 80, 0, 3, 20, 0},
        BreakCase{"NoLineStartMovesTheBreakBack", "abcdefgh-!x", 100, 0, 8, 80, 0},
        BreakCase{"ParagraphBreakEndsTheLine", "ab\rcd", 100, 0, 3, 20, kTxPieceParagraphEnd},
        BreakCase{"ParagraphBreakHangsAfterABreak", "abcdefghij\rcd", 100, 0, 11, 100, kTxPieceParagraphEnd},
        BreakCase{"LineBreak", "ab\ncd", 100, 0, 3, 20, kTxPieceLineBreakEnd},
        BreakCase{"PageBreak", "ab\fcd", 100, 0, 3, 20, kTxPiecePageBreak},
        BreakCase{"ContainerBreak", "ab\vcd", 100, 0, 3, 20, kTxPieceContainerBreak},
        BreakCase{"PairReadAsOneBreak", "ab\r\ncd", 100, kTxAttrBreakPairIsOne, 4, 20,
                  kTxPieceParagraphEnd | kTxPieceLineBreakEnd},
        BreakCase{"LoneLineBreakInPairMode", "ab\ncd", 100, kTxAttrBreakPairIsOne, 5, 40, 0},
        BreakCase{"NoWrap", "abcdefghijklmnop qrs", 100, kTxAttrNoWrap, 20, 200, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TxLineBreakTest, TabsTakeTheWidthTheirProcedureGives) {
    Text t("a\tbc");
    const auto tabs = [](int32_t, int32_t x, uint16_t* reference) {
        *reference = kTxTabReference | 1;
        return x < 50 ? 50 : x + 48;
    };
    TxLineScan scan = TxScanLine(t.text, 0, t.text.length, 600, tabs);
    EXPECT_EQ(scan.chars, 4);
    EXPECT_EQ(scan.rightEnd, 70);
    ASSERT_EQ(scan.specials.size(), 1u);
    EXPECT_EQ(scan.specials[0].index, 2);
    EXPECT_EQ(scan.specials[0].width, 40);
    EXPECT_EQ(scan.specials[0].tabReference, kTxTabReference | 1);

    // A tab that pushes the text past the edge breaks the line at the tab;
    // a tab after the break does not hang.
    Text u("ab\tcd\tef");
    const auto far = [](int32_t, int32_t, uint16_t*) { return 95; };
    scan = TxScanLine(u.text, 0, u.text.length, 100, far);
    EXPECT_EQ(scan.chars, 2);
    EXPECT_TRUE(scan.specials.empty());
}

TEST(TxLineBreakTest, LinesFollowEachOtherToTheEnd) {
    Text t("the quick brown fox jumps over the lazy dog");
    std::vector<std::string> lines;
    for (int32_t start = 0; start < t.text.length;) {
        TxLineScan scan = TxScanLine(t.text, start, t.text.length - start, 100, nullptr);
        ASSERT_GT(scan.chars, 0);
        lines.push_back(t.chars.substr(size_t(start), size_t(scan.chars)));
        start += scan.chars;
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"the quick ", "brown fox ", "jumps over ", "the lazy ", "dog"}));
}

TEST(TxLineBreakTest, BudgetLimitsTheLine) {
    Text t("abcdefgh");
    EXPECT_EQ(TxScanLine(t.text, 2, 3, 600, nullptr).chars, 3);
    EXPECT_EQ(TxScanLine(t.text, 2, 99, 600, nullptr).chars, 6);
    EXPECT_EQ(TxScanLine(t.text, 8, 5, 600, nullptr).chars, 0);
}

// "defghij" (indices 4 to 10) is one run that must stay whole. The styles
// are answered per character, or per style run as the line builder answers
// them (the break walks back across the runs, asking out of order).
TxBreakStyle UnitRunStyle(int32_t i) { return TxBreakStyle{(i >= 4 && i <= 10) ? kTxStyleUnit : 0u, 1, 0}; }

TxBreakStyle UnitRunStyleByRuns(void*, int32_t i, int32_t* from, int32_t* to) {
    *from = i < 4 ? 0 : i <= 10 ? 4 : 11;
    *to = i < 4 ? 4 : i <= 10 ? 11 : 13;
    return UnitRunStyle(i);
}

TEST(TxLineBreakTest, UnitRunsAreNotBroken) {
    const auto perCharacter = [](int32_t i) { return UnitRunStyle(i); };
    for (const TxBreakStyles& styles :
         {TxBreakStyles::PerCharacter(perCharacter), TxBreakStyles(&UnitRunStyleByRuns, nullptr)}) {
        Text t("ab cdefghijkl");
        t.text.styles = styles;
        // The overflow lies inside the run, so the break goes before the
        // run rather than inside it.
        int32_t at = 10;
        int32_t extra = -1;
        EXPECT_EQ(TxFindLineBreak(t.text, 0, &at, &extra, false), 0);
        EXPECT_EQ(at, 4);
        EXPECT_EQ(extra, 0);
        // Overflow after the run: the break follows the run.
        at = 12;
        EXPECT_EQ(TxFindLineBreak(t.text, 0, &at, &extra, false), 0);
        EXPECT_EQ(at, 11);
    }
}

TEST(TxLineBreakTest, ExclusionModeTakesNothingWithoutAnOpportunity) {
    Text t("abcdefgh");
    int32_t at = 5;
    int32_t extra = 0;
    TxFindLineBreak(t.text, 0, &at, &extra, true);
    EXPECT_EQ(at, 0);
    at = 50;  // out of range: clamped, never read past the text
    TxFindLineBreak(t.text, 0, &at, &extra, false);
    EXPECT_EQ(at, 7);
}

}  // namespace
