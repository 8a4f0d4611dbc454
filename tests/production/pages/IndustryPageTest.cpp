#include <gtest/gtest.h>

#include <iterator>

#include "StandardScript.h"
#include "TxFormat.h"

namespace {

// `words` five-character words ("abcd " and so on), so that a line that
// holds n characters holds n / 5 words exactly.
std::string Words(int32_t words) {
    std::string out;
    for (int32_t i = 0; i < words; ++i) out += std::string(4, char('a' + i % 26)) + " ";
    out.pop_back();
    return out;
}

// The first offsets of the lines of the paragraph starting at `start`.
std::vector<int32_t> LineStartsFrom(StandardScript& s, int32_t start, int32_t end) {
    std::vector<int32_t> out;
    for (const StandardScript::Line& line : s.Lines())
        if (line.offset >= start && line.offset < end) out.push_back(line.offset - start);
    return out;
}

}  // namespace

TEST(IndustryPage, APageOfActionHoldsFiftyFourTwelvePointLines) {
    StandardScript s;
    ASSERT_EQ(s.bodyHeight, 648);
    s.Put({{Words(12 * 60), "Action"}});
    const std::vector<StandardScript::Line> lines = s.Lines();
    ASSERT_EQ(lines.size(), 60u);
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].offset, static_cast<int32_t>(60 * i));  // 60 characters a line
        EXPECT_EQ(lines[i].rect.bottom - lines[i].rect.top, 12);
        EXPECT_EQ(lines[i].page, i < 54 ? 0 : 1);
    }
}

TEST(IndustryPage, SpaceBeforeCountsInTwelvePointLines) {
    StandardScript s;
    s.Put({{"He waits.", "Action"}, {"INT. HALL - DAY", "Scene Heading"}, {"She runs.", "Action"}});
    const std::vector<StandardScript::Line> lines = s.Lines();
    ASSERT_EQ(lines.size(), 3u);
    const int32_t top = s.Tx().GetTopReserve();  // the page's effective top margin
    EXPECT_EQ(lines[0].rect.top, top);
    EXPECT_EQ(lines[1].rect.bottom, top + 12 + 24 + 12);  // two blank lines above a heading
    EXPECT_EQ(lines[2].rect.bottom, top + 48 + 12 + 12);  // one above action
}

TEST(IndustryPage, SpeechLinesHoldWhatTheirIndentsGive) {
    StandardScript s;
    s.Put({{"ANNA", "Character"}, {Words(3 * 5), "Parenthetical"}, {Words(3 * 7), "Dialogue"}});
    // Parenthetical: 3.0 to 5.5 inches, 25 characters; Dialogue: 2.5 to 6.0
    // inches, 35 characters.
    EXPECT_EQ(LineStartsFrom(s, s.starts[1], s.starts[2]), (std::vector<int32_t>{0, 25, 50}));
    EXPECT_EQ(LineStartsFrom(s, s.starts[2], 1 << 30), (std::vector<int32_t>{0, 35, 70}));
    const std::vector<StandardScript::Line> lines = s.Lines();
    EXPECT_EQ(lines[0].rect.left, 252);  // the cue at 3.5 inches
}

// Each element's style is defined from the element: every paragraph
// starts at its element's left indent, and a Parenthetical's opening
// parenthesis hangs left of it, so that the words line up below.
TEST(IndustryPage, EveryElementStandsAtItsIndentAndTheParenthesisHangs) {
    StandardScript s;
    s.Put({{"INT. HALL - DAY", "Scene Heading"}, {"He waits.", "Action"}, {"ANNA", "Character"},
           {"(" + Words(14) + ")", "Parenthetical"}, {"Go.", "Dialogue"}, {"CUT TO:", "Transition"},
           {"ON THE DOOR", "Shot"}, {"Notes.", "General"}});
    const std::vector<StandardScript::Line> lines = s.Lines();
    // Inches of the standard elements: 1.5, 1.5, 3.5, 3.0, 2.5, 5.5, 1.5, 1.5.
    const int32_t lefts[] = {108, 108, 252, 216, 180, 396, 108, 108};
    std::vector<int32_t> firstLefts;
    for (int32_t start : s.starts)
        for (const StandardScript::Line& line : lines)
            if (line.offset == start) firstLefts.push_back(line.rect.left);
    ASSERT_EQ(firstLefts.size(), std::size(lefts));
    for (size_t i = 0; i < std::size(lefts); ++i)
        EXPECT_EQ(firstLefts[i], i == 3 ? lefts[i] - 7 : lefts[i]) << i;  // "(" is 7.2 points wide
    // The Parenthetical's lines after the first hold 25 characters from
    // 3 inches; the first holds the parenthesis and 25 more.
    EXPECT_EQ(LineStartsFrom(s, s.starts[3], s.starts[4]), (std::vector<int32_t>{0, 26, 51}));
    for (const StandardScript::Line& line : lines) {
        if (line.offset > s.starts[3] && line.offset < s.starts[4]) {
            EXPECT_EQ(line.rect.left, 216);
        }
    }
}

TEST(IndustryPage, ALineIsAsHighAsItsLargestType) {
    StandardScript s;
    s.Put({{Words(24), "Action"}});  // two lines of 60 characters
    TxRange larger{5, 9};            // the second word of the first line
    TxSetPointSize(s.Document(), 18, &larger, 0);
    s.Relayout();
    const std::vector<StandardScript::Line> lines = s.Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front().rect.bottom - lines.front().rect.top, 18);
    EXPECT_EQ(lines.back().rect.bottom - lines.back().rect.top, 12);
}
