/*
 * Checks how Return and Tab behave in the script pane, depending on the paragraph's element, the
 * caret's place in it and the modifiers. One table asks the key handler factory directly whether
 * it refuses a key; the other tests send keys through a created handler and look at the text, the
 * element names and the undo stack. Keys act at the current selection, so the caret is always
 * placed before a key is sent.
 */
#include "QMScriptPaneKeyHandlers.h"

#include <gtest/gtest.h>

#include "QMTextKeyEvent.h"
#include "TypefillScript.h"

namespace {

namespace Keys = QMKeyCodes;

QMKeyEvent KeyOf(uint32_t code, QMModifiers modifiers = QMModifiers::kNone) {
    return QMKeyEvent(modifiers, 0, QMKey::QMKeyFromCode(code));
}

class QMScriptPaneKeysTest : public ::testing::Test {
protected:
    TypefillScript s;
    QMScriptPaneKeyHandlerFactory keys{s.Text()};
    // Returns what HandleKey reports. True doesn't mean that the text changed: a Tab inside an
    // Action paragraph returns true and does nothing, whereas a refused Return gives false.
    bool Press(uint32_t code, QMModifiers modifiers = QMModifiers::kNone) {
        return keys.CreateKeyHandler(s.pane, KeyOf(code, modifiers))->HandleKey();
    }
};

struct RefusalCase {
    const char* text;
    const char* element;
    int32_t caret;
    uint32_t key;
    QMModifiers modifiers;
    bool refused;
};

TEST_F(QMScriptPaneKeysTest, ReturnAndTabAreRefusedWhereTheyWouldSplitAParagraph) {
    const auto none = QMModifiers::kNone, shift = QMModifiers::kShift;
    // Return inside a cue, scene heading or transition is refused, but Action and Dialogue may be
    // split. In "(beat)" offset 5, just before the closing parenthesis, already counts as the end,
    // while 4 is still inside the word. Tab at the start of a filled cue or dialogue is refused
    // too.
    const RefusalCase cases[] = {
        {"BOB", "Character", 1, Keys::kEnter, none, true},
        {"BOB", "Character", 0, Keys::kEnter, none, false},
        {"BOB", "Character", 3, Keys::kEnter, none, false},
        {"BOB", "Character", 3, Keys::kTab, none, false},
        {"BOB", "Character", 0, Keys::kTab, none, true},
        {"(beat)", "Parenthetical", 5, Keys::kEnter, none, false},
        {"(beat)", "Parenthetical", 5, Keys::kTab, none, false},
        {"(beat)", "Parenthetical", 4, Keys::kEnter, none, true},
        {"(beat)", "Parenthetical", 4, Keys::kTab, none, true},
        {"Walks.", "Action", 2, Keys::kEnter, none, false},
        {"Walks.", "Action", 2, Keys::kTab, none, false},
        {"Walks.", "Action", 2, Keys::kTab, shift, true},
        {"Hi.", "Dialogue", 1, Keys::kEnter, none, false},
        {"Hi.", "Dialogue", 0, Keys::kTab, none, true},
        {"INT. HOUSE", "Scene Heading", 3, Keys::kEnter, none, true},
        {"INT. HOUSE", "Scene Heading", 3, Keys::kTab, none, false},
        {"CUT TO:", "Transition", 2, Keys::kEnter, none, true},
    };
    s.Put({{"", "Action"}});
    for (const RefusalCase& c : cases) {
        // Clears the previous case, so that the new paragraph starts at 0 and the caret values
        // count from its first character.
        s.Text().DeleteRange(QMRangeSpec(0, s.Text().GetTextLength()));
        s.Put({{c.text, c.element}});
        s.Text().SetSelection({c.caret, c.caret});
        const QMTextKeyEvent event(KeyOf(c.key, c.modifiers), s.Text());
        // RefusesKey is static and only judges the event; no handler is created, so the text isn't
        // edited by the key.
        EXPECT_EQ(QMScriptPaneKeyHandlerFactory::RefusesKey(event), c.refused)
            << c.text << " at " << c.caret << " key " << c.key;
    }
}

struct TabCase {
    const char* text;
    const char* element;
    QMModifiers modifiers;
    const char* next;
};

// Tab at the end of a paragraph starts a new one of the next element; in an
// empty one it changes the element. (A paragraph follows, since the text
// object gives the empty paragraph after its last return no element.)
TEST_F(QMScriptPaneKeysTest, TabMovesToTheNextElement) {
    const auto none = QMModifiers::kNone, shift = QMModifiers::kShift;
    // The same element can lead to different ones with and without text: Tab after "BOB" gives a
    // Parenthetical, but in an empty cue a Transition. Shift picks another target, as from Scene
    // Heading to Transition instead of Action.
    const TabCase cases[] = {
        {"INT. HOUSE", "Scene Heading", none, "Action"}, {"INT. HOUSE", "Scene Heading", shift, "Transition"},
        {"", "Scene Heading", none, "Action"},           {"", "Scene Heading", shift, "Transition"},
        {"Walks.", "Action", none, "Action"},            {"", "Action", none, "Character"},
        {"", "Action", shift, "Scene Heading"},          {"BOB", "Character", none, "Parenthetical"},
        {"", "Character", none, "Transition"},           {"", "Character", shift, "Action"},
        {"(beat)", "Parenthetical", none, "Dialogue"},   {"Hi.", "Dialogue", none, "Parenthetical"},
        {"", "Dialogue", none, "Parenthetical"},          {"CUT TO:", "Transition", none, "Scene Heading"},
        {"CUT TO:", "Transition", shift, "Character"},   {"", "Transition", shift, "Character"},
        {"Note.", "General", none, "General"},
    };
    for (const TabCase& c : cases) {
        s.Text().DeleteRange(QMRangeSpec(0, s.Text().GetTextLength()));
        s.PutWithCaretIn({{c.text, c.element}, {"After.", "Action"}}, 0);
        EXPECT_TRUE(Press(Keys::kTab, c.modifiers));
        // A new parenthetical comes with its parentheses.
        const std::string made = std::string(c.next) == "Parenthetical" ? "()" : "";
        const std::string text = c.text;
        // With text, a return is added: "BOB" becomes "BOB\r()\rAfter.". An empty paragraph gets
        // no return, so an empty Scene Heading leaves "\rAfter." and only its element changes.
        EXPECT_EQ(s.Chars(), (text.empty() ? "" : text + "\r") + made + "\rAfter.") << c.text;
        // Reading the name at the caret also checks that the caret ended up in the new or changed
        // paragraph.
        EXPECT_EQ(s.Name(s.Caret()), c.next) << c.text << " in " << c.element;
    }
}

TEST_F(QMScriptPaneKeysTest, ATabThatStartsAParagraphIsOneUndoStep) {
    s.PutWithCaretIn({{"BOB", "Character"}, {"After.", "Action"}}, 0);
    const size_t steps = s.undoStack.undo.size();
    Press(Keys::kTab);
    // The new return, the parentheses and the element change must share one step; otherwise a
    // single undo would leave part of "\r()" behind.
    ASSERT_EQ(s.undoStack.undo.size(), steps + 1);
    s.undoStack.UndoLast();
    EXPECT_EQ(s.Chars(), "BOB\rAfter.");
    EXPECT_EQ(s.Name(0), "Character");
}

TEST_F(QMScriptPaneKeysTest, TabInTheMiddleAndControlTabChangeNothing) {
    s.PutWithCaretIn({{"Walks.", "Action"}, {"", "Action"}, {"After.", "Action"}}, 0);
    s.Text().SetSelection({2, 2});
    EXPECT_TRUE(Press(Keys::kTab));
    EXPECT_EQ(s.Chars(), "Walks.\r\rAfter.");
    // Offset 7 is the empty Action paragraph, after the six characters of "Walks." and its return.
    // A plain Tab would turn it into Character there, so the unchanged name is due to Control.
    s.Text().SetSelection({7, 7});
    EXPECT_TRUE(Press(Keys::kTab, QMModifiers::kControl));
    EXPECT_EQ(s.Name(7), "Action");
}

TEST_F(QMScriptPaneKeysTest, ARefusedReturnLeavesTheCueWhole) {
    s.PutWithCaretIn({{"BOB", "Character"}, {"Hi.", "Dialogue"}}, 0);
    s.Text().SetSelection({1, 1});
    // Offset 1 is between "B" and "OB"; a split there would leave two broken cues, so the key is
    // refused and the text stays as it was.
    EXPECT_FALSE(Press(Keys::kEnter));
    EXPECT_EQ(s.Chars(), "BOB\rHi.");
}

}  // namespace
