/*
 * Tests the line builder by laying out short texts and comparing the lines with hand-worked
 * widths. SetText and the format calls prepare the document. Layout then measures the stretch,
 * starts a builder state and calls the line hook until the characters are used up, turning the
 * pieces of each call into one Line. Since a 12-point character advances 6 units, a 60-unit line
 * holds 10, and the expected numbers follow from that. Tests that install hooks or change
 * attributes do so before Layout, which reads the document anew each time.
 */
#include "TxLineBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TxDeviceLayer.h"
#include "TxDocument.h"
#include "TxEditShift_p.h"
#include "TxEngineFixture.h"
#include "TxFailure.h"
#include "TxFailureCodes.h"
#include "TxFormat.h"
#include "TxLayoutFixture.h"
#include "TxLayoutText.h"
#include "TxLineMeasure.h"
#include "TxNamedStyles.h"
#include "TxProcTable.h"
#include "TxRecords.h"
#include "TxRuns.h"
#include "TxTabs.h"
#include "TxTestGraphics.h"

namespace {

// A laid-out line as the tests compare it.
struct Line {
    std::string text;
    int32_t left = 0;
    int32_t right = 0;  // the last piece's right
    // The flags of the last piece without the valid, line start and paragraph start bits, so that
    // cases list only how the line ended.
    uint16_t endFlags = 0;
    // Copied out of the builder state, which is gone when Layout returns.
    std::vector<TxLineRecord> pieces;
};

// Every character of the test device advances 6 units (half an em at 12
// points and 72 dots per inch); lines are 60 units (10 characters) wide.
class TxLineBuilderTest : public TxLayoutTest {
protected:
    // A fresh document for the next case of a table.
    void TearDownText() {
        // Formatting, hooks and attributes of the document go with it; the engine and its globals
        // stay.
        TxDisposeDocument(fDoc);
        fDoc = TxNewDocument(&fEngine.globals, kTxScreenDevice, 0, 0, 0, 0);
    }
    // Applies to the whole text; the mask picks the fields taken from par, and the others keep
    // their values.
    void SetFormat(const TxParInfo& par, const TxParInfo& mask) {
        TxRange all{0, int32_t(fText.size())};
        TxSetParInfo(fDoc, &all, par, mask, 0);
    }
    // Lays out [start, end) of the text in lines `width` wide.
    std::vector<Line> Layout(int32_t width, int32_t start = 0, int32_t end = -1) {
        // A negative end stands for the end of the text.
        if (end < 0) end = int32_t(fText.size());
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(fText.data()) + start;
        // Kept for the whole loop, because the builder is handed pointers into its vectors.
        TxLayoutMeasures m = TxMeasureForLayout(fDoc, bytes, start, end - start);
        TxLineBuilderState s;
        TxStartLineBuilder(&s, fDoc, bytes, start, end - start, m.positions.data(), m.classes.data(), true);
        s.lineBox = TxRect{0, 0, 1000, width};
        std::vector<Line> lines;
        // The piece at s.current is the next one to fill, and its offset, counted from start, is
        // where the next line begins. The cap of 100 lines ends the loop if a builder takes no
        // characters.
        while (s.pieces[size_t(s.current)].offset < end - start && lines.size() < 100) {
            int32_t first = s.current;
            // The budget is set again for each line to all the characters left, so the width
            // decides the break and not the budget.
            s.charsToDo = end - start - s.pieces[size_t(first)].offset;
            TxCallHook<kTxHookLineBuilder>(fDoc, &s);
            Line line;
            // The pieces from first up to, but not including, s.current make up the line. The one
            // at s.current already carries the next line's offset.
            line.pieces.assign(s.pieces.begin() + first, s.pieces.begin() + s.current);
            int32_t from = s.pieces[size_t(first)].offset, to = s.pieces[size_t(s.current)].offset;
            // Piece offsets count from start, while fText is indexed from the beginning of the
            // text.
            line.text = fText.substr(size_t(start + from), size_t(to - from));
            line.left = line.pieces.front().rect.left;
            line.right = line.pieces.back().rect.right;
            line.endFlags = line.pieces.back().flags & ~(kTxPieceValid | kTxPieceLineStart | kTxPieceParagraphStart);
            lines.push_back(line);
            // The next line starts where this one's bounds end, which is what stacks the lines.
            s.lineBox.top = s.lineBounds.bottom;
        }
        return lines;
    }
    static std::vector<std::string> Texts(const std::vector<Line>& lines) {
        std::vector<std::string> out;
        for (const Line& l : lines) out.push_back(l.text);
        return out;
    }
};

struct LineBreakCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
    std::vector<int32_t> rights;
    std::vector<uint16_t> endFlags;
};

TEST_F(TxLineBuilderTest, LineBreaks) {
    // A blank at the end of a line hangs and does not count: "aaaa bbbb " has 10 characters but
    // ends at 9 * 6 = 54. A soft hyphen counts only where the line breaks at it: 8 * 6 = 48 there,
    // against 4 * 6 = 24 for the five characters with one inside. The literals are split after
    // \x1F because the letters that follow are hexadecimal digits and would be read as part of the
    // escape.
    const std::vector<LineBreakCase> cases = {
        {"words", "aaaa bbbb cccc", {"aaaa bbbb ", "cccc"}, {54, 24}, {kTxPieceLineEnd, kTxPieceLineEnd}},
        {"hanging blanks", "aaaa" + std::string(20, ' ') + "bb", {"aaaa" + std::string(20, ' '), "bb"}, {24, 12},
         {kTxPieceLineEnd, kTxPieceLineEnd}},
        {"long word", "abcdefghijklmno", {"abcdefghij", "klmno"}, {60, 30}, {kTxPieceLineEnd, kTxPieceLineEnd}},
        {"soft hyphen at the break shows", "aaaaaaa\x1F" "bbbb", {"aaaaaaa\x1F", "bbbb"}, {48, 24},
         {kTxPieceLineEnd | kTxPieceHyphenBreak | kTxPieceEndsWithSpecial, kTxPieceLineEnd}},
        {"soft hyphen inside takes no room", "aa\x1F" "bb", {"aa\x1F" "bb"}, {24}, {kTxPieceLineEnd}},
        {"a character wider than the line stays alone", "ab", {"a", "b"}, {6, 6}, {kTxPieceLineEnd, kTxPieceLineEnd}},
        {"line break", "ab\ncd", {"ab\n", "cd"}, {12, 12},
         {kTxPieceLineEnd | kTxPieceLineBreakEnd, kTxPieceLineEnd}},
        {"paragraph break", "ab\rcd", {"ab\r", "cd"}, {12, 12},
         {kTxPieceLineEnd | kTxPieceParagraphEnd, kTxPieceLineEnd}},
    };
    for (const LineBreakCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDownText();
        SetText(c.text);
        // The text "ab" gets a line of 4 units, narrower than one character of 6, so each line
        // must still take one character to get ahead.
        std::vector<Line> lines = Layout(c.text == "ab" ? 4 : 60);
        EXPECT_EQ(Texts(lines), c.lines);
        // Bounded by both sizes, so a wrong number of lines is reported by the comparison above
        // and does not read past either list.
        for (size_t i = 0; i < lines.size() && i < c.rights.size(); ++i) {
            EXPECT_EQ(lines[i].right, c.rights[i]) << "line " << i;
            EXPECT_EQ(lines[i].endFlags, c.endFlags[i]) << "line " << i;
        }
    }
}

struct TabCase {
    const char* name;
    int32_t kind;  // 0: no stop, the default spacing applies
    std::string text;
    int32_t tabEnd;  // where the text after the tab starts
    // The value expected in the tab piece's extra field, which tells a stop that was set from the
    // default spacing.
    uint16_t reference;
};

TEST_F(TxLineBuilderTest, Tabs) {
    // One stop at 30 (48 for the right tab, so that it reaches past the tab).
    const std::vector<TabCase> cases = {
        {"left", kTxTabLeft, "a\tb", 30, kTxTabReference},
        {"right", kTxTabRight, "a\tbc", 36, kTxTabReference},
        {"centre", kTxTabCentre, "a\tbcd", 21, kTxTabReference},
        {"decimal", kTxTabDecimal, "a\t12.5", 18, kTxTabReference},
        {"default stop", 0, "a\tb", 24, 0},
    };
    // The text after the tab is placed against the stop by its kind. Right: 48 less 12 for "bc" is
    // 36. Centre: 30 less half of 18 is 21. Decimal: 30 less 12 for the "12" before the point is
    // 18. With no stop set, the tab goes to the first multiple of the default spacing, 24.
    for (const TabCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDownText();
        SetText(c.text);
        if (c.kind != 0) {
            TxRange all{0, int32_t(c.text.size())};
            TxSetTabs(fDoc, &all, {TxTab{c.kind, 0, c.kind == kTxTabRight ? 48 : 30, 0}}, nullptr, 0);
        }
        std::vector<Line> lines = Layout(200);
        ASSERT_EQ(lines.size(), 1u);
        // A tab closes its piece, so "a" and the tab form the first one and the rest starts a new
        // one at offset 2.
        ASSERT_EQ(lines[0].pieces.size(), 2u);
        const TxLineRecord& tab = lines[0].pieces[0];
        EXPECT_EQ(tab.rect.right, c.tabEnd);
        EXPECT_TRUE(tab.flags & kTxPieceEndsWithTab);
        EXPECT_EQ(tab.extra, c.reference);
        const TxLineRecord& after = lines[0].pieces[1];
        EXPECT_EQ(after.offset, 2);
        EXPECT_EQ(after.rect.left, c.tabEnd);
        EXPECT_EQ(after.rect.right, c.tabEnd + 6 * int32_t(c.text.size() - 2));
    }
}

// A colour change in the middle of a line splits it into pieces at 0, 2 and 4. The last ends at 8
// * 6 = 48, as the blank after it hangs. The pieces of a line share one bottom, and the next line
// begins exactly there.
TEST_F(TxLineBuilderTest, StyleRunsSplitPiecesAndLinesStack) {
    SetText("aabbccdd eeee");
    TxRange red{2, 4};
    TxSetTextColor(fDoc, 0xFF, 0, 0, &red, 0);
    std::vector<Line> lines = Layout(60);
    ASSERT_EQ(Texts(lines), (std::vector<std::string>{"aabbccdd ", "eeee"}));
    std::vector<std::pair<int, int>> pieces;
    for (const TxLineRecord& p : lines[0].pieces) pieces.emplace_back(p.offset, p.rect.right);
    EXPECT_EQ(pieces, (std::vector<std::pair<int, int>>{{0, 12}, {2, 24}, {4, 48}}));
    int32_t height = lines[0].pieces[0].rect.bottom - lines[0].pieces[0].rect.top;
    EXPECT_GT(height, 0);
    for (const TxLineRecord& p : lines[0].pieces) EXPECT_EQ(p.rect.bottom, lines[0].pieces[0].rect.bottom);
    EXPECT_EQ(lines[1].pieces[0].rect.top, lines[0].pieces[0].rect.bottom);
    EXPECT_EQ(lines[1].pieces[0].rect.bottom - lines[1].pieces[0].rect.top, height);
}

TEST_F(TxLineBuilderTest, AlignmentAndJustification) {
    SetText("aaaa bbbb cccc");
    TxParInfo par{}, mask{};
    mask.justification = -1;
    par.justification = kTxJustifyFull;
    SetFormat(par, mask);
    std::vector<Line> lines = Layout(60);
    ASSERT_EQ(lines.size(), 2u);
    const TxLineRecord& spread = lines[0].pieces.back();
    EXPECT_TRUE(spread.flags & kTxPieceStretchable);
    EXPECT_EQ(TxDecodeExtra(spread.extra), 6) << "the room left (60 - 54) goes to the blanks";
    EXPECT_EQ(TxDecodeExtra(lines[1].pieces.back().extra), 0) << "a paragraph's last line is not spread";

    // The mask still selects only the justification. "cccc" is 24 wide, so (60 - 24) / 2 = 18
    // units stay free on either side, giving 18 and 42.
    par.justification = kTxJustifyCentre;
    SetFormat(par, mask);
    lines = Layout(60);
    EXPECT_EQ(lines[1].left, 18);
    EXPECT_EQ(lines[1].right, 42);
}

// A paragraph that breaks the page before it keeps its space before only
// when its named paragraph style breaks the page itself.
TEST_F(TxLineBuilderTest, PageBreakBeforeKeepsSpaceBeforeThroughItsNamedStyle) {
    for (bool namedBreaks : {true, false}) {
        SCOPED_TRACE(namedBreaks ? "named style breaks" : "only the paragraph breaks");
        TearDownText();
        SetText("one\rtwo\r");
        // The height of the second line before any formatting is the measure for the space added
        // later.
        const TxRect plain = Layout(60)[1].pieces[0].rect;
        // Starts from the record in use, so the named style differs from it only in the space
        // before and the page break flag.
        TxParInfo named = TxGetParRecord(fDoc, 0);
        named.spaceBefore = 10;
        named.parFlags = namedBreaks ? kTxParPageBreakBefore : 0;
        const int32_t id = TxAddNamedParStyle(fDoc, named);
        TxRange all{0, int32_t(fText.size())};
        TxApplyNamedParStyle(fDoc, &all, id, 0);
        TxParInfo par{}, mask{};
        par.parFlags = kTxParPageBreakBefore;
        mask.parFlags = kTxParPageBreakBefore;
        // Comes after the named style and masks only the page break, so the paragraph breaks the
        // page in both rounds and keeps the space of 10 it took from the named style. The height
        // then grows by 10 or by nothing, depending only on the flag in the named style.
        SetFormat(par, mask);
        std::vector<Line> lines = Layout(60);
        ASSERT_EQ(lines.size(), 2u);
        const TxRect second = lines[1].pieces[0].rect;
        EXPECT_EQ(second.bottom - second.top, plain.bottom - plain.top + (namedBreaks ? 10 : 0));
    }
}

TEST_F(TxLineBuilderTest, ParagraphAndLineBreakPairEndsOneLine) {
    SetText("ab\r\ncd");
    TxSetAttributes(fDoc, TxGetAttributes(fDoc) | 0x2);
    std::vector<Line> lines = Layout(60);
    ASSERT_EQ(Texts(lines), (std::vector<std::string>{"ab\r\n", "cd"}));
    // Both end flags on one line show that neither break made a line of its own.
    EXPECT_EQ(lines[0].endFlags & (kTxPieceParagraphEnd | kTxPieceLineBreakEnd),
              kTxPieceParagraphEnd | kTxPieceLineBreakEnd);
    EXPECT_TRUE(lines[1].pieces[0].flags & kTxPieceParagraphStart);
}

TEST_F(TxLineBuilderTest, AnEmptyBudgetGivesAnEmptyLineWithHeight) {
    SetText("abc");
    TxLayoutMeasures m = TxMeasureForLayout(fDoc, reinterpret_cast<const uint8_t*>(fText.data()), 0, 3);
    TxLineBuilderState s;
    TxStartLineBuilder(&s, fDoc, reinterpret_cast<const uint8_t*>(fText.data()), 0, 3, m.positions.data(),
                       m.classes.data(), true);
    s.lineBox = TxRect{10, 0, 1000, 60};
    // With no characters allowed the builder still closes one piece and gives the line a height,
    // so an empty line can be placed. The next piece stays at offset 0, which means a caller
    // looping on the offset would not get ahead.
    s.charsToDo = 0;
    EXPECT_EQ(TxDefaultLineBuilder(fDoc, &s), 0);
    ASSERT_EQ(s.current, 1);
    EXPECT_TRUE(s.pieces[0].flags & kTxPieceLineEnd);
    EXPECT_EQ(s.pieces[0].rect.top, 10);
    EXPECT_GT(s.lineBounds.bottom, 10);
    EXPECT_EQ(s.pieces[1].offset, 0);
}

// Takes at most three of the characters offered, so seven come out as 3, 3 and 1.
int32_t CutAfterThree(TxDocRef, TxLineBuilderState*, int32_t, int32_t offered) { return std::min(offered, 3); }
// Answers with a break far before the line and leaves the extra value untouched, so the builder
// has to find a usable position by itself.
int32_t BreakBeforeTheText(TxDocRef, TxLineBuilderState*, int32_t, int32_t* at, int32_t*, int32_t) {
    *at = -1000;
    return 0;
}
// The opposite case, a break far past the end of any text used here.
int32_t BreakPastTheText(TxDocRef, TxLineBuilderState*, int32_t, int32_t* at, int32_t* extra, int32_t) {
    *at = 1 << 30;
    *extra = 0;
    return 0;
}

TEST_F(TxLineBuilderTest, HooksCutLinesAndBadBreaksStayInTheText) {
    SetText("abcdefg");
    TxDocumentHooks hooks;
    TxGetDocumentHooks(fDoc, &hooks);
    // Kept from before the cutter goes in, so the break procedures below are tried with the
    // document's own cutter.
    const TxDocumentHooks saved = hooks;
    hooks.slot[kTxHookRunCutter] = TxRegisterProc(&CutAfterThree);
    TxSetDocumentHooks(fDoc, hooks, false);
    EXPECT_EQ(Texts(Layout(200)), (std::vector<std::string>{"abc", "def", "g"}));

    // A break procedure answering outside the line still lets layout advance
    // over every character, one line at a time.
    for (auto proc : {&BreakBeforeTheText, &BreakPastTheText}) {
        hooks = saved;
        hooks.slot[kTxHookLineBreak] = TxRegisterProc(proc);
        TxSetDocumentHooks(fDoc, hooks, false);
        // A width of 24 holds four of the seven characters, so the line overflows and a break has
        // to be found.
        std::vector<Line> lines = Layout(24);
        std::string joined;
        for (const Line& l : lines) {
            EXPECT_FALSE(l.text.empty());
            joined += l.text;
        }
        // The joined lines must equal the text, which rules out characters skipped or laid out
        // twice.
        EXPECT_EQ(joined, fText);
    }
}

// The hidden range keeps a piece of its own so that its characters stay addressable, but the piece
// starts and ends at 12. The four visible characters then end at 4 * 6 = 24.
TEST_F(TxLineBuilderTest, CollapsedHiddenTextTakesNoRoom) {
    SetText("aabbbbcc");
    TxStyleInfo style{}, mask{};
    style.attributes[kTxAttrHidden] = 1;
    mask.attributes[kTxAttrHidden] = -1;
    TxRange hidden{2, 6};
    TxSetStyleInfo(fDoc, &hidden, style, mask, 0);
    TxSetAttributes(fDoc, TxGetAttributes(fDoc) | kTxAttrHiddenCollapsed);
    std::vector<Line> lines = Layout(60);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].pieces.size(), 3u);
    EXPECT_TRUE(lines[0].pieces[1].flags & kTxPieceHidden);
    EXPECT_EQ(lines[0].pieces[1].rect.left, 12);
    EXPECT_EQ(lines[0].pieces[1].rect.right, 12);
    EXPECT_EQ(lines[0].right, 24);
}

TEST_F(TxLineBuilderTest, AStretchTooLongForPieceOffsetsIsRefused) {
    SetText("abc");
    std::vector<int32_t> positions(3);
    std::vector<uint16_t> classes(2);
    TxLineBuilderState s;
    int32_t code = TxCatchFailure(&fEngine.memory, [&] {
        // The length 0x10000 is one more than 16 bits can hold. The arrays cover only two
        // characters, so the refusal has to come before anything is read from them.
        TxStartLineBuilder(&s, fDoc, reinterpret_cast<const uint8_t*>(fText.data()), 0, 0x10000, positions.data(),
                           classes.data(), true);
    });
    EXPECT_EQ(code, kTxErrBadArgument);
}

// Leaves the record's metrics as they are, so an overhang set by a test is not replaced by one
// taken from a font.
void KeepGivenMetrics(TxDocRef, TxStyleInfo*, TxFontInfo*) {}

TEST_F(TxLineBuilderTest, AnOverhangMustFitAndExtendsTheLine) {
    SetText("aaaaaaaaaa");
    // A font procedure that keeps the metrics the record is given stands in
    // for a font with an overhang.
    TxStyleInfo style{}, mask{};
    style.overhang = 3;
    mask.overhang = -1;
    style.procs[kTxStyleProcFont] = TxRegisterProc(&KeepGivenMetrics);
    // All bits are set in the mask so that the whole procedure id is replaced.
    mask.procs[kTxStyleProcFont] = 0xFFFFFFFF;
    TxRange all{0, 10};
    TxSetStyleInfo(fDoc, &all, style, mask, 0);
    // If the record did not keep the overhang, the widths below would say nothing about it.
    ASSERT_EQ(TxGetStyleRecord(fDoc, TxStyleIndexAt(fDoc, 0)).overhang, 3) << "premise";
    std::vector<Line> lines = Layout(60);
    // Ten characters need 60 + 3 = 63 units and do not fit; nine need 54 + 3 = 57, which is also
    // the line's right edge.
    EXPECT_EQ(Texts(lines), (std::vector<std::string>{"aaaaaaaaa", "a"}));
    EXPECT_EQ(lines[0].right, 57);
}

struct OverhangRunCase {
    const char* name;
    int16_t first;   // the overhang of "aaaaa"
    int16_t second;  // and of "bbbbb"
    std::vector<std::string> lines;
};

// Each character fits with the overhang of its own style run: a run's
// overhang neither carries into the next run nor is missed at its end.
TEST_F(TxLineBuilderTest, EachStyleRunsOverhangMustFit) {
    // In the first case the a's need 30 + 8 = 38 and the b's end at exactly 60. In the second the
    // last b would need 60 + 3 = 63, so it moves down. In the third the fifth a would need 30 + 31
    // = 61, so the line ends after four, at 24 + 31 = 55.
    const std::vector<OverhangRunCase> cases = {
        {"a large overhang ends with its run", 8, 0, {"aaaaabbbbb"}},
        {"the last run's overhang must fit", 0, 3, {"aaaaabbbb", "b"}},
        {"the first run's overhang must fit", 31, 0, {"aaaa", "abbbbb"}},
    };
    for (const OverhangRunCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDownText();
        SetText("aaaaabbbbb");
        for (const auto& [range, overhang] : {std::pair{TxRange{0, 5}, c.first}, std::pair{TxRange{5, 10}, c.second}}) {
            TxStyleInfo style{}, mask{};
            style.overhang = overhang;
            mask.overhang = -1;
            style.procs[kTxStyleProcFont] = TxRegisterProc(&KeepGivenMetrics);
            mask.procs[kTxStyleProcFont] = 0xFFFFFFFF;
            TxSetStyleInfo(fDoc, &range, style, mask, 0);
        }
        EXPECT_EQ(Texts(Layout(60)), c.lines);
    }
}

// Each line is indented by the paragraph it starts in, also when the
// paragraphs of one stretch alternate between two formats.
TEST_F(TxLineBuilderTest, EachLineTakesTheIndentsOfItsParagraph) {
    SetText("aaaa bbbb cccc\rdddd eeee ffff\rgggg hhhh iiii");
    gTxParagraphText = &fText;
    TxTestSetHook(fDoc, kTxHookParagraphBounds, TxRegisterProc(&TxParagraphsByReturns));
    TxParInfo par{}, mask{};
    par.leftIndent = 12;
    mask.leftIndent = -1;
    // The first paragraph has 15 characters with its return, so the second covers 15 up to 30.
    TxRange second{15, 30};
    TxSetParInfo(fDoc, &second, par, mask, 0);
    std::vector<int32_t> lefts;
    for (const Line& line : Layout(60)) lefts.push_back(line.left);
    // An indent of 12 leaves 48 units, or 8 characters, so no two words of the second paragraph
    // fit together and it takes three lines. The paragraphs around it keep the full 60 and take
    // two lines each.
    EXPECT_EQ(lefts, (std::vector<int32_t>{0, 0, 12, 12, 12, 0, 0}));
}

// Pieces of one style share their sizing; a piece in another size, and the
// lines after it, are sized by their own style.
TEST_F(TxLineBuilderTest, EveryLineIsAsTallAsItsLargestStyle) {
    SetText("aaaa bbbb cccc dddd eeee");
    // Lays the text out afresh on each call and takes the height of each line from its first
    // piece.
    const auto heights = [this] {
        std::vector<int32_t> out;
        for (const Line& line : Layout(60)) out.push_back(line.pieces[0].rect.bottom - line.pieces[0].rect.top);
        return out;
    };
    const std::vector<int32_t> plain = heights();
    ASSERT_EQ(plain.size(), 3u) << "premise: lines of 10 characters";
    TxRange big{10, 12};  // "cc" of the second line
    // At 24 points the two characters advance 12 each, so "cccc dddd" would need 66 units and
    // "dddd" moves down. It then shares the third line with "eeee", which is why there are still
    // three lines and the third is back at the plain height.
    TxSetPointSize(fDoc, 24, &big, 0);
    const std::vector<int32_t> mixed = heights();
    ASSERT_EQ(mixed.size(), 3u);
    EXPECT_EQ(mixed[0], plain[0]);
    EXPECT_GT(mixed[1], plain[1]);
    EXPECT_EQ(mixed[2], plain[2]);
    // Laid out again after the size changes everywhere, every line follows.
    TxRange all{0, 24};
    TxSetPointSize(fDoc, 24, &all, 0);
    const std::vector<int32_t> large = heights();
    // Five characters now fill a line, so the number of lines differs from before and only the
    // heights are compared.
    ASSERT_FALSE(large.empty());
    for (int32_t h : large) EXPECT_EQ(h, mixed[1]);
}

}  // namespace
