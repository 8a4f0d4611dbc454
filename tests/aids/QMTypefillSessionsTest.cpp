/*
 * Drives Typefill with key presses in a script and checks what it suggests, which rows its window
 * shows and what ends up in the paragraph. A test fills the lists it needs, places the caret and
 * sends keys to the text; the installed Typefill reacts, and its state is then read back. In these
 * tests state 0 means that no list is open, 1 that names are being offered and 2 that the list of
 * elements is open.
 */
#include <gtest/gtest.h>

#include "QMTypefillLists.h"
#include "TypefillKeys.h"
#include "TypefillScript.h"

namespace {

namespace Keys = QMKeyCodes;
using Names = std::vector<std::string>;

class QMTypefillSessionsTest : public ::testing::Test {
protected:
    // Declared before the script, so it is still installed while the script is being destroyed at
    // the end of a test.
    InstalledTypefill typefill;
    TypefillScript s;
    QMTypefillLists lists{s.Text()};
    std::string Paragraph() {
        const auto range = s.Text().GetParagraphRange(s.Caret());
        std::string chars = s.Text().GetText(range);
        // The paragraph's range takes in its closing return, which the last paragraph of a text
        // does not have. Dropping it lets the tests compare both in the same way.
        if (!chars.empty() && chars.back() == '\r') chars.pop_back();
        return chars;
    }
    Names Rows() {
        Names rows;
        for (const auto& row : typefill->GetWindow()->GetRows()) rows.push_back(row.Label());
        return rows;
    }
};

TEST_F(QMTypefillSessionsTest, ALowerCaseLetterCompletesAListedName) {
    lists.SetList({"JOHN", "MARY"}, QMTypefillListKinds::kCharacters);
    s.PutWithCaretIn({{"Walks in.", "Action"}, {"", "Character"}, {"Later.", "Action"}}, 1);
    Type(s.Text(), "j");
    EXPECT_EQ(typefill->GetState(), 1);
    // The suggestion is only what is still to be typed: "j" is there already, so "OHN" is left.
    EXPECT_EQ(typefill->GetSuggestion(), "OHN");
    EXPECT_EQ(Rows(), Names{"JOHN"});
    Press(s.Text(), Keys::kRightArrow);
    // The typed letter takes the case of the name accepted.
    EXPECT_EQ(Paragraph(), "JOHN");
    EXPECT_EQ(typefill->GetState(), 0);
    EXPECT_FALSE(typefill->GetWindow()->IsVisible());
}

TEST_F(QMTypefillSessionsTest, ATransitionCompletesFromTheTransitionsListInCapitals) {
    lists.SetList({"CUT TO:", "DISSOLVE TO:"}, QMTypefillListKinds::kTransitions);
    s.PutAndGoToEnd({{"Walks in.", "Action"}, {"", "Transition"}});
    Type(s.Text(), "cu");
    // The typed "cu" matches whatever its case, and accepting the suggestion turns it into
    // capitals as well.
    EXPECT_EQ(typefill->GetSuggestion(), "T TO:");
    EXPECT_EQ(Rows(), Names{"CUT TO:"});
    Press(s.Text(), Keys::kRightArrow);
    EXPECT_EQ(Paragraph(), "CUT TO:");
}

TEST_F(QMTypefillSessionsTest, TypingOnNarrowsAndEscapeKeepsWhatWasTyped) {
    lists.SetList({"JOHN", "JANE", "JOANNA"}, QMTypefillListKinds::kCharacters);
    s.PutAndGoToEnd({{"", "Character"}});
    Type(s.Text(), "jo");
    // The "o" rules out JANE. The rows keep the order of the list, as sorted rows would begin with
    // JOANNA.
    EXPECT_EQ(Rows(), (Names{"JOHN", "JOANNA"}));
    Press(s.Text(), Keys::kEscape);
    EXPECT_EQ(Paragraph(), "jo");
    EXPECT_EQ(typefill->GetSuggestion(), "");
    EXPECT_FALSE(typefill->GetWindow()->IsVisible());
}

TEST_F(QMTypefillSessionsTest, TypingInTheMiddleOfAParagraphNeverCompletes) {
    lists.SetList({"JOHN"}, QMTypefillListKinds::kCharacters);
    s.Put({{"AB", "Character"}});
    // The caret stands between A and B, so there is text after it when the letter is typed.
    s.Text().SetSelection({1, 1});
    Type(s.Text(), "j");
    EXPECT_EQ(typefill->GetState(), 0);
}

TEST_F(QMTypefillSessionsTest, ASceneIntroCompletesWithItsSeparatorAndTabStaysInTheHeading) {
    lists.SetList({"INT", "EXT"}, QMTypefillListKinds::kSceneIntros);
    lists.SetList({"HOUSE"}, QMTypefillListKinds::kLocations);
    s.PutAndGoToEnd({{"", "Scene Heading"}});
    Type(s.Text(), "I");
    // The list holds "INT" without a period; the period and blank come from the separator added to
    // the suggestion.
    EXPECT_EQ(typefill->GetSuggestion(), "NT. ");
    Press(s.Text(), Keys::kTab);
    EXPECT_EQ(Paragraph(), "INT. ");
    // With the intro and its separator in place, the next letter is matched against the locations.
    Type(s.Text(), "h");
    EXPECT_EQ(typefill->GetSuggestion(), "OUSE");
}

TEST_F(QMTypefillSessionsTest, TabAtTheLocationEndOpensTimesOfDayWithTheirSeparator) {
    lists.SetList({"DAY", "NIGHT"}, QMTypefillListKinds::kTimesOfDay);
    s.PutAndGoToEnd({{"INT. HOUSE", "Scene Heading"}});
    // Tab puts in the separator " - " itself. No letter of a time has been typed yet, so both
    // times are offered.
    Press(s.Text(), Keys::kTab);
    EXPECT_EQ(Paragraph(), "INT. HOUSE - ");
    EXPECT_EQ(Rows(), (Names{"DAY", "NIGHT"}));
    Press(s.Text(), Keys::kDownArrow);  // accepts the selected row, DAY
    EXPECT_EQ(Paragraph(), "INT. HOUSE - DAY");
}

// The cue two speeches back is guessed for a new cue: A, B, then A again.
TEST_F(QMTypefillSessionsTest, TheThirdCueOfAnExchangeIsGuessed) {
    lists.SetList({"ANN", "BOB"}, QMTypefillListKinds::kCharacters);
    s.PutAndGoToEnd({{"INT. HOUSE - DAY", "Scene Heading"},
                     {"ANN", "Character"},
                     {"Hi.", "Dialogue"},
                     {"BOB", "Character"},
                     {"Hello.", "Dialogue"},
                     {"", "Character"},
                     {"Later.", "Action"}});
    // "Later." has six characters and the empty cue's return is one more, so seven back from the
    // end is the empty cue.
    s.Text().SetSelection({s.Text().GetTextLength() - 7, s.Text().GetTextLength() - 7});
    // No key is pressed here, so the test itself tells Typefill that the element changed; that is
    // what makes it guess.
    typefill->ElementChanged(&s.Text());
    EXPECT_EQ(typefill->GetCharacterGuess(), "ANN");
    // Nothing has been typed, so the suggestion is the whole name.
    EXPECT_EQ(typefill->GetSuggestion(), "ANN");
    Press(s.Text(), Keys::kRightArrow);
    EXPECT_EQ(Paragraph(), "ANN");
}

TEST_F(QMTypefillSessionsTest, NoGuessAcrossASceneHeadingOrForAnUnknownName) {
    lists.SetList({"ANN", "BOB"}, QMTypefillListKinds::kCharacters);
    s.PutAndGoToEnd({{"ANN", "Character"},
                     {"Hi.", "Dialogue"},
                     {"EXT. GARDEN - DAY", "Scene Heading"},
                     {"BOB", "Character"},
                     {"Hello.", "Dialogue"},
                     {"", "Character"}});
    // Both names are in the list, so it is the scene heading between ANN and BOB that prevents the
    // guess.
    typefill->ElementChanged(&s.Text());
    EXPECT_EQ(typefill->GetCharacterGuess(), "");
}

TEST_F(QMTypefillSessionsTest, NoGuessForANameMissingFromTheList) {
    lists.SetList({"BOB"}, QMTypefillListKinds::kCharacters);
    // The heading comes before both cues this time, so ANN would be the guess if the list had her.
    s.PutAndGoToEnd({{"INT. A", "Scene Heading"}, {"ANN", "Character"}, {"Hi.", "Dialogue"},
                     {"BOB", "Character"}, {"Yo.", "Dialogue"}, {"", "Character"}});
    typefill->ElementChanged(&s.Text());
    EXPECT_EQ(typefill->GetCharacterGuess(), "");
}

TEST_F(QMTypefillSessionsTest, ReturnLearnsTheCueAndTheContinuedMarkIsNotLearned) {
    s.PutAndGoToEnd({{"MARY (CONT'D)", "Character"}});
    Press(s.Text(), Keys::kEnter);
    // The bare name lands in type 0, and type 1 stays empty because the mark is not an extension
    // to learn.
    EXPECT_EQ(lists.NamesOfType(0), Names{"MARY"});
    EXPECT_EQ(lists.NamesOfType(1), Names{});
}

TEST_F(QMTypefillSessionsTest, ReturnInAnEmptyParagraphOpensTheElementListOnTheCurrentElement) {
    s.PutAndGoToEnd({{"Walks.", "Action"}, {"", "Action"}});
    // In an empty paragraph Return opens the list in place of starting a new paragraph.
    Press(s.Text(), Keys::kEnter);
    EXPECT_EQ(typefill->GetState(), 2);
    EXPECT_EQ(Rows(), (Names{"Action", "Character", "Parenthetical", "Dialogue", "Scene Heading", "Transition",
                             "General"}));
    EXPECT_EQ(typefill->GetWindow()->GetSelectedRow().name, "Action");
    // Return again applies the selected element: nothing changes.
    Press(s.Text(), Keys::kEnter);
    EXPECT_EQ(typefill->GetState(), 0);
    EXPECT_EQ(s.Name(s.Caret()), "Action");
    // The one return is the one between the two paragraphs; neither press of the key added
    // another.
    EXPECT_EQ(s.Chars(), "Walks.\r");
}

// The writer who types on after the list opened types text: the letter
// ("c", which would name Character) goes into the paragraph, whose
// element stays.
TEST_F(QMTypefillSessionsTest, ALetterTypedOnClosesTheElementListAndIsTyped) {
    s.PutWithCaretIn({{"Walks.", "Action"}, {"", "Action"}, {"Later.", "Action"}}, 1);
    Press(s.Text(), Keys::kEnter);
    // Stops the test if the list did not open, since the letter would then prove nothing about
    // closing it.
    ASSERT_EQ(typefill->GetState(), 2);
    Type(s.Text(), "c");
    EXPECT_EQ(typefill->GetState(), 0);
    EXPECT_FALSE(typefill->GetWindow()->IsVisible());
    EXPECT_EQ(s.Name(s.Caret()), "Action");
    EXPECT_EQ(s.Chars(), "Walks.\rc\rLater.");
}

// Typed on into the time of day, the list of places goes; the times
// follow, and the time typed out leaves nothing up.
TEST_F(QMTypefillSessionsTest, TypingPastTheLocationClosesItsListAndTheTimeTypedOutClosesThatToo) {
    lists.SetList({"KITCHEN", "KITCHEN GARDEN"}, QMTypefillListKinds::kLocations);
    lists.SetList({"DAY", "NIGHT"}, QMTypefillListKinds::kTimesOfDay);
    s.PutAndGoToEnd({{"int. ", "Scene Heading"}});
    Type(s.Text(), "kitchen");
    ASSERT_EQ(typefill->GetState(), 1);
    // "kitchen" is already a full name, but the list stays open because KITCHEN GARDEN begins with
    // it too.
    ASSERT_EQ(Rows(), (Names{"KITCHEN", "KITCHEN GARDEN"}));
    // The separator ends the location, so "N" is matched against the times of day and leaves only
    // NIGHT.
    Type(s.Text(), " - N");
    EXPECT_EQ(typefill->GetState(), 1);
    EXPECT_EQ(Rows(), (Names{"NIGHT"}));
    Type(s.Text(), "IGHT");
    // NIGHT was the only row left and is now typed in full, so there is nothing more to complete.
    EXPECT_EQ(typefill->GetState(), 0);
    EXPECT_FALSE(typefill->GetWindow()->IsVisible());
    // No suggestion was accepted, so the small letters stay as they were typed.
    EXPECT_EQ(s.Chars(), "int. kitchen - NIGHT");
}

TEST_F(QMTypefillSessionsTest, ShiftReturnInAnEmptyParagraphOpensNoList) {
    s.PutAndGoToEnd({{"Walks.", "Action"}, {"", "Action"}});
    // The text is the same as in the test where plain Return opens the list; only the Shift key
    // differs.
    Press(s.Text(), Keys::kEnter, QMModifiers::kShift);
    EXPECT_EQ(typefill->GetState(), 0);
}

TEST_F(QMTypefillSessionsTest, SessionsLetGoOfAScriptThatIsDestroyed) {
    lists.SetList({"JOHN"}, QMTypefillListKinds::kCharacters);
    s.PutAndGoToEnd({{"", "Character"}});
    Type(s.Text(), "j");
    ASSERT_EQ(typefill->GetState(), 1);
    // The lists member was built over this script's text, so neither it nor s.Text() may be used
    // from here on.
    s.script.reset();
    // The session itself lives on and only drops its pointer to the text, so Current() can still
    // be called.
    EXPECT_EQ(typefill->Current()->GetText(), nullptr);
    EXPECT_FALSE(typefill->GetWindow()->IsVisible());
    // Nothing reaches into the destroyed script any more.
    typefill->Cancel();
    typefill->HideAll();
    EXPECT_EQ(typefill->GetCompletion(), "");
}

}  // namespace
