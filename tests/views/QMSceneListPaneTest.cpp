// The scene pane's edits on a script with an undo history: a card's
// summary and heading, a drag that moves scenes (and one that would move
// them onto themselves), cut and paste of whole scenes, colours, and an
// empty script. Each change is one undo step that gives the text back.

#include "QMCommandIDs.h"
#include "QMSceneListPane.h"

#include <gtest/gtest.h>

#include <functional>

#include "QMCommandImp.h"
#include "QMCommandUIObject.h"
#include "QMIndexCardPrefs.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMObserver.h"
#include "QMSPText.h"
#include "QMSPTextData.h"
#include "QMSceneCopyScrap.h"
#include "QMScenePaneCommandFactory.h"
#include "QMTxText.h"
#include "SceneViewSupport.h"

namespace {

// Runs a pane on a script of four scenes, A to D, and reads the outcome from the script's text,
// its headings and the pane's selection. Scenes are numbered from 0, while a drop target names the
// gap before a card, so 4 means after the last one. A test edits through a direct call or a
// command id; where it then calls Undo(), that one call has to bring the former state back. In the
// type checks 3 is a heading, 4 an action line and 5 a cue.
class ScenePaneTest : public testing::Test, public FourScenes {
protected:
    // Copies the scenes in the order given. The indexes are those of the moment, so a scrap must
    // be built again once a move has renumbered the scenes.
    QMSceneCopyScrap ScrapOf(std::vector<int32_t> items) {
        std::vector<QMScene> scenes;
        for (int32_t i : items) scenes.push_back(Script().GetScene(i));
        return QMSceneCopyScrap(Script(), scenes);
    }

    // Base classes are constructed before members, so the script exists when its address is taken
    // here, and it outlives the pane.
    GridCardPane pane{&Script()};
};

}  // namespace

TEST_F(ScenePaneTest, ASummaryEditIsOneUndoStep) {
    ASSERT_TRUE(pane.CommitText(1, QMSceneField::kSummary, "Bob greets."));
    EXPECT_EQ(Script().GetScene(1).GetSummary(), "Bob greets.");
    EXPECT_FALSE(pane.CommitText(1, QMSceneField::kSummary, "Bob greets."));  // unchanged: no step
    // Had the unchanged commit left a step, this would undo that one and the summary would still
    // read "Bob greets.".
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Script().GetScene(1).GetSummary(), "");
}

TEST_F(ScenePaneTest, AHeadingEditGoesIntoTheScriptInCapitals) {
    const std::string before = Chars();
    ASSERT_TRUE(pane.CommitText(2, QMSceneField::kHeading, "ext. roof - night"));
    // Headings() ends each heading with a semicolon, so an empty heading later shows up as two in
    // a row.
    EXPECT_EQ(Headings(), "INT. A;INT. B;EXT. ROOF - NIGHT;INT. D;");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Chars(), before);
}

TEST_F(ScenePaneTest, DroppingACardBeforeAnotherMovesTheWholeScene) {
    const std::string before = Chars();
    QMSceneCopyScrap scrap = ScrapOf({3});
    ASSERT_TRUE(pane.DropScenes(scrap, 1));
    // D was last, with no return after it; at its new place it gains one, and C, now last, ends
    // without.
    EXPECT_EQ(Chars(), "INT. A\rAnn waits.\rINT. D\rDark.\rINT. B\rBOB\rHi.\rINT. C\rCold.");
    // BOB starts at 25 before the move and at 38 after it, since D's 13 characters now stand in
    // front. Its cue type has to shift along with the text.
    EXPECT_EQ(Script().GetElementTypeAt(static_cast<int32_t>(Chars().find("BOB"))), 5);
    EXPECT_EQ(pane.GetSelectedItems(), std::vector<int32_t>{1});
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Chars(), before);

    // Forward: A and B after C.
    scrap = ScrapOf({0, 1});
    // The target counts cards before the scenes are taken out: 3 is the gap before D. With A and B
    // gone from in front of it, the pair lands at 3 - 2 = 1 and at 2.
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
    // Targets 1 and 3 are the gaps on either side of the dragged pair and 2 lies inside it, so
    // nothing would move. -1 and 5 are outside the range 0 to 4. CanDrop() and DropScenes() have
    // to agree on each.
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
    ASSERT_TRUE(pane.DoCommand(QMCommandIDs::kCut));
    EXPECT_EQ(Headings(), "INT. B;INT. C;INT. D;");
    pane.SelectOnly(2);  // D
    ASSERT_TRUE(pane.DoCommand(QMCommandIDs::kPaste));
    EXPECT_EQ(Chars(), "INT. B\rBOB\rHi.\rINT. C\rCold.\rINT. D\rDark.\rINT. A\rAnn waits.");
    EXPECT_EQ(pane.GetSelectedItems(), std::vector<int32_t>{3});
    // Takes back the paste alone; the cut is a step of its own and stays.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Headings(), "INT. B;INT. C;INT. D;");
}

TEST_F(ScenePaneTest, AColourCommandColoursEverySelectedSceneInOneStep) {
    pane.SelectItemRange(1, 2);
    // The colour's value is its distance from kSceneColorFirst.
    ASSERT_TRUE(pane.DoCommand(QMCommandIDs::kSceneColorFirst + 4));  // green
    EXPECT_EQ(Script().GetScene(1).GetColorValue(), 4);
    EXPECT_EQ(Script().GetScene(2).GetColorValue(), 4);
    EXPECT_EQ(Script().GetScene(0).GetColorValue(), 0);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Script().GetScene(1).GetColorValue(), 0);
    EXPECT_EQ(Script().GetScene(2).GetColorValue(), 0);
}

TEST_F(ScenePaneTest, AnEmptyScriptTakesPastedScenesAndRefusesTheRest) {
    pane.SelectItemRange(0, 1);
    ASSERT_TRUE(pane.DoCommand(QMCommandIDs::kCopy));

    SecondScript empty;
    QMScript& other = empty.Script();
    other.RefreshSceneList();
    GridCardPane into(&other);
    bool known = false;
    EXPECT_FALSE(into.IsCommandEnabled(QMCommandIDs::kCut, known));
    EXPECT_FALSE(into.IsCommandEnabled(QMCommandIDs::kSelectAll, known));
    const std::string copied = clipboard.GetData(QMClipboardFormats::Scenes());
    // With nothing selected, a copy must leave the clipboard as it was; were it to write an empty
    // scrap, the paste below would have nothing to insert.
    into.DoCommand(QMCommandIDs::kCopy);
    EXPECT_EQ(clipboard.GetData(QMClipboardFormats::Scenes()), copied);
    ASSERT_TRUE(into.DoCommand(QMCommandIDs::kPaste));
    EXPECT_EQ(empty.Chars(), "INT. A\rAnn waits.\rINT. B\rBOB\rHi.");
    EXPECT_EQ(into.GetSelectedItems(), (std::vector<int32_t>{0, 1}));
}

TEST_F(ScenePaneTest, TheCardGridPlacesCardsAndDropPoints) {
    // 601 / 3 gives columns of 200 with one pixel over, which the last column takes: x 400, width
    // 201. Item 5 is in row 5 / 3 = 1 and column 5 % 3 = 2.
    const QMCardGrid grid{3, 601};
    EXPECT_EQ(grid.ItemRect(0), QMRect(0, 0, 200, 120));
    EXPECT_EQ(grid.ItemRect(5), QMRect(400, 120, 201, 120));
    EXPECT_EQ(grid.ItemAt(450, 130, 6), 5);
    // The same point with five items: the cell is there, but no card fills it.
    EXPECT_EQ(grid.ItemAt(450, 130, 5), -1);
    EXPECT_EQ(grid.DropIndexAt(10, 10, 6), 0);    // left half of card 0
    EXPECT_EQ(grid.DropIndexAt(150, 10, 6), 1);   // right half of card 0
    EXPECT_EQ(grid.DropIndexAt(590, 130, 6), 6);  // right of the last card
    // Below the last row the left half no longer counts; the result is the number of items, the
    // gap at the end.
    EXPECT_EQ(grid.DropIndexAt(10, 900, 6), 6);
}

TEST_F(ScenePaneTest, NewSceneGoesAfterTheCurrentSceneOrAtTheEndAsOneStep) {
    const std::string before = Chars();
    // Scene B of four current: the new heading comes before C.
    pane.SelectOnly(1);
    ASSERT_TRUE(pane.DoCommand(QMCommandIDs::kNewScene));
    EXPECT_EQ(Headings(), "INT. A;INT. B;;INT. C;INT. D;");
    EXPECT_EQ(Script().GetElementTypeAt(Script().GetScene(2).GetHeadingOffset()), 3);
    EXPECT_EQ(pane.GetSelectedItems(), std::vector<int32_t>{2});
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Chars(), before);
    // Nothing selected, or the last scene: at the end.
    for (int32_t current : {-1, 3}) {
        pane.SelectOnly(current);
        ASSERT_TRUE(pane.DoCommand(QMCommandIDs::kNewScene));
        EXPECT_EQ(Headings(), "INT. A;INT. B;INT. C;INT. D;;") << current;
        EXPECT_EQ(pane.GetSelectedItems(), std::vector<int32_t>{4}) << current;
        // Puts the text back to four scenes, so the second pass starts from the same text as the
        // first.
        ASSERT_TRUE(Undo());
        EXPECT_EQ(Chars(), before);
    }
    // An empty script gets its first scene.
    SecondScript empty;
    empty.Script().RefreshSceneList();
    GridCardPane into(&empty.Script());
    ASSERT_TRUE(into.DoCommand(QMCommandIDs::kNewScene));
    EXPECT_EQ(empty.Script().GetSceneCount(), 1);
    EXPECT_EQ(into.GetSelectedItems(), std::vector<int32_t>{0});
}

TEST_F(ScenePaneTest, SendToScriptAddsEachSummaryLineAsActionAtTheEndOfItsScene) {
    const std::string before = Chars();
    // Two returns in a row enclose an empty line, which must not become an empty action paragraph.
    Script().GetScene(1).SetSummary("Bob stalls.\r\rAnn leaves.");
    Script().GetScene(3).SetSummary("Lights out.");
    bool known = false;
    pane.SelectOnly(0);  // A has no summary
    EXPECT_FALSE(pane.IsCommandEnabled(QMCommandIDs::kSendToScript, known));
    // Set even though the command is greyed: it says that the pane recognises the id, not that the
    // command can run.
    EXPECT_TRUE(known);
    pane.SelectItemRange(1, 3);
    // The range takes in C, which has no summary; that does not grey the command, and C gets no
    // line below.
    EXPECT_TRUE(pane.IsCommandEnabled(QMCommandIDs::kSendToScript, known));
    pane.SetViewMode(4);  // cards showing script text: no summaries to send
    EXPECT_FALSE(pane.IsCommandEnabled(QMCommandIDs::kSendToScript, known));
    pane.SetViewMode(3);

    ASSERT_TRUE(pane.DoCommand(QMCommandIDs::kSendToScript));
    EXPECT_EQ(Chars(), "INT. A\rAnn waits.\rINT. B\rBOB\rHi.\rBob stalls.\rAnn leaves.\rINT. C\rCold.\rINT. D\rDark.\r"
                       "Lights out.");
    // "INT. C" is checked as well because lines are inserted right in front of it: it must stay a
    // heading and not take on the action type.
    for (const char* line : {"Bob stalls.", "Ann leaves.", "Lights out.", "INT. C"})
        EXPECT_EQ(Script().GetElementTypeAt(static_cast<int32_t>(Chars().find(line))),
                  std::string(line) == "INT. C" ? 3 : 4)
            << line;
    // The scenes keep their summaries; one undo takes every line back.
    EXPECT_EQ(Script().GetScene(1).GetSummary(), "Bob stalls.\r\rAnn leaves.");
    EXPECT_EQ(Script().GetScene(3).GetSummary(), "Lights out.");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Chars(), before);
}

TEST_F(ScenePaneTest, ScriptCommandsAreGreyedAndAReadOnlyScriptGreysNewScene) {
    pane.SelectOnly(1);
    bool known = false;
    for (int32_t id : {32909, 32820, 32863, 405}) {  // Bold, Find, Scene Numbers, Zoom
        EXPECT_FALSE(pane.IsCommandEnabled(id, known)) << id;
        EXPECT_TRUE(known) << id;
        EXPECT_TRUE(pane.DoCommand(id)) << id;  // taken, and nothing happens
    }
    EXPECT_TRUE(pane.IsCommandEnabled(QMCommandIDs::kNewScene, known));
    EXPECT_TRUE(pane.IsCommandEnabled(QMCommandIDs::kInsertNonSpeakingCharacter, known));
    pane.SelectItemRange(1, 2);  // a character goes to one scene only
    EXPECT_FALSE(pane.IsCommandEnabled(QMCommandIDs::kInsertNonSpeakingCharacter, known));
    EXPECT_EQ(pane.DefaultNonSpeakingName(), "NEW CHARACTER");

    const std::string before = Chars();
    QMTxTextOf(Script().GetText()).SetReadOnly(true);
    EXPECT_FALSE(pane.IsCommandEnabled(QMCommandIDs::kNewScene, known));
    // The return value reports that the pane took the command, not that it changed something, so
    // the text has to be compared as well.
    EXPECT_TRUE(pane.DoCommand(QMCommandIDs::kNewScene));
    EXPECT_EQ(Chars(), before);
    QMTxTextOf(Script().GetText()).SetReadOnly(false);
}

// The pane's commands come from its factory: greyed items say so on the
// menu, each pane knows its own ids, and an id no table knows has none.
TEST_F(ScenePaneTest, ThePanesFactoryMakesEachCommandWithItsState) {
    // Keeps just the enabled state of a menu item. It starts as enabled, so a false result proves
    // that the command greyed it, while true means that it was not greyed.
    struct Item : QMCommandUIObjectImp {
        void SetText(const std::string&) override {}
        std::string GetText() const override { return {}; }
        void Enable(bool on) override { enabled = on; }
        bool enabled = true;
    };
    const auto stateOf = [](QMCommandImp& command) {
        auto item = std::make_shared<Item>();
        QMCommandUIObject ui(item);
        EXPECT_TRUE(command.UpdateCommandUI(ui));
        return item->enabled;
    };
    QMScenePaneCommandFactory& factory = pane.GetCommandFactory();
    pane.SelectOnly(1);
    std::shared_ptr<QMCommandImp> bold = factory.CreateCommand(32909, pane);
    ASSERT_NE(bold, nullptr);
    EXPECT_FALSE(stateOf(*bold));
    std::shared_ptr<QMCommandImp> copy = factory.CreateCommand(QMCommandIDs::kCopy, pane);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(stateOf(*copy));
    // The command object is kept while the selection changes, so it must ask the pane at each
    // update instead of storing the state from its creation.
    pane.ClearSelection();
    EXPECT_FALSE(stateOf(*copy)) << "the state is the pane's at the time it is asked";
    EXPECT_NE(factory.CreateCommand(QMCommandIDs::kSendToScript, pane), nullptr);
    EXPECT_EQ(factory.CreateCommand(QMCommandIDs::kShowSummary, pane), nullptr);
    EXPECT_EQ(factory.CreateCommand(12345, pane), nullptr);

    QMOutlinePaneCommandFactory outline;
    EXPECT_EQ(outline.CreateCommand(QMCommandIDs::kSendToScript, pane), nullptr);
    EXPECT_NE(QMScenePaneCommandFactory::CreateCommonCommand(QMCommandIDs::kSceneColorFirst, pane), nullptr);
}

TEST_F(ScenePaneTest, TheScriptsNotificationsKeepTheSelectionByNumber) {
    pane.AttachScript();
    pane.SelectOnly(1);
    pane.ToggleItem(3);
    // Two scenes go; "Script Changed" moves the lost numbers onto the last.
    Script().DeleteScenes({Script().GetScene(2), Script().GetScene(3)});
    Script().RefreshSceneList();
    // The selection was 1 and 3. Two scenes are left, so 3 falls back to 1, the last index, which
    // is selected already and must not be listed twice.
    EXPECT_EQ(pane.GetSelectedItems(), std::vector<int32_t>{1});
    // "scene properties changed" keeps the selection and redraws.
    const int redraws = pane.redraws;
    QMNotificationCenter::Instance()->PostNamedMessage("scene properties changed", &Script());
    EXPECT_EQ(pane.GetSelectedItems(), std::vector<int32_t>{1});
    EXPECT_GT(pane.redraws, redraws);
}

TEST_F(ScenePaneTest, ANewCardFontKeepsOnlyItsNameInTheScript) {
    // A reference, so the checks at the end see the preferences as the pane left them; "stored" is
    // a copy taken before the change.
    QMIndexCardPrefs& prefs = Script().GetText().GetTextData().GetIndexCardPrefs();
    const QMFontSpec stored = prefs.GetFont();
    QMFontSpec chosen("Courier Prime", 20, 1, QMColor(0, 0, 0), QMColor(65535, 65535, 65535), 0, 0);
    pane.ChangePaneFont(chosen);
    EXPECT_EQ(pane.GetPaneFont().GetSize(), 20);
    EXPECT_EQ(prefs.GetFont().GetName(), "Courier Prime");
    EXPECT_EQ(prefs.GetFont().GetSize(), stored.GetSize());
    EXPECT_EQ(prefs.GetFont().GetStyle(), stored.GetStyle());
}

TEST_F(ScenePaneTest, TheOutlinesFieldCommandsShowAndHideRows) {
    // Supplies the pane's surface and geometry. Row heights are measured on the recording surface,
    // so they can be worked out by hand, and redraw and scroll requests are dropped.
    struct Outline : QMOutlinePane {
        using QMOutlinePane::QMOutlinePane;
        QMRect GetItemRect(int32_t) override { return {0, 0, 400, MeasureRowHeight()}; }
        QMGraphics GetGraphics() override { return QMGraphics(surface); }
        bool HasFocus() const override { return true; }
        void Invalidate() override {}
        int32_t GetColumnCount() override { return 1; }
        int32_t GetItemHeight() override { return MeasureRowHeight(); }
        int32_t GetVisibleHeight() override { return 600; }
        void ScrollBy(int32_t) override {}
        void ShowItem(int32_t) override {}
        void ScrollToItem(int32_t) override {}
        std::shared_ptr<RecordingSurface> surface = std::make_shared<RecordingSurface>();
    } outline(&Script());
    const int32_t all = outline.MeasureRowHeight();
    // The menu text names what the command would do next, so a shown field reads "Hide". Fields
    // are numbered from 1; 4 is past the last and gives an empty text below.
    EXPECT_EQ(outline.GetFieldMenuText(2), "Hide Su&mmary");
    ASSERT_TRUE(outline.DoCommand(QMCommandIDs::kShowSummary));
    EXPECT_EQ(outline.GetFieldMenuText(2), "Show Su&mmary");
    EXPECT_LT(outline.MeasureRowHeight(), all);
    // Read-only scripts still show and hide fields.
    QMTxTextOf(Script().GetText()).SetReadOnly(true);
    // Each command flips its field. All three began as shown and the summary was hidden above, so
    // these two hide the rest.
    for (int32_t id : {QMCommandIDs::kShowAction, QMCommandIDs::kShowTitle}) ASSERT_TRUE(outline.DoCommand(id));
    QMTxTextOf(Script().GetText()).SetReadOnly(false);
    EXPECT_FALSE(outline.IsFieldShown(1) || outline.IsFieldShown(2) || outline.IsFieldShown(3));
    // Heading line alone: 11-point heading (11 + 2 + 2) plus 12.
    EXPECT_EQ(outline.MeasureRowHeight(), 11 + 11 / 4 + 2 + 12);
    EXPECT_EQ(outline.GetFieldMenuText(4), "");
}

// Every change of the selection says "selected scene changed" once, the
// pane as sender (its "Pane Activated" sender); a step that leaves the
// selection as it was says nothing.
TEST_F(ScenePaneTest, EachChangeOfTheSelectionIsAnnouncedOnceWithThePaneAsSender) {
    // Registers without naming a sender, so that a post under a wrong one shows in the check after
    // the loop. It removes itself on destruction because the centre was given its plain address.
    struct Listener : QMObserver {
        Listener() { QMNotificationCenter::Instance()->AddObserver(this, QMNotificationNames::kSelectedSceneChanged); }
        ~Listener() override { QMNotificationCenter::Instance()->RemoveObserver(this, ""); }
        void Notify(const QMNotification& notification) override { senders.push_back(notification.GetSender()); }
        std::vector<const void*> senders;
    } listener;
    struct Step {
        const char* what;
        std::function<void()> run;
        std::vector<int32_t> selection;
        bool announced;
    };
    // The steps build on each other: each starts from the selection the one before left, so
    // extending to 3 runs from the anchor 1 and gives 1, 2, 3. Reordering them changes the
    // expected selections and which steps are announced.
    const Step steps[] = {
        {"select 1", [&] { pane.SelectOnly(1); }, {1}, true},
        {"select 1 again", [&] { pane.SelectOnly(1); }, {1}, false},
        {"extend to 3", [&] { pane.ExtendSelection(3); }, {1, 2, 3}, true},
        {"toggle 2 off", [&] { pane.ToggleItem(2); }, {1, 3}, true},
        {"range 1..3", [&] { pane.SelectItemRange(1, 3); }, {1, 2, 3}, true},
        {"range 1..3 again", [&] { pane.SelectItemRange(1, 3); }, {1, 2, 3}, false},
        {"clear", [&] { pane.ClearSelection(); }, {}, true},
        {"clear again", [&] { pane.ClearSelection(); }, {}, false},
    };
    size_t posts = 0;
    for (const Step& step : steps) {
        step.run();
        posts += step.announced ? 1 : 0;
        EXPECT_EQ(pane.GetSelectedItems(), step.selection) << step.what;
        // "posts" is a running total, so a missing message and a doubled one both fail at the step
        // that caused them.
        EXPECT_EQ(listener.senders.size(), posts) << step.what;
    }
    for (const void* sender : listener.senders) EXPECT_EQ(sender, pane.AsSender());
    // As a script pane: the current item's scene, the selected scenes.
    pane.ExtendSelection(2);
    // The selection was empty before, so there was nothing to extend from and item 2 alone is
    // selected.
    EXPECT_EQ(pane.GetCurrentSceneIndex(), 2);
    EXPECT_EQ(static_cast<const QMScriptPaneInterface&>(pane).GetSelectedScenes().size(), 1u);
    EXPECT_EQ(pane.GetPaneSender(), pane.AsSender());
}
