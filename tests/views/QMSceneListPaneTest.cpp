// The scene pane's edits on a script with an undo history: a card's
// summary and heading, a drag that moves scenes (and one that would move
// them onto themselves), cut and paste of whole scenes, colours, and an
// empty script. Each change is one undo step that gives the text back.

#include "QMSceneListPane.h"

#include <gtest/gtest.h>

#include "QMSceneCopyScrap.h"
#include "SceneViewSupport.h"

namespace {

class ScenePaneTest : public testing::Test, public FourScenes {
protected:
    QMSceneCopyScrap ScrapOf(std::vector<int32_t> items) {
        std::vector<QMScene> scenes;
        for (int32_t i : items) scenes.push_back(Script().GetScene(i));
        return QMSceneCopyScrap(Script(), scenes);
    }

    GridCardPane pane{&Script()};
};

}  // namespace

TEST_F(ScenePaneTest, ASummaryEditIsOneUndoStep) {
    ASSERT_TRUE(pane.CommitText(1, QMSceneField::kSummary, "Bob greets."));
    EXPECT_EQ(Script().GetScene(1).GetSummary(), "Bob greets.");
    EXPECT_FALSE(pane.CommitText(1, QMSceneField::kSummary, "Bob greets."));  // unchanged: no step
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Script().GetScene(1).GetSummary(), "");
}

TEST_F(ScenePaneTest, AHeadingEditGoesIntoTheScriptInCapitals) {
    const std::string before = Chars();
    ASSERT_TRUE(pane.CommitText(2, QMSceneField::kHeading, "ext. roof - night"));
    EXPECT_EQ(Headings(), "INT. A;INT. B;EXT. ROOF - NIGHT;INT. D;");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Chars(), before);
}

TEST_F(ScenePaneTest, DroppingACardBeforeAnotherMovesTheWholeScene) {
    const std::string before = Chars();
    QMSceneCopyScrap scrap = ScrapOf({3});
    ASSERT_TRUE(pane.DropScenes(scrap, 1));
    EXPECT_EQ(Chars(), "INT. A\rAnn waits.\rINT. D\rDark.\rINT. B\rBOB\rHi.\rINT. C\rCold.");
    EXPECT_EQ(Script().GetElementTypeAt(static_cast<int32_t>(Chars().find("BOB"))), 5);
    EXPECT_EQ(pane.GetSelectedItems(), std::vector<int32_t>{1});
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Chars(), before);

    // Forward: A and B after C.
    scrap = ScrapOf({0, 1});
    ASSERT_TRUE(pane.DropScenes(scrap, 3));
    EXPECT_EQ(Headings(), "INT. C;INT. A;INT. B;INT. D;");
    EXPECT_EQ(pane.GetSelectedItems(), (std::vector<int32_t>{1, 2}));
    // After the last scene.
    scrap = ScrapOf({0});
    ASSERT_TRUE(pane.DropScenes(scrap, 4));
    EXPECT_EQ(Chars(), "INT. A\rAnn waits.\rINT. B\rBOB\rHi.\rINT. D\rDark.\rINT. C\rCold.");
}

TEST_F(ScenePaneTest, ScenesDroppedOntoThemselvesChangeNothing) {
    const std::string before = Chars();
    QMSceneCopyScrap scrap = ScrapOf({1, 2});
    for (int32_t target : {1, 2, 3, -1, 5}) {
        EXPECT_FALSE(pane.CanDrop(scrap, target)) << target;
        EXPECT_FALSE(pane.DropScenes(scrap, target)) << target;
    }
    EXPECT_EQ(Chars(), before);
}

TEST_F(ScenePaneTest, CutAndPasteCarryWholeScenes) {
    pane.SelectOnly(2);
    pane.ExtendSelection(0);  // C, B, A: anchor first
    EXPECT_EQ(pane.GetSelectedItems(), (std::vector<int32_t>{2, 1, 0}));
    pane.SelectOnly(0);
    ASSERT_TRUE(pane.DoCommand(QMScenePaneCommands::kCut));
    EXPECT_EQ(Headings(), "INT. B;INT. C;INT. D;");
    pane.SelectOnly(2);  // D
    ASSERT_TRUE(pane.DoCommand(QMScenePaneCommands::kPaste));
    EXPECT_EQ(Chars(), "INT. B\rBOB\rHi.\rINT. C\rCold.\rINT. D\rDark.\rINT. A\rAnn waits.");
    EXPECT_EQ(pane.GetSelectedItems(), std::vector<int32_t>{3});
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Headings(), "INT. B;INT. C;INT. D;");
}

TEST_F(ScenePaneTest, AColourCommandColoursEverySelectedSceneInOneStep) {
    pane.SelectItemRange(1, 2);
    ASSERT_TRUE(pane.DoCommand(QMScenePaneCommands::kFirstColor + 4));  // green
    EXPECT_EQ(Script().GetScene(1).GetColorValue(), 4);
    EXPECT_EQ(Script().GetScene(2).GetColorValue(), 4);
    EXPECT_EQ(Script().GetScene(0).GetColorValue(), 0);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Script().GetScene(1).GetColorValue(), 0);
    EXPECT_EQ(Script().GetScene(2).GetColorValue(), 0);
}

TEST_F(ScenePaneTest, AnEmptyScriptTakesPastedScenesAndRefusesTheRest) {
    pane.SelectItemRange(0, 1);
    ASSERT_TRUE(pane.DoCommand(QMScenePaneCommands::kCopy));

    SecondScript empty;
    QMScript& other = empty.Script();
    other.RefreshSceneList();
    GridCardPane into(&other);
    bool known = false;
    EXPECT_FALSE(into.IsCommandEnabled(QMScenePaneCommands::kCut, known));
    EXPECT_FALSE(into.IsCommandEnabled(QMScenePaneCommands::kSelectAll, known));
    const std::string copied = clipboard.GetData(QMClipboardFormats::Scenes());
    into.DoCommand(QMScenePaneCommands::kCopy);
    EXPECT_EQ(clipboard.GetData(QMClipboardFormats::Scenes()), copied);
    ASSERT_TRUE(into.DoCommand(QMScenePaneCommands::kPaste));
    EXPECT_EQ(empty.Chars(), "INT. A\rAnn waits.\rINT. B\rBOB\rHi.");
    EXPECT_EQ(into.GetSelectedItems(), (std::vector<int32_t>{0, 1}));
}

TEST_F(ScenePaneTest, TheCardGridPlacesCardsAndDropPoints) {
    const QMCardGrid grid{3, 601};
    EXPECT_EQ(grid.ItemRect(0), QMRect(0, 0, 200, 120));
    EXPECT_EQ(grid.ItemRect(5), QMRect(400, 120, 201, 120));
    EXPECT_EQ(grid.ItemAt(450, 130, 6), 5);
    EXPECT_EQ(grid.ItemAt(450, 130, 5), -1);
    EXPECT_EQ(grid.DropIndexAt(10, 10, 6), 0);    // left half of card 0
    EXPECT_EQ(grid.DropIndexAt(150, 10, 6), 1);   // right half of card 0
    EXPECT_EQ(grid.DropIndexAt(590, 130, 6), 6);  // right of the last card
    EXPECT_EQ(grid.DropIndexAt(10, 900, 6), 6);
}
