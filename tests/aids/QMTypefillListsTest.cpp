/*
 * Checks how a script's name lists are learned from paragraphs, set, rebuilt, renamed and matched
 * against typed text. The lists object works on the script's own text data, so names the tests put
 * there directly are seen by it as well. SetList and RebuildList take a list kind, while
 * NamesOfType and the matching calls take a list type, and the two sets of constants must not be
 * mixed.
 */
#include "QMTypefillLists.h"
#include "QMTypefillParsers.h"

#include <gtest/gtest.h>

#include "StreamBytes.h"
#include "TypefillScript.h"

namespace {

using Names = std::vector<std::string>;
namespace Kinds = QMTypefillListKinds;
namespace Types = QMTypefillListTypes;

class QMTypefillListsTest : public ::testing::Test {
protected:
    TypefillScript s;
    // Built over the text of s, so it has to be declared after s.
    QMTypefillLists lists{s.Text()};
    Names Of(int32_t type) { return lists.NamesOfType(type); }
};

TEST_F(QMTypefillListsTest, LearningACueLearnsNameAndExtensionButNeverTheContinuedMark) {
    // One cue can feed two lists: this one gives JOHN to the characters and (V.O.) to the
    // extensions. The later "john" adds nothing, as case is ignored.
    lists.Learn("JOHN (V.O.)", 5);
    lists.Learn("JOHN (CONT'D)", 5);
    lists.Learn("MARY (cont\x92" "d)", 5);  // curly quote
    lists.Learn("john", 5);
    EXPECT_EQ(Of(Types::kCharacters), (Names{"JOHN", "MARY"}));
    EXPECT_EQ(Of(Types::kExtensions), (Names{"(V.O.)"}));
}

TEST_F(QMTypefillListsTest, LearningHeadingsAndTransitions) {
    lists.Learn("INT. HOUSE - DAY", 3);
    // The extra blank before the hyphen is not part of the location, and the period is not part of
    // the intro.
    lists.Learn("EXT. GARDEN  - NIGHT", 3);
    lists.Learn("  CUT TO:  ", 8);
    lists.Learn("Nothing to learn", 4);
    EXPECT_EQ(Of(Types::kSceneIntros), (Names{"INT", "EXT"}));
    EXPECT_EQ(Of(Types::kLocations), (Names{"HOUSE", "GARDEN"}));
    EXPECT_EQ(Of(Types::kTimesOfDay), (Names{"DAY", "NIGHT"}));
    EXPECT_EQ(Of(Types::kTransitions), (Names{"CUT TO:"}));
}

TEST_F(QMTypefillListsTest, SettingAListDropsEmptyNamesAndLaterDuplicates) {
    lists.SetList({"A", "a", "", "B"}, Kinds::kLocations);
    EXPECT_EQ(Of(Types::kLocations), (Names{"A", "B"}));
    lists.SetList({"(O.S.)", "(CONT'D)"}, Kinds::kExtensions);
    EXPECT_EQ(Of(Types::kExtensions), (Names{"(O.S.)"}));
}

TEST_F(QMTypefillListsTest, SettingCharactersKeepsAListedCharactersEntryAndActor) {
    s.Text().GetTextData().GetTypefillCharacters().emplace_back("Bob", "Voice 2");
    // "BOB" matches the stored "Bob", whose entry is kept whole, old spelling included. ANN is new
    // and so has no actor.
    lists.SetList({"BOB", "ANN"}, Kinds::kCharacters);
    const auto& characters = s.Text().GetTextData().GetTypefillCharacters();
    ASSERT_EQ(characters.size(), 2u);
    EXPECT_EQ(characters[0].GetName(), "Bob");
    EXPECT_EQ(characters[0].GetActorName(), "Voice 2");
    EXPECT_EQ(characters[1].GetActorName(), "");
}

TEST_F(QMTypefillListsTest, RebuildingCountsTheScriptMostFrequentFirstThenSilentCast) {
    s.Put({{"BOB", "Character"}, {"Hi.", "Dialogue"}, {"ANN", "Character"}, {"Hello.", "Dialogue"},
           {"BOB (O.S.)", "Character"}, {"Bye.", "Dialogue"}, {"INT. HOUSE - DAY", "Scene Heading"}});
    lists.Learn("OLD NAME", 5);
    // BOB has two cues, one of them with an extension, and ANN has one. WAITER never speaks and
    // follows from the names passed in; ANN, who is in both, is listed once. OLD NAME is in
    // neither and goes.
    lists.RebuildList(Kinds::kCharacters, {"ANN", "WAITER"});
    EXPECT_EQ(Of(Types::kCharacters), (Names{"BOB", "ANN", "WAITER"}));
    lists.RebuildList(Kinds::kExtensions);
    EXPECT_EQ(Of(Types::kExtensions), (Names{"(O.S.)"}));
    lists.RebuildList(Kinds::kLocations);
    EXPECT_EQ(Of(Types::kLocations), (Names{"HOUSE"}));
}

TEST_F(QMTypefillListsTest, RenamingReplacesWholeWordsInEveryListAndSortsCharacters) {
    lists.SetList({"ZED", "BOB", "OLD BOB", "BOBBY"}, Kinds::kCharacters);
    lists.SetList({"BOB'S HOUSE", "BOBBY'S CAR"}, Kinds::kLocations);
    // An apostrophe ends a word, so "BOB'S" is renamed while "BOBBY" is not. The characters are
    // sorted afterwards, but the locations keep their order.
    lists.RenameCharacter("bob", "ROBERT");
    EXPECT_EQ(Of(Types::kCharacters), (Names{"BOBBY", "OLD ROBERT", "ROBERT", "ZED"}));
    EXPECT_EQ(Of(Types::kLocations), (Names{"ROBERT'S HOUSE", "BOBBY'S CAR"}));
}

TEST_F(QMTypefillListsTest, MatchingByPrefix) {
    lists.SetList({"JOHN", "JANE", "MARY"}, Kinds::kCharacters);
    // JOHN and JANE both fit, and the one earlier in the list wins, not the one earlier in the
    // alphabet.
    EXPECT_EQ(lists.FindFirstMatch(Types::kCharacters, "j"), "JOHN");
    // A name shorter than the typed text cannot match, and empty text matches nothing here.
    EXPECT_EQ(lists.FindFirstMatch(Types::kCharacters, "JOHNNY"), "");
    EXPECT_EQ(lists.FindFirstMatch(Types::kCharacters, ""), "");
    // With the last argument true the rows come sorted, so JANE is ahead of JOHN despite the
    // list's order.
    const auto rows = lists.BuildMatchList(Types::kCharacters, "j", false, true);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "JANE");
    // The only row left is what was typed: nothing to complete.
    EXPECT_TRUE(lists.BuildMatchList(Types::kCharacters, "MARY", false, false).empty());
    // "mary" differs from MARY in case, so accepting the row would still change something and it
    // is offered.
    EXPECT_EQ(lists.BuildMatchList(Types::kCharacters, "mary", false, false).size(), 1u);
    // In an element shown in capitals "mary" already reads as MARY.
    EXPECT_TRUE(lists.BuildMatchList(Types::kCharacters, "mary", true, false).empty());
    EXPECT_EQ(lists.BuildMatchList(Types::kCharacters, "mar", true, false).size(), 1u);
}

TEST_F(QMTypefillListsTest, CharactersTravelWithTheTextDataAndTheirActors) {
    s.Text().GetTextData().GetTypefillCharacters().emplace_back("BOB", "Voice 2");
    const std::string bytes = WriteToBytes(s.Text().GetTextData());
    // Emptied first, so the names found below can only come from the bytes.
    s.Text().GetTextData().GetTypefillCharacters().clear();
    ReadFromBytes(bytes, s.Text().GetTextData());
    const auto& read = s.Text().GetTextData().GetTypefillCharacters();
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].GetName(), "BOB");
    EXPECT_EQ(read[0].GetActorName(), "Voice 2");
}

}  // namespace
