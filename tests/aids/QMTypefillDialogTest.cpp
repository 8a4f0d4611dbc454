/*
 * Checks the dialog that edits a script's lists of names, one page for each list. SetCurrentList
 * picks the page, and Store, Alphabetize and Rebuild then change that page's list in the script's
 * text data at once, where the tests read it back. Revert returns to the lists as they stood when
 * the dialog was built, so a test must put its starting names into the script before it builds the
 * dialog.
 */
#include "QMTypefillDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QMSPTextData.h"
#include "QMTypefillLists.h"
#include "ShippedStrings.h"
#include "TypefillScript.h"

namespace {

using Names = std::vector<std::string>;
namespace Kinds = QMTypefillListKinds;

class QMTypefillDialogTest : public ::testing::Test {
protected:
    QMSPTextData& Data() { return s.Text().GetTextData(); }
    // Each list of a script holds the names given.
    void Fill(int32_t kind, const Names& names) { QMTypefillLists(s.Text()).SetList(names, kind); }
    // The dialog's kinds are one higher than the types NamesOfType takes, hence the minus one.
    Names NamesOf(int32_t kind) { return QMTypefillLists(s.Text()).NamesOfType(kind - 1); }

    // Members are built in the order declared, so the strings are there before the script and
    // outlast it.
    const ShippedStrings strings;
    TypefillScript s;
};

// A stored page keeps each name once, in the page's order, under the add
// rule of its list.
TEST_F(QMTypefillDialogTest, StoringAPageAppliesItsListsRules) {
    // Of names that differ only in case the first one stays, so "BOB" keeps out "bob". Empty names
    // are dropped, and so are the continued mark, with a straight or a curly quote, and the "(NEW
    // LOCATION)" entry.
    const struct {
        int32_t kind;
        Names page;
        Names stored;
    } cases[] = {
        {Kinds::kCharacters, {"BOB", "bob", "", "ANN"}, {"BOB", "ANN"}},
        {Kinds::kExtensions, {"(V.O.)", "(CONT'D)", "(CONT\x92" "D)", "(O.S.)"}, {"(V.O.)", "(O.S.)"}},
        {Kinds::kSceneIntros, {"INT.", "int.", "EXT."}, {"INT.", "EXT."}},
        {Kinds::kLocations, {"HOUSE", "(NEW LOCATION)", "House"}, {"HOUSE"}},
        {Kinds::kTimesOfDay, {"NIGHT", "DAY"}, {"NIGHT", "DAY"}},
        {Kinds::kTransitions, {"CUT TO:", "", "cut to:"}, {"CUT TO:"}},
    };
    QMTypefillDialog dialog(s.Text());
    for (const auto& c : cases) {
        dialog.SetCurrentList(c.kind);
        dialog.Store(c.page);
        EXPECT_EQ(dialog.GetNames(), c.stored) << c.kind;
        // The script's own list must match right after the store, with no further step to commit
        // it.
        EXPECT_EQ(NamesOf(c.kind), c.stored) << c.kind;
    }
}

TEST_F(QMTypefillDialogTest, AnyOtherPageIsCharacters) {
    QMTypefillDialog dialog(s.Text());
    for (const int32_t kind : {0, 7, -1}) {
        // Starting from another page shows that an unknown kind switches to the characters and
        // does not just leave the page as it was.
        dialog.SetCurrentList(Kinds::kLocations);
        dialog.SetCurrentList(kind);
        EXPECT_EQ(dialog.GetListKind(), Kinds::kCharacters);
    }
}

// Cancel after editing two pages, rebuilding and sorting: every list as
// it was.
TEST_F(QMTypefillDialogTest, RevertPutsBackEveryListAsItWasWhenOpened) {
    Data().GetTypefillCharacters() = {QMCharacter("ZOE", "Alto"), QMCharacter("BOB")};
    Fill(Kinds::kLocations, {"PIER", "HOUSE"});
    QMTypefillDialog dialog(s.Text());
    // No page has been chosen yet: a new dialog starts on the characters, so this drops ZOE and
    // BOB.
    dialog.Store({"ANN"});
    dialog.SetCurrentList(Kinds::kLocations);
    dialog.Alphabetize();
    ASSERT_EQ(NamesOf(Kinds::kLocations), (Names{"HOUSE", "PIER"}));
    dialog.SetCurrentList(Kinds::kTransitions);
    dialog.Store({"FADE OUT."});
    dialog.Revert();
    EXPECT_EQ(NamesOf(Kinds::kCharacters), (Names{"ZOE", "BOB"}));
    // The actor must come back too, so putting back the names alone would not be enough.
    EXPECT_EQ(Data().GetTypefillCharacters().front().GetActorName(), "Alto");
    EXPECT_EQ(NamesOf(Kinds::kLocations), (Names{"PIER", "HOUSE"}));
    EXPECT_TRUE(NamesOf(Kinds::kTransitions).empty());
}

// Name order ignores case; a name comes before the longer ones it
// begins; a character keeps its actor, also through a store in other case.
TEST_F(QMTypefillDialogTest, AlphabetizingCharactersKeepsTheirActors) {
    Data().GetTypefillCharacters() = {QMCharacter("bobby", "Tenor"), QMCharacter("ZOE", "Alto"), QMCharacter("Bob")};
    QMTypefillDialog dialog(s.Text());
    // "BOBBY" finds the entry "bobby" whatever the case; the entry keeps its own spelling and its
    // actor.
    dialog.Store({"BOBBY", "ZOE", "Bob"});
    dialog.Alphabetize();
    const std::vector<QMCharacter>& characters = Data().GetTypefillCharacters();
    // A plain byte comparison would put "ZOE" before "bobby", since capitals sort ahead of small
    // letters.
    EXPECT_EQ(NamesOf(Kinds::kCharacters), (Names{"Bob", "bobby", "ZOE"}));
    EXPECT_EQ(characters[1].GetActorName(), "Tenor");
    EXPECT_EQ(characters[2].GetActorName(), "Alto");
}

TEST_F(QMTypefillDialogTest, RebuildingCountsTheScriptsCues) {
    s.Put({{"BOB", "Character"}, {"Hi.", "Dialogue"}, {"ANN", "Character"}, {"Hey.", "Dialogue"},
           {"ANN (V.O.)", "Character"}, {"Bye.", "Dialogue"}});
    Fill(Kinds::kCharacters, {"ZED"});
    QMTypefillDialog dialog(s.Text());
    // "ANN (V.O.)" counts for ANN, which gives her two cues to BOB's one, so she comes first. ZED
    // has no cue and goes.
    dialog.Rebuild();
    EXPECT_EQ(NamesOf(Kinds::kCharacters), (Names{"ANN", "BOB"}));
    dialog.SetCurrentList(Kinds::kExtensions);
    dialog.Rebuild();
    EXPECT_EQ(NamesOf(Kinds::kExtensions), (Names{"(V.O.)"}));
}

// Each page takes capitals when its element is set in capitals.
TEST_F(QMTypefillDialogTest, CapitalPagesFollowTheirElements) {
    QMElementList& list = s.script->GetElementList();
    // Scene intros, locations and times of day are all parts of a scene heading, so changing this
    // one element switches those three pages and leaves the others alone.
    for (int32_t i = 0; i < list.GetCount(); ++i)
        if (list.At(i).GetName() == "Scene Heading") list.At(i).GetFontSpec().SetStyle(0x8000);
    QMTypefillDialog dialog(s.Text());
    const struct {
        int32_t kind;
        bool capitals;
    } cases[] = {
        {Kinds::kCharacters, false}, {Kinds::kExtensions, false}, {Kinds::kSceneIntros, true},
        {Kinds::kLocations, true},   {Kinds::kTimesOfDay, true},  {Kinds::kTransitions, false},
    };
    for (const auto& c : cases) {
        dialog.SetCurrentList(c.kind);
        EXPECT_EQ(dialog.IsCapitalList(), c.capitals) << c.kind;
    }
}

}  // namespace
