/*
 * Tests a scene as a handle made of a text and the offset of its heading. Each test builds its own
 * script, finds heading offsets by searching the text, and compares what the handle reads with
 * that text. Writes go through const handles, because titles, colours and cast entries are kept
 * with the heading's paragraph in the text and not in the handle. The cast tests depend on order:
 * entries and the sort option are set first, and a rebuild then merges them with the speakers
 * found in the scene.
 */
#include "QMScene.h"

#include <gtest/gtest.h>

#include "QMParagraphRun.h"
#include "SceneTestSupport.h"
#include "ScriptTestSupport.h"

namespace {

// Action before the first heading; scene A has two speakers.
const std::string kSceneText = "Before\rINT. A\rZED\rhi\rAMY\rho\rzed (O.S.)\rhey\rINT. B\rend";
// One code for each of the ten paragraphs: 3 for the headings, 5 for the speakers, 7 for their
// lines and 4 for the action.
const std::vector<int32_t> kSceneStyles = {4, 3, 5, 7, 5, 7, 5, 7, 3, 4};

// A question mark after a name marks an entry that does not speak, so a single comparison checks
// names, order and speaking together.
std::vector<std::string> CastNames(const QMCastEntryList& list) {
    std::vector<std::string> names;
    for (const QMCastEntry& entry : list.GetEntries()) names.push_back(entry.name + (entry.speaking ? "" : "?"));
    return names;
}

// Colour i is named after its index and has i in all three channels, so a wrong lookup shows in
// the name as well as in the value.
std::vector<QMNamedColor> FiveColors() {
    std::vector<QMNamedColor> colors;
    for (int32_t i = 0; i < 5; ++i) colors.emplace_back("c" + std::to_string(i), QMColor(i, i, i));
    return colors;
}

}  // namespace

TEST(QMScene, RangesAndHeadingsComeFromTheText) {
    ScriptFixture f(kSceneText, kSceneStyles);
    CharCountMeasure measure;
    const QMScene a(&f.Text(), f.Find("INT. A"));
    // The range ends where the next heading starts: 7 to 43 here, and 43 already belongs to scene
    // B.
    EXPECT_EQ(a.GetRange(), QMGenericRange<int>(f.Find("INT. A"), f.Find("INT. B")));
    EXPECT_EQ(a.GetHeadingText(), "INT. A");
    // The scene's last return is not measured: its text ends at 42, so the length is 42 - 7 = 35
    // chars.
    EXPECT_EQ(a.GetLengthText(), std::to_string(f.Find("\rINT. B") - f.Find("INT. A")) + " chars");
    EXPECT_FALSE(a.IsOmitted());
    EXPECT_TRUE(a.Equals(QMScene(&f.Text(), a.GetHeadingOffset())));
    EXPECT_FALSE(a.Equals(QMScene(&f.Text(), f.Find("INT. B"))));

    // Invalid handles and offsets past the text read as empty and ignore
    // writes.
    for (const QMScene& bad : {QMScene(), QMScene(&f.Text(), 999)}) {
        // The start lies above the end, so no offset can fall inside this range.
        EXPECT_EQ(bad.GetRange(), QMGenericRange<int>(INT_MAX, 0));
        EXPECT_EQ(bad.GetLengthText(), "0");
        EXPECT_EQ(bad.GetLength(), 0);
        EXPECT_EQ(bad.GetHeadingText(), "");
        EXPECT_EQ(bad.BeginParagraphs(), bad.EndParagraphs());
        bad.SetTitle("x");
        EXPECT_EQ(bad.GetTitle(), "");
        EXPECT_EQ(bad.GetColorValue(), 0);
    }
    // Neither the reads nor the ignored titles left a paragraph run behind.
    EXPECT_EQ(f.Text().GetParagraphDataMgr().GetRunCount(), 0);
}

TEST(QMScene, ColourValuesOutsideTheNamedColoursReadZero) {
    ScriptFixture f(kSceneText, kSceneStyles);
    const QMScene a(&f.Text(), f.Find("INT. A"));
    EXPECT_EQ(a.GetColorValue(), 0);  // no run, and reading made none
    EXPECT_EQ(f.Text().GetParagraphDataMgr().GetRunCount(), 0);

    f.Text().GetTextData().GetNamedColors().clear();
    a.SetColorValue(7);
    EXPECT_EQ(a.GetColorValue(), 0);  // no named colours at all
    EXPECT_EQ(a.GetNamedColor().GetName(), "");
    f.Text().GetTextData().GetNamedColors() = FiveColors();
    EXPECT_EQ(a.GetColorValue(), 0);  // 7 of five
    // An index outside the list falls back to entry 0, so the value and the named colour still
    // agree.
    EXPECT_EQ(a.GetNamedColor().GetName(), "c0");
    a.SetColorValue(4);
    EXPECT_EQ(a.GetColorValue(), 4);
    EXPECT_EQ(a.GetNamedColor().GetName(), "c4");

    a.SetColor(QMColor(9, 9, 9));  // no named colour has it
    // A colour that matches no entry leaves the earlier choice in place.
    EXPECT_EQ(a.GetColorValue(), 4);
    a.SetColor(QMColor(2, 2, 2));
    EXPECT_EQ(a.GetColorValue(), 2);
}

TEST(QMScene, SetHeadingTextKeepsTheSummary) {
    ScriptFixture f(kSceneText, kSceneStyles);
    const QMScene a(&f.Text(), f.Find("INT. A"));
    a.SetSummary("They meet.");
    a.SetTitle("Meeting");
    a.SetHeadingText("ext. garden - day");
    // The heading is stored as typed, 17 characters and its return from offset 7; the capitals
    // appear when it is read through GetHeadingText.
    EXPECT_EQ(f.base->fText.substr(7, 18), "ext. garden - day\r");
    EXPECT_EQ(a.GetHeadingText(), "EXT. GARDEN - DAY");
    EXPECT_EQ(a.GetSummary(), "They meet.");
    EXPECT_EQ(a.GetTitle(), "Meeting");
    EXPECT_EQ(f.Text().GetTypeCodeAt(7), 3);
}

TEST(QMScene, CastIsTheSpeakersInTheScriptsOrderWithTheNonSpeakingOnes) {
    ScriptFixture f(kSceneText, kSceneStyles);
    const QMScene a(&f.Text(), f.Find("INT. A"));
    a.AddCastEntry("amy", "", false);   // speaks too: becomes one speaking entry
    a.AddCastEntry("Guard", "watches", false);
    a.SetArcBeat("ZED", "leaves");

    f.script->SetCastSortOption(1);  // order of appearance
    a.RebuildCastList();
    // ZED speaks first, at 14, and AMY next, at 21. The cue "zed (O.S.)" adds no second entry,
    // since case and extension do not count. GUARD has no line and follows the speakers.
    EXPECT_EQ(CastNames(a.GetStoredCastList()), (std::vector<std::string>{"ZED", "AMY", "GUARD?"}));
    // The lookup ignores case and the blanks around the name.
    EXPECT_EQ(a.FindArcBeat(" zed\t"), "leaves");
    EXPECT_EQ(a.FindArcBeat("GUARD"), "watches");

    f.script->SetCastSortOption(0);  // by name
    a.RebuildCastList();
    EXPECT_EQ(CastNames(a.GetCastList()), (std::vector<std::string>{"AMY", "GUARD?", "ZED"}));

    f.script->SetCastSortOption(2);
    f.script->SetCustomCastOrder({"GUARD", "ZED"});
    a.RebuildCastList();
    // Names in the custom order come first; AMY is not among them and goes last.
    EXPECT_EQ(CastNames(a.GetCastList()), (std::vector<std::string>{"GUARD?", "ZED", "AMY"}));

    // Speaking entries are never removed by hand; non-speaking ones are.
    a.RemoveCastEntry("amy");
    a.RemoveCastEntry("guard");
    EXPECT_EQ(CastNames(a.GetStoredCastList()), (std::vector<std::string>{"ZED", "AMY"}));
    a.RenameCastEntry("ZED", "Zeb");
    // The new name is stored in capitals, the entry now stands after AMY, and its beat moves with
    // it.
    EXPECT_EQ(CastNames(a.GetStoredCastList()), (std::vector<std::string>{"AMY", "ZEB"}));
    EXPECT_EQ(a.FindArcBeat("ZEB"), "leaves");
}

TEST(QMScene, AStaleCastIsRebuiltByTheScriptWhenRead) {
    ScriptFixture f(kSceneText, kSceneStyles);
    const QMScene a(&f.Text(), f.Find("INT. A"));
    a.AddCastEntry("Guard", "", false);
    // Adding an entry by hand gives the heading a run but leaves its cast list marked as out of
    // date.
    ASSERT_FALSE(a.GetHeadingRun()->IsCastListCurrent());
    // No rebuild is asked for here: the read itself finds AMY and ZED in the text, keeps GUARD and
    // marks the list as current.
    EXPECT_EQ(CastNames(a.GetCastList()), (std::vector<std::string>{"AMY", "GUARD?", "ZED"}));
    EXPECT_TRUE(a.GetHeadingRun()->IsCastListCurrent());
}

TEST(QMScene, PagesAndNumbersAreReadFromTheText) {
    ScriptFixture f(kSceneText, kSceneStyles);
    // Scene A runs over pages 1 to 3; scene B starts on page 3.
    f.base->pageStarts = {0, f.Find("AMY"), f.Find("hey")};
    const QMScene a(&f.Text(), f.Find("INT. A"));
    const QMScene b(&f.Text(), f.Find("INT. B"));
    EXPECT_EQ(a.GetPage(), "1");
    // The pages start at 0, 21 and 39, and the scene covers 7 up to 43, so it touches all three.
    // Scene B starts at 43, after the last page start.
    EXPECT_EQ(a.GetPageLabels(), (std::set<std::string>{"1", "2", "3"}));
    EXPECT_EQ(b.GetPage(), "3");
    EXPECT_EQ(b.GetPageLabels(), (std::set<std::string>{"3"}));

    f.Text().GetSceneNumberMgr()->SetParDataText(0, "12A", b.GetHeadingOffset());
    EXPECT_EQ(b.GetSceneNumber(), "12A");
    EXPECT_EQ(a.GetSceneNumber(), "");
}
