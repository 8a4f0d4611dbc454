// Scene edits on the program's real text object, where embedded objects
// live: renaming a heading keeps them, and omitting a scene keeps its text
// in a marker that brings it back.

#include <gtest/gtest.h>

#include "QMEmbeddedOmittedScene.h"
#include "QMEmbeddedRef.h"
#include "QMParagraphRun.h"
#include "QMScene.h"
#include "RealScriptSupport.h"
#include "SceneTestSupport.h"

namespace {

class SceneEditTest : public ::testing::Test, public RealScript {
protected:
    SceneEditTest() {
        script->GetElementList().Append(NewElement("Scene Heading"));
        Put({{"INT. A", "Scene Heading"},
             {"walks", "Action"},
             {"INT. B", "Scene Heading"},
             {"BOB", "Character"},
             {"Hi.", "Dialogue"},
             {"INT. C", "Scene Heading"},
             {"ends", "Action"}});
    }
    int32_t Find(const std::string& what) { return static_cast<int32_t>(Chars().find(what)); }
    QMScene Scene(const std::string& heading) { return QMScene(&Text(), Find(heading)); }
};

}  // namespace

TEST_F(SceneEditTest, RenamingAHeadingKeepsItsEmbedsAndSummary) {
    const QMScene b = Scene("INT. B");
    b.SetSummary("Bob greets.");
    const int32_t at = b.GetHeadingOffset();
    Tx().InsertEmbeddedRef(QMEmbeddedRef(QMEmbeddedRefKind::kScriptNote, 41), QMTextPosition(at + 4));
    ASSERT_EQ(Text().GetBase().FindEmbeddedKind(0, QMEmbeddedRefKind::kScriptNote), at + 4);

    b.SetHeadingText("EXT. ROOF");
    QMEmbeddedRef note;
    const int32_t found = Tx().FindEmbeddedRef(note, 0, QMEmbeddedRefKind::kScriptNote);
    EXPECT_EQ(found, at);
    EXPECT_EQ(note.GetValue(), 41u);
    EXPECT_EQ(Chars(), "INT. A\rwalks\r[]EXT. ROOF\rBOB\rHi.\rINT. C\rends");
    EXPECT_EQ(Name(at), "Scene Heading");
    EXPECT_EQ(b.GetSummary(), "Bob greets.");
    Runs();  // the runs are in order
}

TEST_F(SceneEditTest, AnOmittedSceneMeasuresNothingAndComesBackWithItsProperties) {
    CharCountMeasure measure;
    const QMScene b = Scene("INT. B");
    b.SetTitle("Greeting");
    b.SetSummary("Bob greets.");
    b.SetColorValue(0);
    b.AddCastEntry("BOB", "", true);
    const std::string before = Chars();
    const std::string length = b.GetLengthText();
    ASSERT_NE(length, "0");

    b.Omit();
    EXPECT_TRUE(b.IsOmitted());
    EXPECT_EQ(b.GetLengthText(), "0");
    EXPECT_EQ(b.GetLength(), 0);
    EXPECT_EQ(Chars(), "INT. A\rwalks\rOMITTED[]\rINT. C\rends");
    EXPECT_EQ(Name(b.GetHeadingOffset()), "Scene Heading");
    EXPECT_EQ(b.GetTitle(), "Greeting");
    EXPECT_FALSE(Scene("INT. A").IsOmitted());
    EXPECT_FALSE(Scene("INT. C").IsOmitted());

    b.Unomit();
    EXPECT_EQ(Chars(), before);
    EXPECT_FALSE(b.IsOmitted());
    EXPECT_EQ(b.GetLengthText(), length);
    EXPECT_EQ(Name(Find("BOB")), "Character");
    EXPECT_EQ(Name(Find("Hi.")), "Dialogue");
    EXPECT_EQ(b.GetTitle(), "Greeting");
    EXPECT_EQ(b.GetSummary(), "Bob greets.");
    EXPECT_EQ(b.GetStoredCastList().GetCount(), 1);
    Runs();
}

TEST_F(SceneEditTest, TheLastSceneIsOmittedWithoutLeavingAnEmptyParagraph) {
    const QMScene c = Scene("INT. C");
    const std::string before = Chars();
    c.Omit();
    EXPECT_EQ(Chars(), "INT. A\rwalks\rINT. B\rBOB\rHi.\rOMITTED[]");
    EXPECT_EQ(Name(c.GetHeadingOffset()), "Scene Heading");
    c.Unomit();
    EXPECT_EQ(Chars(), before);
    EXPECT_EQ(Name(Find("ends")), "Action");
}

// A scene before the last one that is only its empty heading keeps that
// heading, its element and its title when the last scene goes: taking the
// return before the last scene must not take the whole scene before it.
TEST_F(SceneEditTest, DeletingTheLastSceneKeepsAnEmptySceneBeforeIt) {
    const int32_t at = Find("INT. C");
    Tx().InsertText("\r", QMRangeSpec(at, at), QMKeepFormat::kYes, QMRedraw::kNo);
    Apply("Scene Heading", at);
    script->RefreshSceneList();
    ASSERT_EQ(script->GetSceneCount(), 4);
    const QMScene empty = script->GetScene(2);
    ASSERT_EQ(empty.GetHeadingOffset(), at);
    empty.SetTitle("Still to write");
    empty.SetSummary("The fight.");
    empty.AddCastEntry("BOB", "", true);

    script->DeleteScene(3);
    // The empty heading keeps its return: it is the last paragraph.
    EXPECT_EQ(Chars(), "INT. A\rwalks\rINT. B\rBOB\rHi.\r\r");
    ASSERT_GE(script->GetSceneCount(), 3);
    const QMScene kept = script->GetScene(2);
    EXPECT_EQ(kept.GetHeadingOffset(), at);
    EXPECT_EQ(Name(at), "Scene Heading");
    EXPECT_EQ(kept.GetTitle(), "Still to write");
    EXPECT_EQ(kept.GetSummary(), "The fight.");
    EXPECT_EQ(kept.GetStoredCastList().GetCount(), 1);
    EXPECT_EQ(Name(Find("Hi.")), "Dialogue");
    Runs();
}
