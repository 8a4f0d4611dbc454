/*
 * Works out where a tab ends, from the format's own stops, the indent, the default spacing and the
 * text after the tab. Format and Stop build the paragraph record, and After supplies the following
 * characters with their positions and classes. The table runs TxTabEnd over these; the remaining
 * tests take the stop search, the stored form of extra widths, the tab origin and an engine flag
 * by themselves.
 */
#include "TxTabs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TxEngineFixture.h"

namespace {

TxParInfo Format(int32_t spacing, std::vector<TxTab> tabs = {}, int32_t left = 0, int32_t first = 0) {
    TxParInfo format{};
    format.defaultTabSpacing = spacing;
    format.leftIndent = left;
    format.firstIndent = first;
    format.tabCount = int16_t(tabs.size());
    for (size_t i = 0; i < tabs.size(); ++i) format.tabs[i] = tabs[i];
    return format;
}

TxTab Stop(int32_t kind, int32_t position) { return TxTab{kind, 0, position, 0}; }

// Characters after a tab, each 5 units wide; '.' is the decimal character.
struct After {
    explicit After(std::string s) : text(std::move(s)) {
        // One position more than there are characters, so the width up to any character, the end
        // included, is a difference of two entries.
        for (size_t i = 0; i <= text.size(); ++i) positions.push_back(int32_t(i) * 5);
    }
    TxTabText Get() const {
        TxTabText t;
        // The result points into this object, and its callback captures it, so the After must
        // outlive the TxTabText.
        t.positions = positions.data();
        t.charsLeft = int32_t(text.size());
        t.classOf = [this](int32_t i) -> uint32_t {
            char c = text[size_t(i)];
            if (c == '\t') return kTxClassTab;
            if (c == '\r') return kTxClassControl | kTxClassParagraphEnd;
            if (c == '.') return kTxClassDecimal;
            return 0;
        };
        return t;
    }
    std::string text;
    std::vector<int32_t> positions;
};

// The reference is 0x8000 plus the index of the stop used, so 0x8001 is the second stop in the
// record. It is 0 when the indent or the default spacing decided.
struct TabStopCase {
    const char* name;
    TxParInfo format;
    uint32_t attributes;
    int32_t origin;
    int32_t x;
    const char* after;
    int32_t end;
    uint16_t reference;
};

// Default stops are multiples of the spacing from the origin: from x 100 with spacing 48 the next
// is 144, or 116 when the origin is 20. A stop one unit to the right is passed over, which is why
// zero spacing, counted as one, gives 102 and not 101.
class TxTabEndTest : public ::testing::TestWithParam<TabStopCase> {};

TEST_P(TxTabEndTest, EndsWhereTheStopSays) {
    const TabStopCase& c = GetParam();
    After after(c.after);
    // A value no case expects, so the cases expecting 0 also show that the reference was written.
    uint16_t reference = 0xAAAA;
    EXPECT_EQ(TxTabEnd(c.format, c.attributes, c.origin, c.x, after.Get(), &reference), c.end);
    EXPECT_EQ(reference, c.reference);
}

// A centre tab at 200 before six characters of 5 units ends at 200 - 30 / 2 = 185, but from x 190
// it stays at 190. A right tab at 300 gives up the whole width, 300 - 40 = 260 for eight
// characters, measured up to the next tab or control character. A decimal tab measures up to the
// decimal character, so 12.50 gives 290. Fixed tabs simply add the spacing: 100 + 48 = 148.
INSTANTIATE_TEST_SUITE_P(
    Stops, TxTabEndTest,
    ::testing::Values(
        TabStopCase{"DefaultStop", Format(48), 0, 0, 100, "abc", 144, 0},
        TabStopCase{"DefaultStopFromOrigin", Format(48), 0, 20, 100, "", 116, 0},
        TabStopCase{"ZeroSpacingCountsAsOne", Format(0), 0, 0, 100, "", 102, 0},
        TabStopCase{"StopOneUnitRightIsSkipped", Format(48, {Stop(kTxTabLeft, 100), Stop(kTxTabLeft, 200)}), 0, 0, 99,
                "", 200, 0x8001},
        TabStopCase{"NearestStopWins", Format(48, {Stop(kTxTabLeft, 300), Stop(kTxTabLeft, 150)}), 0, 0, 10, "", 150,
                0x8001},
        TabStopCase{"FirstOfEqualStopsWins", Format(48, {Stop(kTxTabRight, 150), Stop(kTxTabLeft, 150)}), 0, 0, 10, "",
                150, 0x8000},
        TabStopCase{"CentreTabPullsBackHalf", Format(48, {Stop(kTxTabCentre, 200)}), 0, 0, 50, "abcdef", 185, 0x8000},
        TabStopCase{"CentreTabNeverLeftOfItself", Format(48, {Stop(kTxTabCentre, 200)}), 0, 0, 190, "abcdef", 190,
                0x8000},
        TabStopCase{"RightTabPullsBackWhole", Format(48, {Stop(kTxTabRight, 300)}), 0, 0, 10, "abcdefgh", 260, 0x8000},
        TabStopCase{"RightTabStopsAtNextTab", Format(48, {Stop(kTxTabRight, 300)}), 0, 0, 10, "ab\tcdef", 290, 0x8000},
        TabStopCase{"RightTabStopsAtControl", Format(48, {Stop(kTxTabRight, 300)}), 0, 0, 10, "abc\rde", 285, 0x8000},
        TabStopCase{"DecimalTabStopsAtDecimal", Format(48, {Stop(kTxTabDecimal, 300)}), 0, 0, 10, "12.50", 290, 0x8000},
        TabStopCase{"DecimalTabWithoutDecimal", Format(48, {Stop(kTxTabDecimal, 300)}), 0, 0, 10, "125", 285, 0x8000},
        TabStopCase{"NothingToAlign", Format(48, {Stop(kTxTabRight, 300)}), 0, 0, 10, "\tab", 300, 0x8000},
        TabStopCase{"IndentStopBeforeTab", Format(48, {Stop(kTxTabLeft, 200)}, 72), 0, 0, 10, "", 72, 0},
        TabStopCase{"IndentStopTakesPositiveFirstIndent", Format(48, {}, 36, 36), 0, 0, 10, "", 72, 0},
        TabStopCase{"IndentStopPassed", Format(48, {Stop(kTxTabLeft, 200)}, 72), 0, 0, 80, "", 200, 0x8000},
        TabStopCase{"FixedTabsIgnoreStops", Format(48, {Stop(kTxTabLeft, 200)}), kTxAttrFixedTabs, 0, 100, "", 148,
                0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TxTabsTest, FindTabStopDescribesTheStopUsed) {
    TxTab tab{};
    TxParInfo format = Format(48, {Stop(kTxTabCentre, 200)}, 72);
    // The left indent of 72 acts as a left stop that is not in the record, hence the reference 0.
    EXPECT_EQ(TxFindTabStop(format, &tab, 0, 11), 0);
    EXPECT_EQ(tab, (TxTab{kTxTabLeft, 0, 72, 0}));
    EXPECT_EQ(TxFindTabStop(format, &tab, 0, 100), 0x8000);
    EXPECT_EQ(tab, Stop(kTxTabCentre, 200));
    // Past the last stop the default spacing takes over, and 288 is 6 * 48.
    EXPECT_EQ(TxFindTabStop(format, &tab, 0, 250), 0);
    EXPECT_EQ(tab, (TxTab{kTxTabLeft, 0, 288, 0}));
}

TEST(TxTabsTest, TabCountBeyondTheRecordIsNotRead) {
    TxParInfo format = Format(48, {Stop(kTxTabLeft, 200)});
    // The array entries after the first are zero, so even a count that is too large still finds
    // the stop at 200. A negative count is taken as no stops and falls back to 144.
    format.tabCount = 500;
    TxTab tab{};
    EXPECT_EQ(TxFindTabStop(format, &tab, 0, 100), 0x8000);
    format.tabCount = -3;
    EXPECT_EQ(TxFindTabStop(format, &tab, 0, 100), 0);
    EXPECT_EQ(tab.position, 144);
}

TEST(TxTabsTest, ExtraEncoding) {
    struct Case {
        int32_t value;
        uint16_t stored;
    };
    // The low 13 bits hold the size, cut to 8191, and 0x4000 marks values that are not positive,
    // zero included. INT32_MIN has no positive counterpart in 32 bits, so it is a case of its own.
    for (Case c : {Case{5, 5}, Case{0, 0x4000}, Case{-5, 0x4005}, Case{8191, 0x1FFF}, Case{9000, 0x1FFF},
                   Case{-9000, 0x5FFF}, Case{INT32_MIN, 0x5FFF}}) {
        EXPECT_EQ(TxEncodeExtra(c.value), c.stored) << c.value;
    }
    struct Decode {
        uint16_t stored;
        int32_t value;
    };
    // Words with 0x8000 or 0x2000 set decode to 0, whatever their low bits hold.
    for (Decode c : {Decode{7, 7}, Decode{0x4000, 0}, Decode{0x4005, -5}, Decode{0x8003, 0}, Decode{0x2001, 0},
                     Decode{0xC005, 0}}) {
        EXPECT_EQ(TxDecodeExtra(c.stored), c.value) << c.stored;
    }
}

TEST(TxTabsTest, TabOrigin) {
    // The values -1 and -2 select the second and third argument; 0 and 40 are taken as the origin
    // itself.
    EXPECT_EQ(TxTabOrigin(-1, 10, 30), 10);
    EXPECT_EQ(TxTabOrigin(-2, 10, 30), 30);
    EXPECT_EQ(TxTabOrigin(0, 10, 30), 0);
    EXPECT_EQ(TxTabOrigin(40, 10, 30), 40);
}

TEST(TxTabsTest, FirstLineSpacingFlag) {
    TxEngineFixture engine;
    EXPECT_EQ(TxGetFirstLineSpacingOff(&engine.globals), 0);
    EXPECT_EQ(TxSetFirstLineSpacingOff(&engine.globals), 1);
    EXPECT_EQ(TxGetFirstLineSpacingOff(&engine.globals), 1);
}

}  // namespace
