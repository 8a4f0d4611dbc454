// Parentheses in a script as Typefill and the pane's keys meet them: the
// "(" key of a cue and a parenthetical that holds only its parentheses.

#include <gtest/gtest.h>

#include "QMTypefillLists.h"
#include "TypefillKeys.h"
#include "TypefillScript.h"

namespace {

using Names = std::vector<std::string>;

class QMTypefillParenthesesTest : public ::testing::Test {
protected:
    std::string Paragraph() {
        const auto range = s.Text().GetParagraphRange(s.Caret());
        std::string chars = s.Text().GetText(range);
        if (!chars.empty() && chars.back() == '\r') chars.pop_back();
        return chars;
    }

    InstalledTypefill typefill;
    TypefillScript s;
};

TEST_F(QMTypefillParenthesesTest, AParentheticalOfOnlyItsParenthesesCountsAsEmpty) {
    const struct {
        const char* text;
        const char* element;
        bool empty;
    } cases[] = {
        {"", "Action", true},           {"()", "Parenthetical", true}, {"(", "Parenthetical", true},
        {"(a)", "Parenthetical", false}, {"(", "Action", false},        {"()", "Dialogue", false},
        {" ", "Action", false},
    };
    for (const auto& c : cases) {
        s.Text().DeleteRange(QMRangeSpec(0, s.Text().GetTextLength()));
        s.PutWithCaretIn({{c.text, c.element}, {"After.", "Action"}}, 0);
        EXPECT_EQ(s.Text().IsCurrentParagraphEmpty(), c.empty) << c.text << " in " << c.element;
    }
}

// "(" after a cue's name puts in the parenthesis, with a space before it
// when the name has none, and opens the extensions.
TEST_F(QMTypefillParenthesesTest, TheParenthesisKeyOfACueOpensTheExtensions) {
    QMTypefillLists(s.Text()).SetList({"(V.O.)", "(O.S.)"}, QMTypefillListKinds::kExtensions);
    const struct {
        const char* cue;
        const char* after;
        int32_t caret;
    } cases[] = {
        {"JOHN", "JOHN (", 6},
        {"JOHN ", "JOHN (", 6},
    };
    for (const auto& c : cases) {
        s.Text().DeleteRange(QMRangeSpec(0, s.Text().GetTextLength()));
        s.PutWithCaretIn({{c.cue, "Character"}, {"Hi.", "Dialogue"}}, 0);
        Type(s.Text(), "(");
        EXPECT_EQ(Paragraph(), c.after) << c.cue;
        EXPECT_EQ(s.Caret(), c.caret) << c.cue;
        EXPECT_EQ(typefill->GetState(), 1) << c.cue;
        EXPECT_EQ(typefill->GetWindow()->GetRows().size(), 2u) << c.cue;
        typefill->Cancel();
    }
}

// A cue that carries the script's continued mark: "(" puts the new
// extension before the mark, with a space between them, and a chosen
// extension (Tab) goes there too.
TEST_F(QMTypefillParenthesesTest, TheParenthesisKeyOfACueWithItsContinuedMarkPutsTheExtensionBeforeIt) {
    QMTypefillLists(s.Text()).SetList({"(V.O.)", "(O.S.)"}, QMTypefillListKinds::kExtensions);
    const struct {
        const char* cue;
        int32_t caretIn;
        const char* after;
        const char* chosen;
    } cases[] = {
        {"JOHN (CONT'D)", 13, "JOHN ( (CONT'D)", "JOHN (V.O.) (CONT'D)"},
        // The caret in the name: "(" still goes before the mark.
        {"JOHN (CONT'D)", 2, "JOHN ( (CONT'D)", "JOHN (V.O.) (CONT'D)"},
    };
    for (const auto& c : cases) {
        s.Text().DeleteRange(QMRangeSpec(0, s.Text().GetTextLength()));
        s.PutWithCaretIn({{c.cue, "Character"}, {"Hi.", "Dialogue"}}, 0);
        s.Text().SetSelection({c.caretIn, c.caretIn});
        Type(s.Text(), "(");
        EXPECT_EQ(Paragraph(), c.after) << c.cue;
        EXPECT_EQ(s.Caret(), 6) << c.cue;
        EXPECT_EQ(typefill->GetState(), 1) << c.cue;
        ASSERT_EQ(typefill->GetWindow()->GetRows().size(), 2u) << c.cue;
        Press(s.Text(), 0x20007);
        EXPECT_EQ(Paragraph(), c.chosen) << c.cue;
        typefill->Cancel();
    }
}

}  // namespace
