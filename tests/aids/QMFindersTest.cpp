/*
 * Drives the go-to finders for scenes, paragraphs, revisions and pages over a small script and
 * reads each result back from the text's selection. A finder starts from the current selection and
 * leaves its hit selected, so consecutive calls in a test form a chain and can't be reordered. The
 * display writes selections straight into the text, while beeps and alerts are caught by objects
 * that register themselves as the process-wide instances. Expected ranges are plain offsets that
 * follow from the fixed paragraph length.
 */
#include "QMFinders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QMCommand.h"
#include "QMCommandIDs.h"
#include "QMCommandTable.h"
#include "QMDeletionMgr.h"
#include "QMDialogFactory.h"
#include "QMFindCommand.h"
#include "QMParDataObject.h"
#include "QMRevisionMgr.h"
#include "QMSceneNumberMgr.h"
#include "QMTextDisplay.h"
#include "QMUserLiason.h"
#include "RealScriptSupport.h"

// The go-to finders over a script on the real text object. The pane is a
// stand-in that selects through the text and notes what it was asked to
// show; beeps and alerts are counted.

namespace finders_test {

using R = QMGenericRange<int>;

// Passes selections on to the text, so a test can check the text itself instead of a record of
// calls. It holds a bare pointer, so the text must outlive it.
class FakeDisplay : public QMTextDisplay {
public:
    explicit FakeDisplay(QMTextInterface* text) : fText(text) {}
    void Activate() override {}
    QMTextInterface* GetTextInterface() override { return fText; }
    void SelectRange(const QMRangeSpec& range, QMRedraw redraw) override { fText->SelectRange(range, redraw); }
    void SelectRangeAndShow(int32_t mode, const QMRangeSpec& range) override {
        fText->SelectRange(range, QMRedraw::kNo);
        // The comparison adds 1 for kShowInThirds and 0 for another mode.
        shownInThirds += mode == kShowInThirds;
    }
    int32_t shownInThirds = 0;

private:
    QMTextInterface* fText;
};

class Beeps : public QMUserLiason {
public:
    // Registers itself on construction and clears the instance on destruction, so two of these
    // must not overlap in time.
    Beeps() { QMUserLiason::SetInstance(this); }
    ~Beeps() override { QMUserLiason::SetInstance(nullptr); }
    void Beep(int) override { ++count; }
    void ShowStatusMessage(const std::string&) override {}
    void ShowTip(const std::string&, QMPoint) override {}
    void HideTip() override {}
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    int count = 0;
};

class Alerts : public QMNullDialogFactory {
public:
    Alerts() { QMDialogFactory::SetInstance(this); }
    ~Alerts() override { QMDialogFactory::SetInstance(nullptr); }
    int RunAlert(const std::string& message, const std::string&, int, const QMDialogType&, const std::string&,
                 const std::string&) override {
        shown.push_back(message);
        // Answers OK at once, so a finder that raises an alert carries on without waiting for a
        // user.
        return kQMAlertOK;
    }
    std::vector<std::string> shown;
};

QMRevisionObject RevisionSet(int32_t id, const char* name) {
    QMRevisionObject set;
    set.SetID(id);
    set.SetName(name);
    return set;
}

// Paragraphs of 19 characters and a return, so paragraph n starts at 20n:
//   0 Scene Heading  20 Action  40 Character  60 Dialogue
//  80 Scene Heading 100 Action 120 Action    140 Scene Heading
struct Script : RealScript {
    // The RealScript base is built before the members, so Tx() can already be used here.
    Script() : display(&Tx()) {
        // Added before the paragraphs that name this element are put in.
        script->GetElementList().Append(NewElement("Scene Heading"));
        const char* kinds[] = {"Scene Heading", "Action", "Character", "Dialogue",
                               "Scene Heading", "Action", "Action", "Scene Heading"};
        Paragraphs paragraphs;
        // Each paragraph repeats one letter: number 2 is nineteen c's at 40 to 58 with its return
        // at 59. The FindText offsets below rely on this.
        for (int i = 0; i < 8; ++i) paragraphs.push_back({std::string(19, char('a' + i)), kinds[i]});
        Put(paragraphs);
        Caret(0);
    }
    void Caret(int32_t at) { Tx().SelectRange(QMRangeSpec(at, at), QMRedraw::kNo); }
    R Selection() { return Tx().GetSelectionRange(); }

    FakeDisplay display;
    Beeps beeps;
    Alerts alerts;
};

// The test framework builds a new object for each test, so the text, caret and counts start
// afresh.
class QMFindersTest : public ::testing::Test, public Script {};


TEST_F(QMFindersTest, SceneAndParagraphStepsSelectTheWholeParagraphAndBeepAtTheEnds) {
    QMSceneFinder scenes;
    scenes.FindNext(QMDirection::kForward, &display, {});
    EXPECT_EQ(Selection(), R(80, 99));  // not the heading the caret stands in
    EXPECT_EQ(display.shownInThirds, 1);
    scenes.FindNext(QMDirection::kForward, &display, {});
    EXPECT_EQ(Selection(), R(140, 159));
    // The heading at 140 is the last one: the step beeps and leaves the selection alone.
    scenes.FindNext(QMDirection::kForward, &display, {});
    EXPECT_EQ(beeps.count, 1);
    EXPECT_EQ(Selection(), R(140, 159));
    scenes.FindNext(QMDirection::kBackward, &display, {});
    EXPECT_EQ(Selection(), R(80, 99));

    QMParagraphFinder paragraphs;
    // Inside the Action paragraph at 100, so the forward step has to pass that one and reach the
    // next at 120.
    Caret(105);
    paragraphs.FindNext(QMDirection::kForward, &display, "Action");
    EXPECT_EQ(Selection(), R(120, 139));
    paragraphs.FindNext(QMDirection::kBackward, &display, "Dialogue");
    EXPECT_EQ(Selection(), R(60, 79));
    // The only Dialogue is already selected. The count of 2 includes the beep from the scene steps
    // above.
    paragraphs.FindNext(QMDirection::kBackward, &display, "Dialogue");
    EXPECT_EQ(beeps.count, 2);
    // An element the script lacks does nothing, not even a beep.
    paragraphs.FindNext(QMDirection::kForward, &display, "Montage");
    EXPECT_EQ(Selection(), R(60, 79));
    EXPECT_EQ(beeps.count, 2);
}

TEST_F(QMFindersTest, AParagraphTextIsFoundForwardAndBackwardFromTheSelectionWithoutWrapping) {
    // "ccc..." at 40, "fff..." at 100; match case is on.
    QMParagraphFinder paragraphs;
    Caret(50);
    EXPECT_TRUE(paragraphs.FindText("fff", QMDirection::kForward, &display));
    EXPECT_EQ(Selection(), R(100, 103));
    // The search goes on from the end of the selection, so the second hit is 103 to 106 and not
    // the overlapping 101 to 104.
    EXPECT_TRUE(paragraphs.FindText("fff", QMDirection::kForward, &display));
    EXPECT_EQ(Selection(), R(103, 106));
    // Backward takes the nearest hit before the selection: the c's end at 59, which gives 56 to
    // 59.
    EXPECT_TRUE(paragraphs.FindText("ccc", QMDirection::kBackward, &display));
    EXPECT_EQ(Selection(), R(56, 59));
    // There are still c's before 56, so only the difference in case makes this fail.
    EXPECT_FALSE(paragraphs.FindText("CCC", QMDirection::kBackward, &display));
    // The a's lie at 0 to 19, behind the caret; a search that wrapped would find them.
    Caret(150);
    EXPECT_FALSE(paragraphs.FindText("aaa", QMDirection::kForward, &display));
    EXPECT_EQ(Selection(), R(150, 150));
    // Longer than the whole text, and empty: nothing, no hang.
    EXPECT_FALSE(paragraphs.FindText(std::string(500, 'a'), QMDirection::kForward, &display));
    EXPECT_FALSE(paragraphs.FindText("", QMDirection::kForward, &display));
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(QMFindersTest, AScenePastTheLastNumberIsToldAndTheCaretStays) {
    script->GetText().GetSceneNumberMgr()->NumberScenes(QMSceneNumberMgr::kSceneHeading, QMKeepNumbers::kNo, "1", 0);
    QMSceneFinder scenes;
    scenes.Find("2", &display);
    EXPECT_EQ(Selection(), R(80, 99));
    scenes.Find("99", &display);
    // Stops the test here if no alert came, since the next line reads the first element.
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0], QMSceneFinder::kNoSuchScene);
    EXPECT_EQ(Selection(), R(80, 99));
}

TEST_F(QMFindersTest, ARevisionStepSelectsTheWholeContiguousStretchOfTheSetAndItsDeletionMarks) {
    QMRevisionMgr& revisions = Text().GetTextData().GetRevisionMgr();
    revisions.GetRevisionSets() = {RevisionSet(1, "Blue"), RevisionSet(2, "Pink")};
    // An empty name in the FindNext calls below means the active set, here Blue at index 0.
    revisions.SetActiveSetIndex(0);
    // Blue: 22-25 and 25-30 touching (one stretch), 70-72; Pink: 45-47;
    // a Blue deletion mark at 110.
    ASSERT_TRUE(Text().MarkRangeWithRevision(1, QMRangeSpec(22, 25)));
    ASSERT_TRUE(Text().MarkRangeWithRevision(1, QMRangeSpec(25, 30)));
    ASSERT_TRUE(Text().MarkRangeWithRevision(2, QMRangeSpec(45, 47)));
    ASSERT_TRUE(Text().MarkRangeWithRevision(1, QMRangeSpec(70, 72)));
    // A deletion mark is a point with no length, so finding it gives the empty selection 110 to
    // 110.
    script->GetDeletionMgr().AddDeletion(1, 110);

    QMRevisionFinder finder;
    // Just before the first Blue stretch, so that stretch counts as ahead of the caret.
    Caret(21);
    finder.FindNext(QMDirection::kForward, &display, {});
    EXPECT_EQ(Selection(), R(22, 30));
    finder.FindNext(QMDirection::kForward, &display, {});
    EXPECT_EQ(Selection(), R(70, 72));  // Pink's 45-47 is passed by
    finder.FindNext(QMDirection::kForward, &display, "Blue");
    EXPECT_EQ(Selection(), R(110, 110));
    finder.FindNext(QMDirection::kForward, &display, {});
    EXPECT_EQ(beeps.count, 1);
    finder.FindNext(QMDirection::kBackward, &display, {});
    EXPECT_EQ(Selection(), R(70, 72));
    finder.FindNext(QMDirection::kBackward, &display, {});
    EXPECT_EQ(Selection(), R(22, 30));
    // A name given outright wins over the active set: Blue is still active, yet Pink is found.
    finder.FindNext(QMDirection::kForward, &display, "Pink");
    EXPECT_EQ(Selection(), R(45, 47));
    // A set the script lacks does nothing.
    finder.FindNext(QMDirection::kForward, &display, "Green");
    EXPECT_EQ(Selection(), R(45, 47));
}

TEST_F(QMFindersTest, NextRevisionIsACommandOfTheScriptPaneTable) {
    QMRevisionMgr& revisions = Text().GetTextData().GetRevisionMgr();
    revisions.GetRevisionSets() = {RevisionSet(1, "Blue")};
    ASSERT_TRUE(Text().MarkRangeWithRevision(1, QMRangeSpec(102, 106)));
    QMCommandTable table;
    QMAddFindCommands(table);
    ASSERT_TRUE(table.Contains(QMCommandIDs::kNextRevision));
    ASSERT_TRUE(table.Contains(QMCommandIDs::kPreviousRevision));
    // The command owns its display and finder, so it gets a display of its own. That display
    // selects in the same text, which is why Selection() sees the result.
    QMFindCommand next(std::make_unique<FakeDisplay>(&Tx()), QMDirection::kForward,
                       std::make_unique<QMRevisionFinder>());
    EXPECT_TRUE(next.Execute());
    EXPECT_EQ(Selection(), R(102, 106));
    // Without a display the command does nothing.
    QMFindCommand nowhere(nullptr, QMDirection::kForward, std::make_unique<QMRevisionFinder>());
    // Execute returns true here as well, so true doesn't mean that something was found.
    EXPECT_TRUE(nowhere.Execute());
}

TEST_F(QMFindersTest, AFinderGivenNoScriptDoesNothing) {
    // A text made directly, with no script behind it; the finders must notice this and return
    // quietly.
    QMTxText plain(nullptr, nullptr);
    plain.InsertText("plain words", QMRangeSpec(0, 0), QMKeepFormat::kNo, QMRedraw::kNo);
    FakeDisplay other(&plain);
    QMSceneFinder().FindNext(QMDirection::kForward, &other, {});
    QMRevisionFinder().FindNext(QMDirection::kForward, &other, {});
    QMParagraphFinder().FindNext(QMDirection::kForward, &other, "Action");
    QMPageFinder().Find("3", &other);
    // A null display is accepted too.
    QMSceneFinder().FindNext(QMDirection::kForward, nullptr, {});
    EXPECT_EQ(beeps.count, 0);
    EXPECT_TRUE(alerts.shown.empty());
}

}  // namespace finders_test
