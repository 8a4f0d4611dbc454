/*
 * Checks what a typed colon or full stop does at the end of a paragraph. When the words form a
 * transition, CompleteTransition puts in the character, sets the element where needed and opens
 * the next paragraph with the right element, all as one undoable action. Otherwise it returns
 * false and leaves text and undo stack alone, so the caller can type the character normally. Each
 * check runs on a script with a following paragraph "X", which shows where the new paragraph
 * lands.
 */
#include "QMTransitionCompletion.h"

#include <gtest/gtest.h>

#include "RealScriptSupport.h"

// Typing a colon after a transition's words, on the real text object with
// its undo.

namespace {

// Adds the two elements that the base script lacks. Their Return keys matter: the paragraph opened
// after a transition takes the element named there, here a Scene Heading.
struct TransitionScript : RealScript {
    TransitionScript() {
        QMElement heading = NewElement("Scene Heading");
        heading.SetReturnKey("Action");
        QMElement transition = NewElement("Transition");
        transition.SetReturnKey("Scene Heading");
        script->GetElementList().Append(heading);
        script->GetElementList().Append(transition);
    }
    // Types the colon at the end of the first paragraph as the key route
    // does; an Action paragraph follows it.
    bool TypeColonAfter(const std::string& words, const char* element, char typed = ':') {
        Put({{words, element}, {"X", "Action"}});
        // An empty selection at the end of the words. Completion gets the character as an
        // argument, so it is not yet in the text.
        Text().SetSelection({static_cast<int>(words.size()), static_cast<int>(words.size())});
        return CompleteTransition(Text(), Text().GetTypeCodeAt(0), typed);
    }
};

class TransitionTest : public ::testing::Test, public TransitionScript {};

}  // namespace

// "cut to:" fills offsets 0 to 6 and its paragraph mark stands at 7, so the new empty paragraph
// begins at 8, where the caret must be. Character, element change and new paragraph have to share
// one undo object, or a single undo would leave part of them behind.
TEST_F(TransitionTest, CutToBecomesATransitionAndOneUndoRestoresIt) {
    ASSERT_TRUE(TypeColonAfter("cut to", "Action"));
    EXPECT_EQ(Chars(), "cut to:\r\rX");
    EXPECT_EQ(Name(0), "Transition");
    EXPECT_EQ(Name(8), "Scene Heading");
    EXPECT_EQ(Text().GetSelectionRange(), QMGenericRange<int>(8, 8));
    ASSERT_EQ(undoStack.undo.size(), 1u);
    undoStack.UndoLast();
    EXPECT_EQ(Chars(), "cut to\rX");
    EXPECT_EQ(Name(0), "Action");
}

// Here the first paragraph keeps its element, so the following heading cannot come from Action's
// Return key.
TEST_F(TransitionTest, FadeInStaysActionAndOpensTheNextParagraph) {
    ASSERT_TRUE(TypeColonAfter("FADE IN", "Action"));
    EXPECT_EQ(Chars(), "FADE IN:\r\rX");
    EXPECT_EQ(Name(0), "Action");
    EXPECT_EQ(Name(9), "Scene Heading");
}

TEST(TransitionCompletion, OtherTextsAndElementsAreLeftToOrdinaryTyping) {
    const std::pair<const char*, const char*> cases[] = {
        {"CUT", "Action"},                      // too short
        {"A VERY LONG DISSOLVE TO", "Action"},  // 23 characters
        {"SMASH CUT TO", "Dialogue"},           // not a heading or action
        {"HE WALKS", "Action"},                 // no transition ending
    };
    for (const auto& [words, element] : cases) {
        SCOPED_TRACE(words);
        // A new script for each row keeps the text and undo stack of one case out of the next.
        TransitionScript fresh;
        EXPECT_FALSE(fresh.TypeColonAfter(words, element));
        EXPECT_EQ(fresh.Chars(), std::string(words) + "\rX");
        EXPECT_TRUE(fresh.undoStack.undo.empty());
    }
}

// A full stop ends the transitions written with one, and only those.
TEST(TransitionCompletion, AFullStopCompletesFadeOutAndCutsToBlack) {
    // The whole phrase counts, not its last word: "They walk out" and "He goes to black" stay
    // Action. "cut to" and "FADE IN" need a colon.
    const std::pair<const char*, bool> cases[] = {
        {"fade out", true},        {"FADE TO BLACK", true}, {"CUT TO BLACK", true},
        {"They walk out", false},  {"cut to", false},       {"FADE IN", false},
        {"He goes to black", false},
    };
    for (const auto& [words, completes] : cases) {
        SCOPED_TRACE(words);
        TransitionScript fresh;
        EXPECT_EQ(fresh.TypeColonAfter(words, "Action", '.'), completes);
        EXPECT_EQ(fresh.Name(0), completes ? "Transition" : "Action");
        EXPECT_EQ(fresh.Chars(), std::string(words) + (completes ? ".\r\rX" : "\rX"));
    }
}

TEST_F(TransitionTest, TwelveCharactersEndingInToComplete) {
    // The words have eleven characters; the typed colon makes twelve.
    ASSERT_TRUE(TypeColonAfter("DISSOLVE TO", "Scene Heading"));
    EXPECT_EQ(Name(0), "Transition");
}

TEST_F(TransitionTest, WithoutAReturnElementOnlyALineBreakGoesIn) {
    Put({{"HELLO", "Action"}});
    Text().SetSelection({5, 5});
    // The "\n" breaks the line inside the paragraph, where "\r" would end it, so the Action
    // element stays in force.
    InsertParagraphOfElement(Text(), Element("Character"));  // no Return element set
    EXPECT_EQ(Chars(), "HELLO\n");
    EXPECT_EQ(Name(0), "Action");
}
