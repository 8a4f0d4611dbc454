/*
 * Checks what happens when a typed character replaces a selection that crosses or touches cues,
 * parentheticals and dialogue. The first tests send key events to a real text object, so adjusting
 * the selection, replacing it and recording the undo run together. The later ones build ranges
 * over a fake script text and check their answers about elements, returns and paragraph bounds,
 * and when AdjustForTyping must leave things alone. Offsets are half-open, and a paragraph's
 * closing return belongs to that paragraph.
 */
#include "QMSPTextRange.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QMElement.h"
#include "QMKeyEvent.h"
#include "RealScriptSupport.h"
#include "ScriptTestSupport.h"

// Typing over a selection in a script keeps cues, parentheticals and
// dialogue apart: driven through the keys of the real text object, and the
// range's own questions asked over a plain script text.

namespace {

using R = QMGenericRange<int>;
using Paragraphs = std::vector<std::pair<std::string, const char*>>;

void Type(QMTxText& text, char c) {
    // The cast to unsigned char keeps characters above 127 from turning into negative codes.
    QMKeyEvent event(QMKey::QMKeyFromCharacter(static_cast<unsigned char>(c), 0));
    text.CharTyped(event);
}

const Paragraphs kCueAndDialogue = {{"JOHN", "Character"}, {"Hello there", "Dialogue"}};
const Paragraphs kCueParentheticalDialogue = {
    {"JOHN", "Character"}, {"(beat)", "Parenthetical"}, {"Hello there", "Dialogue"}};

}  // namespace

TEST(QMSPTextRangeTyping, TypingOverASelectionKeepsCuesAndBracketsApart) {
    const struct {
        const char* what;
        // A reference to one of the shared constants above, which live as long as the program, so
        // the table copies no paragraphs.
        const Paragraphs& paragraphs;
        R selection;
        char typed;
        std::string expected;
    } cases[] = {
        {"cue into dialogue", kCueAndDialogue, {2, 8}, 'E', "JOE\rlo there"},
        {"whole cue line into dialogue", kCueAndDialogue, {0, 8}, 'X', "JOHN\rXlo there"},
        {"up to the closing bracket", kCueParentheticalDialogue, {8, 11}, 'x', "JOHN\r(bex)\rHello there"},
        {"from the opening bracket", kCueParentheticalDialogue, {5, 8}, 'x', "JOHN\r(xat)\rHello there"},
        {"the whole parenthetical", kCueParentheticalDialogue, {5, 11}, 'x', "JOHN\rx\rHello there"},
        {"cue into parenthetical", kCueParentheticalDialogue, {2, 8}, 'E', "JOE\r(at)\rHello there"},
        {"within one dialogue", kCueAndDialogue, {6, 8}, 'x', "JOHN\rHxlo there"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RealScript f;
        f.Put(c.paragraphs);
        f.Tx().SelectRange(QMRangeSpec(c.selection), QMRedraw::kNo);
        // With 2 to 8 selected in "JOHN\rHello there", "HN" and "Hel" go, the return between them
        // stays and 'E' joins the cue. From 0 to 8 the cue is kept whole and 'X' lands in the
        // dialogue. A bracket at the edge of a partly selected parenthetical survives, but
        // selecting "(beat)" entirely replaces the brackets too.
        Type(f.Tx(), c.typed);
        EXPECT_EQ(f.Chars(), c.expected);
    }
}

TEST(QMSPTextRangeTyping, TheCueAndDialogueStayTheirElementsAndOneUndoRestoresTheText) {
    RealScript f;
    f.Put(kCueAndDialogue);
    f.Tx().SelectRange(QMRangeSpec(2, 8), QMRedraw::kNo);
    Type(f.Tx(), 'E');
    ASSERT_EQ(f.Chars(), "JOE\rlo there");
    EXPECT_EQ(f.Name(0), "Character");
    EXPECT_EQ(f.Name(4), "Dialogue");
    // The caret stands after the typed 'E', in the cue and before the kept return.
    EXPECT_EQ(f.Tx().GetSelectionRange(), R(3, 3));

    // Keeping the paragraphs apart must not add an undo step of its own: a single entry brings
    // back both the cue and the dialogue.
    ASSERT_EQ(f.undoStack.undo.size(), 1u);
    f.undoStack.UndoLast();
    EXPECT_EQ(f.Chars(), "JOHN\rHello there");
}

// A parenthetical that is the script's last paragraph has no closing
// return: its closing bracket is kept all the same.
TEST(QMSPTextRangeTyping, ALastParentheticalKeepsItsClosingBracket) {
    RealScript f;
    f.Put({{"JOHN", "Character"}, {"(beat)", "Parenthetical"}});
    // The selection "at)" runs to 11, the very end of the text, so no return follows the bracket.
    f.Tx().SelectRange(QMRangeSpec(8, 11), QMRedraw::kNo);
    Type(f.Tx(), 'x');
    EXPECT_EQ(f.Chars(), "JOHN\r(bex)");
}

namespace {

// Scene Heading, Character, Dialogue, Parenthetical, Dialogue, Action.
struct Scene : ScriptFixture {
    Scene()
        : ScriptFixture("INT. ROOM\rJOHN\rHello\r(beat)\rBye\rHe goes.", {3, 5, 7, 6, 7, 4}) {}
    QMSPTextRange Range(int32_t start, int32_t end) {
        return QMSPTextRange::QMSPTextRangeFromSpec(*script, QMRangeSpec(start, end));
    }
    // A null element, as when no paragraph follows, becomes an empty string that the tables can
    // compare.
    static std::string Name(const QMElement* element) { return element ? element->GetName() : ""; }
};

}  // namespace

TEST(QMSPTextRange, AnswersInTermsOfElements) {
    Scene s;
    // Paragraphs: heading [0,10) cue [10,15) dialogue [15,21)
    // parenthetical [21,28) dialogue [28,32) action [32,40).
    const struct {
        R range;
        const char* first;
        // Taken from the last character inside the range: 10 to 15 ends with the cue's return, so
        // the answer is Character although offset 15 already belongs to the dialogue.
        const char* last;
        // Counted from the paragraph that holds the end offset, unlike the last element. For 10 to
        // 15 that is the dialogue, so the next one is the Parenthetical; an end in the action has
        // none.
        const char* next;
        bool heading;
        bool startsReturn;
        bool endsReturn;
        // A range that starts on the closing return does not count as starting in the cue: 14 to
        // 17 gives false, though its first element is Character.
        bool cueOrParenthetical;
    } cases[] = {
        {{10, 17}, "Character", "Dialogue", "Parenthetical", false, false, false, true},
        {{10, 15}, "Character", "Character", "Parenthetical", false, false, true, true},
        {{14, 17}, "Character", "Dialogue", "Parenthetical", false, true, false, false},
        {{5, 12}, "Scene Heading", "Character", "Dialogue", true, false, false, false},
        {{9, 10}, "Scene Heading", "Scene Heading", "Dialogue", true, true, true, false},
        {{10, 10}, "Character", "Character", "Dialogue", false, false, false, true},
        {{22, 35}, "Parenthetical", "Action", "", false, false, false, true},
        {{32, 40}, "Action", "Action", "", false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.range.GetStart() << ".." << c.range.GetEnd());
        const QMSPTextRange range = s.Range(c.range.GetStart(), c.range.GetEnd());
        EXPECT_EQ(Scene::Name(range.FirstElement()), c.first);
        EXPECT_EQ(Scene::Name(range.LastElement()), c.last);
        EXPECT_EQ(Scene::Name(range.NextParagraphElement()), c.next);
        EXPECT_EQ(range.HasSceneHeading(), c.heading);
        EXPECT_EQ(range.StartsWithReturn(), c.startsReturn);
        EXPECT_EQ(range.EndsWithReturn(), c.endsReturn);
        EXPECT_EQ(range.StartsInCueOrParenthetical(), c.cueOrParenthetical);
    }
}

TEST(QMSPTextRange, ParagraphBoundsIncludeTheClosingReturn) {
    Scene s;
    const QMSPTextRange range = s.Range(12, 35);
    EXPECT_EQ(range.ParagraphOfStart(), R(10, 15));
    // The last paragraph has no closing return, so its bounds stop at the text's length, 40.
    EXPECT_EQ(range.ParagraphOfEnd(), R(32, 40));
    EXPECT_TRUE(range.EndParagraphIsLast());
    EXPECT_FALSE(s.Range(12, 17).EndParagraphIsLast());
}

TEST(QMSPTextRange, ASelectionEndingWithAClosingReturnIsNeverAdjusted) {
    // These end just after the returns at 20, 27 and 14. The first also runs from a cue into
    // dialogue, so it is the closing return that rules out an adjustment.
    for (const R selection : {R(12, 21), R(23, 28), R(0, 15)}) {
        SCOPED_TRACE(testing::Message() << selection.GetStart() << ".." << selection.GetEnd());
        // A new scene for each selection, so a change to the text in one round could not affect
        // the next.
        Scene s;
        const std::string before = s.base->fText;
        QMSPTextRange range = s.Range(selection.GetStart(), selection.GetEnd());
        range.AdjustForTyping();
        EXPECT_EQ(range.GetRange(), selection);
        // The text is compared as well as the range, since an adjustment could show in either.
        EXPECT_EQ(s.base->fText, before);
    }
}

TEST(QMSPTextRange, TheSelectionRangeIsTheTextsSelection) {
    Scene s;
    s.base->SetSelection({12, 17});
    const QMSPTextRange range = QMSPTextRange::QMSPTextRangeFromSelection(*s.script);
    EXPECT_EQ(range.GetRange(), R(12, 17));
    // Compares addresses: the range refers to the script it was made from, not to a copy.
    EXPECT_EQ(&range.GetScript(), s.script.get());
}
