/*
 * Checks what a script answers about its elements and cast without any view: the nearest speaker
 * before an offset, the conversion of one named element into another, the cast columns, entries
 * and custom order, and whether the caret's paragraph is empty. Each test builds a small script
 * from a text and one style code per paragraph. Offsets are found by searching the text or counted
 * by hand, with a return taking one place.
 */
#include "QMScript.h"

#include <gtest/gtest.h>

#include "QMRangeSpec.h"
#include "ScriptTestSupport.h"

namespace {

using Bare = QMScript::QMBareName;

}  // namespace

// The search goes back paragraph by paragraph, beginning with the one that holds the offset, and
// notes on the way whether it passed action or a heading. From "More." it passes "Walks." and
// "INT. HALL" before it reaches BOB at 0, so both flags are set. The bare form drops the "(V.O.)".
TEST(QMScript, FindPreviousCharacter) {
    ScriptFixture f("BOB (V.O.)\rHi.\rINT. HALL\rWalks.\rMore.", {5, 7, 3, 4, 4});
    struct Case {
        const char* from;
        Bare bare;
        int32_t offset;
        const char* name;
        bool action;
        bool heading;
    } cases[] = {
        {"Hi.", Bare::kYes, 0, "BOB", false, false},
        {"Hi.", Bare::kNo, 0, "BOB (V.O.)", false, false},
        {"BOB", Bare::kYes, 0, "BOB", false, false},  // its own paragraph first
        {"More.", Bare::kYes, 0, "BOB", true, true},
    };
    // One past the start puts the offset inside the paragraph, not on its border with the one
    // before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        const auto found = f.script->FindPreviousCharacter(f.Find(c.from) + 1, c.bare);
        EXPECT_EQ(found.offset, c.offset);
        EXPECT_EQ(found.name, c.name);
        EXPECT_EQ(found.passedAction, c.action);
        EXPECT_EQ(found.passedSceneHeading, c.heading);
    }
    // Offset 12 lies in "Walks."; with no speaker before it, the offset found is -1.
    ScriptFixture none("INT. HALL\rWalks.", {3, 4});
    EXPECT_EQ(none.script->FindPreviousCharacter(12, Bare::kYes).offset, -1);
}

TEST(QMScript, ConvertElementParagraphsBetweenUserDefinedElements) {
    ScriptFixture f("a\rb\rc", {21, 4, 21});
    for (const auto& [name, id] : {std::pair{"Lyric", 21}, std::pair{"Chorus", 22}}) {
        QMElement element;
        element.SetName(name);
        element.GetParagraphSpec().SetStyleSheetID(QMStyleSheetID::QMStyleSheetIDWithValues(id, id, true));
        f.script->GetElementList().Append(element);
    }
    // Both are user defined: the first element of that type is "End of
    // Act", yet the named element is what the paragraphs get.
    f.script->ConvertElementParagraphs("Lyric", "Chorus");
    EXPECT_EQ(f.Text().GetElementAt(0)->GetName(), "Chorus");
    EXPECT_EQ(f.Text().GetElementAt(4)->GetName(), "Chorus");
    EXPECT_EQ(f.Text().GetTypeCodeAt(2), 4);
    // No element is called "Missing", so the paragraphs keep the one they have.
    f.script->ConvertElementParagraphs("Chorus", "Missing");
    EXPECT_EQ(f.Text().GetElementAt(0)->GetName(), "Chorus");
}

TEST(QMScript, CastPreferences) {
    ScriptFixture f("", {4});
    f.script->SetCastColumns({{"CharacterColumnType", 40, "Bob"},
                              {"CharacterColumnType", 50, "bob"},
                              {"CharacterArcColumnType", 60, "Bob"},
                              {"CharacterColumnType", 70, "Ann"}});
    // Here the name has to match in case as well, so the "bob" column stays. The renamed columns
    // move to the end in their old order, with the new name in capitals.
    f.script->RenameCharacterColumns("Bob", "Robert");
    EXPECT_EQ(f.script->GetCastColumns(), (std::vector<QMCastColumn>{{"CharacterColumnType", 50, "bob"},
                                                                      {"CharacterColumnType", 70, "Ann"},
                                                                      {"CharacterColumnType", 40, "ROBERT"},
                                                                      {"CharacterArcColumnType", 60, "ROBERT"}}));

    QMCastEntryList list;
    list.Add("Bob", "A", true);
    // "BOB" finds the entry added as "Bob". The two descriptions are joined with an empty line
    // between them, and the entry goes on speaking. Ann is new, so she comes in as non-speaking
    // and is sorted before BOB.
    QMScript::MergeCastEntry("BOB", "B", list);
    QMScript::MergeCastEntry("Ann", "C", list);
    EXPECT_EQ(list.GetEntries(),
              (std::vector<QMCastEntry>{{"ANN", "C", false}, {"BOB", "A\r\rB", true}}));

    f.script->SetCustomCastOrderFromList(list);  // only with the custom order
    EXPECT_TRUE(f.script->GetCustomCastOrder().empty());
    f.script->SetCastSortOption(2);
    f.script->SetCustomCastOrderFromList(list);
    EXPECT_EQ(f.script->GetCustomCastOrder(), (std::vector<std::string>{"ANN", "BOB"}));
}

TEST(QMSPText, CurrentParagraphEmptyFeedsTheTabRule) {
    ScriptFixture f("Walks.\r\rMore", {4, 4, 4});
    const QMElement& action = f.Element("Action");
    // Offset 7 is the empty paragraph: "Walks." takes 0 to 5 and its return 6.
    f.base->fSelection = {7, 7};
    ASSERT_TRUE(f.Text().IsCurrentParagraphEmpty());
    EXPECT_EQ(action.GetNextType(QMShiftKey::kUp, QMParagraphFill::kEmpty), 5);
    f.base->fSelection = {2, 2};
    EXPECT_FALSE(f.Text().IsCurrentParagraphEmpty());
    // The text is 12 characters long, so 13 lies past its end and does not count as an empty
    // paragraph.
    f.base->fSelection = {13, 13};
    EXPECT_FALSE(f.Text().IsCurrentParagraphEmpty());
}
