/*
 * Drives a screenplay document's page and scene commands through its command handler interface:
 * numbering scenes, locking and unlocking pages, and stepping between header labels. The fixture
 * puts a four-paragraph script into the document and answers alerts and prompts from queues. A
 * test loads the answers, runs a command, then checks the resulting numbers or page runs along
 * with what was asked. An empty queue stands for a user who declines. Beeps and the special
 * dialogs go through global instances, which are replaced by objects that install themselves when
 * built and put the previous instance back when destroyed.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "CommandTestSupport.h"
#include "DocumentTestSupport.h"
#include "QMCommandIDs.h"
#include "QMInputFilter.h"
#include "QMSPCommandHndlr.h"
#include "QMSPCommandServices.h"
#include "QMSPTextData.h"
#include "QMStringResourceKeys.h"
#include "QMStringResourceMgr.h"
#include "QMUndoMgrImp.h"
#include "QMUserLiason.h"

namespace {

// Answers alerts and prompts from a script, recording what was asked; an
// alert beyond the script answers No, a prompt beyond it is cancelled.
class ScriptedDialogs : public doctest::RecordingDialogs {
public:
    int RunAlert(const std::string& message, const std::string& detail, int buttons, const QMDialogType& type,
                 const std::string& first, const std::string& second) override {
        // Recorded before the answer is chosen, so a declined alert also shows up in `alerts`.
        RecordingDialogs::RunAlert(message, detail, buttons, type, first, second);
        if (alertAnswers.empty()) return kQMAlertNo;
        const int answer = alertAnswers.front();
        alertAnswers.pop_front();
        return answer;
    }
    QMInputDialogResult RunInputDialog(const std::string& prompt, const std::string& caption, const std::string& text,
                                       const std::string&, Filter&) override {
        // The text the field was opened with is kept as the last part, so a test can check which
        // value was offered as well as the wording.
        prompts.push_back(prompt + "|" + caption + "|" + text);
        if (typed.empty()) return QMInputDialogResult(QMInputDialogResult::kCancelled, {});
        const std::string answer = typed.front();
        typed.pop_front();
        return QMInputDialogResult(QMInputDialogResult::kConfirmed, answer);
    }
    std::deque<int> alertAnswers;
    std::deque<std::string> typed;
    std::vector<std::string> prompts;
};

class CountingBeeps : public QMNullUserLiason {
public:
    // The previous instance is read in the initialiser, before the body replaces it. Read
    // afterwards it would be this object, and the destructor would reinstall an object that is
    // going away.
    CountingBeeps() : fPrevious(Instance()) { SetInstance(this); }
    ~CountingBeeps() override { SetInstance(fPrevious); }
    void Beep(int) override { ++beeps; }
    int beeps = 0;

private:
    QMUserLiason* fPrevious;
};

class QMSPPageCommandsTest : public testing::Test {
protected:
    // One separator character follows a paragraph, so the four start at 0, 16, 22 and 40: the
    // first heading has 15 characters and "Rain." has 5. The tests use 0 and 22 as the positions
    // of the two scene headings.
    QMSPPageCommandsTest() {
        doctest::Put(document, {{"INT. HALL - DAY", "Scene Heading"}, {"Rain.", "Action"},
                                {"EXT. YARD - NIGHT", "Scene Heading"}, {"Wind.", "Action"}});
        // Filling the document must not count as a change, since tests read IsModified to learn
        // whether a command did anything.
        document.SetModified(false);
    }
    // The tests need the step count of the concrete class. This holds only while the document's
    // undo manager is a QMUndoMgrImp, as the cast result is dereferenced directly.
    QMUndoMgrImp& Undo() { return *dynamic_cast<QMUndoMgrImp*>(document.GetUndoMgr()); }
    QMSceneNumberMgr& Numbers() { return *document.GetSPText().GetSceneNumberMgr(); }
    QMLockedPageMgr& Locks() { return document.GetSPText().GetTextData().GetLockedPageMgr(); }
    std::string NumberAt(int32_t at) { return Numbers().GetParDataText(QMParDataKind::kSceneNumber, at); }
    // The tests pass this as the element whose paragraphs are numbered, so they depend on the
    // scene heading element being first in the list.
    const QMElement& Heading() { return document.GetScript().GetElementList().GetElements().front(); }
    std::string Key(size_t index) { return MakeResourceString(QMStringKeys::kQuillmate[index]); }

    cmdtest::UndoableScript script;
    // This reference and `handler` refer into `script`, so `script` has to stay declared before
    // them. `handler` is the same document seen through its command interface.
    QMSPDocument& document = script.document;
    QMSPCommandHndlr& handler = document;
    ScriptedDialogs dialogs;
};

}  // namespace

TEST_F(QMSPPageCommandsTest, NumberingAsksOnlyWhenNumbersWouldBeReplaced) {
    // No scene has a number yet, so nothing can be lost and no alert is due. Counting starts at
    // the given "1", and the second heading gets "2".
    handler.NumberScenes(Heading(), false, "1", false);
    EXPECT_TRUE(dialogs.alerts.empty());
    EXPECT_EQ(NumberAt(0), "1");
    EXPECT_EQ(NumberAt(22), "2");

    handler.NumberScenes(Heading(), false, "10", false);  // declined
    ASSERT_EQ(dialogs.alerts, std::vector<std::string>{Key(244)});
    EXPECT_EQ(NumberAt(0), "1");

    handler.NumberScenes(Heading(), true, "10", false);  // keeping numbers never asks
    EXPECT_EQ(dialogs.alerts.size(), 1u);

    // With Yes queued the same call as the declined one goes through and replaces "1" with "10".
    dialogs.alertAnswers = {kQMAlertYes};
    handler.NumberScenes(Heading(), false, "10", false);
    EXPECT_EQ(NumberAt(0), "10");
    EXPECT_TRUE(document.IsModified());
}

TEST_F(QMSPPageCommandsTest, EditSceneNumberOffersTheCurrentNumber) {
    handler.NumberScenes(Heading(), false, "4", false);
    // The caret sits inside the first heading, not at its start; the number is still found and
    // stored at the paragraph's start, 0.
    document.GetSPText().SetSelection({2, 2});
    dialogs.typed = {"4A"};
    ASSERT_TRUE(handler.HandleCommand(QMCommandIDs::kEditSceneNumber));
    EXPECT_EQ(dialogs.prompts, std::vector<std::string>{"Change scene &number to:|" + Key(241) + "|4"});
    EXPECT_EQ(NumberAt(0), "4A");
    handler.HandleCommand(QMCommandIDs::kEditSceneNumber);  // cancelled
    EXPECT_EQ(NumberAt(0), "4A");
}

TEST_F(QMSPPageCommandsTest, DecliningToUnlockChangesNothingAndKeepsTheUndoHistory) {
    Locks().AddRun(0, 0);
    Locks().AddRun(1, 22);
    // Gives the undo history one step that a declined unlock must leave alone. The modified flag
    // is cleared afterwards so that this typing is not mistaken for a change made by unlocking.
    script.Type("x");
    document.SetModified(false);
    const auto runs = Locks().GetRuns().size();
    const std::function<void()> unlocks[] = {[&] { handler.UnlockAllPages(); }, [&] { handler.UnlockAPages(); }};
    for (const auto& unlock : unlocks) {
        unlock();
        EXPECT_EQ(Locks().GetRuns().size(), runs);
        EXPECT_EQ(Undo().GetUndoCount(), 1u);
        EXPECT_FALSE(document.IsModified());
    }
    // Both alerts got No from the empty queue. Their order follows the array: first the one for
    // all pages, then the one for A pages.
    EXPECT_EQ(dialogs.alerts, (std::vector<std::string>{Key(6), Key(7)}));
    dialogs.alertAnswers = {kQMAlertYes};
    handler.UnlockAllPages();
    EXPECT_FALSE(Locks().HasLockedPages());
    EXPECT_TRUE(document.IsModified());
    // Unlocking is one undo step, and the typing before it stays.
    ASSERT_EQ(Undo().GetUndoCount(), 2u);
    Undo().Undo();
    EXPECT_EQ(Locks().GetRuns().size(), runs);
}

// Locking is one undo step: Undo unlocks, and the edit before the lock can
// then be undone too; Redo locks again.
TEST_F(QMSPPageCommandsTest, LockingIsOneUndoStepAfterTheEditsBeforeIt) {
    document.GetSPText().SetSelection({0, 0});
    script.Type("x");
    handler.LockPages();  // revision mode: declined
    ASSERT_TRUE(Locks().HasLockedPages());
    // The whole runs are copied, not just their number, so the final check proves that Redo
    // restores the same locks.
    const auto locked = Locks().GetRuns();
    ASSERT_EQ(Undo().GetUndoCount(), 2u);
    Undo().Undo();
    EXPECT_FALSE(Locks().HasLockedPages());
    // The second Undo takes back the typed "x", so the text begins with "INT." again.
    Undo().Undo();
    EXPECT_EQ(script.Chars().substr(0, 4), "INT.");
    Undo().Redo();
    Undo().Redo();
    EXPECT_EQ(Locks().GetRuns(), locked);
}

// Numbering, removing and editing scene numbers are one undo step each.
TEST_F(QMSPPageCommandsTest, SceneNumbersAreUndoneAndRedoneAsOneStepEach) {
    handler.NumberScenes(Heading(), false, "1", false);
    ASSERT_EQ(NumberAt(22), "2");
    // Puts the caret in the first heading, so the edit turns "1" into "1A" and leaves the "2" at
    // 22 alone.
    document.GetSPText().SetSelection({2, 2});
    dialogs.typed = {"1A"};
    ASSERT_TRUE(handler.HandleCommand(QMCommandIDs::kEditSceneNumber));
    ASSERT_EQ(NumberAt(0), "1A");
    ASSERT_EQ(Undo().GetUndoCount(), 2u);
    Undo().Undo();
    EXPECT_EQ(NumberAt(0), "1");
    // Numbering both scenes was a single step, so one Undo clears both numbers.
    Undo().Undo();
    EXPECT_EQ(NumberAt(0), "");
    EXPECT_EQ(NumberAt(22), "");
    // Redoes the numbering but not the edit, so the first scene is back at "1", not "1A", before
    // the removal below.
    Undo().Redo();
    EXPECT_EQ(NumberAt(0), "1");
    EXPECT_EQ(NumberAt(22), "2");
    dialogs.alertAnswers = {kQMAlertYes};
    handler.DeleteSceneNumbers(Heading());
    EXPECT_EQ(NumberAt(22), "");
    Undo().Undo();
    EXPECT_EQ(NumberAt(22), "2");
}

// No page run is added here, so these commands have nothing to work on. They must stay silent and
// leave the document unmodified; the id is printed to show which command failed.
TEST_F(QMSPPageCommandsTest, LockingToolsDoNothingWithoutLockedPages) {
    for (const int32_t id : {QMCommandIDs::kAdjustLockedPage, QMCommandIDs::kRelockPages, QMCommandIDs::kLockNewPage,
                             QMCommandIDs::kUnlockPage, QMCommandIDs::kEditPageNumber}) {
        handler.HandleCommand(id);
        EXPECT_TRUE(dialogs.alerts.empty()) << id;
        EXPECT_TRUE(dialogs.prompts.empty()) << id;
    }
    EXPECT_FALSE(document.IsModified());
}

TEST_F(QMSPPageCommandsTest, NextHeaderLabelStepsToTheNextLabelAndBeepsAfterTheLast) {
    const CountingBeeps beeps;
    // Puts a label on the second heading, the only one in the script, so the first step from 0
    // lands on 22 and the second finds no further label.
    Numbers().SetParDataText(1, "ACT ONE", 22);
    document.GetSPText().SetSelection({0, 0});
    dialogs.typed = {"ACT 1"};
    handler.NextHeaderLabel();
    EXPECT_EQ(document.GetSPText().GetSelectionRange().GetStart(), 22);
    EXPECT_EQ(dialogs.prompts, std::vector<std::string>{Key(246) + "|" + Key(247) + "|ACT ONE"});
    EXPECT_EQ(Numbers().GetParDataText(1, 22), "ACT 1");
    handler.NextHeaderLabel();
    EXPECT_EQ(beeps.beeps, 1);
    // With no label left the selection stays where it was instead of wrapping round or moving to
    // the end.
    EXPECT_EQ(document.GetSPText().GetSelectionRange().GetStart(), 22);
}

namespace {

// The Scene Numbers dialog answering from a script (nothing: cancelled),
// and a Revisions dialog that counts its runs; each stands in while it
// lives.
class ScriptedSceneNumbers : public QMSceneNumbersDialogFactory {
public:
    ScriptedSceneNumbers() : fPrevious(Instance()) { SetInstance(this); }
    ~ScriptedSceneNumbers() override { SetInstance(fPrevious); }
    // The answer is not used up, unlike those of ScriptedDialogs: it is given on every run until
    // the test changes it.
    std::optional<QMSceneNumbersChoice> RunSceneNumbersDialog(QMSPDocument&) override { return answer; }
    std::optional<QMSceneNumbersChoice> answer;

private:
    QMSceneNumbersDialogFactory* fPrevious;
};

class CountingRevisions : public QMRevisionsDialogFactory {
public:
    CountingRevisions() : fPrevious(Instance()) { SetInstance(this); }
    ~CountingRevisions() override { SetInstance(fPrevious); }
    // Keeps the address, so a test can check that the dialog was run for its own document and not
    // merely that it was run.
    void RunRevisionsDialog(QMSPDocument& document) override { runs.push_back(&document); }
    std::vector<QMSPDocument*> runs;

private:
    QMRevisionsDialogFactory* fPrevious;
};

}  // namespace

TEST_F(QMSPPageCommandsTest, TheSceneNumbersAndRevisionsMenuCommandsRunTheirDialogs) {
    ScriptedSceneNumbers sceneNumbers;
    ASSERT_TRUE(handler.HandleCommand(QMCommandIDs::kSceneNumbers));  // cancelled
    EXPECT_EQ(NumberAt(0), "");

    // The choice names the element to number and the first number, so the headings get "5" and
    // "6".
    sceneNumbers.answer = QMSceneNumbersChoice{Heading().GetName(), false, false, false, "5"};
    ASSERT_TRUE(handler.HandleCommand(QMCommandIDs::kSceneNumbers));
    EXPECT_EQ(NumberAt(0), "5");
    EXPECT_EQ(NumberAt(22), "6");

    // Changes one flag of the stored choice and keeps the rest, so the same command now removes
    // the numbers. The Yes below lets the removal go ahead.
    sceneNumbers.answer->remove = true;
    dialogs.alertAnswers = {kQMAlertYes};
    ASSERT_TRUE(handler.HandleCommand(QMCommandIDs::kSceneNumbers));
    EXPECT_EQ(NumberAt(0), "");

    CountingRevisions revisions;
    ASSERT_TRUE(handler.HandleCommand(QMCommandIDs::kRevisions));
    EXPECT_EQ(revisions.runs, std::vector<QMSPDocument*>{&document});
}

namespace {

// The Adjust Locked Page question answering from a script (nothing:
// cancelled), recording the labels it was offered.
class ScriptedLockedPage : public QMAdjustLockedPageDialogFactory {
public:
    ScriptedLockedPage() : fPrevious(Instance()) { SetInstance(this); }
    ~ScriptedLockedPage() override { SetInstance(fPrevious); }
    std::optional<int32_t> RunAdjustLockedPageDialog(const std::vector<std::string>& labels) override {
        // Recorded before answering, so a cancelled question counts as well.
        offered.push_back(labels);
        return answer;
    }
    std::optional<int32_t> answer;
    std::vector<std::vector<std::string>> offered;

private:
    QMAdjustLockedPageDialogFactory* fPrevious;
};

}  // namespace

// Page 2 is locked at the second scene; the caret is in "Rain.", the
// paragraph at 16 on page 1. The command offers pages 1 and 2 and moves
// the chosen page's start to the paragraph; page 1 stays.
TEST_F(QMSPPageCommandsTest, AdjustLockedPageMovesTheChosenPageToTheCurrentParagraph) {
    ScriptedLockedPage question;
    Locks().AddRun(0, 0);
    Locks().AddRun(1, 22);
    // Reads the start positions afresh at each call, so the checks see the runs as the last
    // command left them.
    const auto starts = [&] {
        std::vector<int32_t> positions;
        for (const QMPageRun& run : Locks().GetRuns()) positions.push_back(run.GetPosition());
        return positions;
    };
    document.GetSPText().SetSelection({18, 18});

    // An alert comes before the page question. Without this Yes the command would stop there and
    // the question would not be reached.
    dialogs.alertAnswers = {kQMAlertYes};
    handler.AdjustLockedPage();  // cancelled
    ASSERT_EQ(question.offered, (std::vector<std::vector<std::string>>{{"1", "2"}}));
    EXPECT_EQ(starts(), (std::vector<int32_t>{0, 22}));
    EXPECT_FALSE(document.IsModified());

    // The answer is an index into the offered labels, so 0 means page "1". That page is refused
    // with an alert and its start stays at 0.
    question.answer = 0;
    dialogs.alertAnswers = {kQMAlertYes};
    handler.AdjustLockedPage();
    EXPECT_EQ(starts(), (std::vector<int32_t>{0, 22}));
    EXPECT_EQ(dialogs.alerts.back(), "The first page of the script always begins the script.");
    EXPECT_FALSE(document.IsModified());

    // Index 1 is page "2". Its start moves from 22 to 16, the start of the paragraph holding the
    // caret at 18, not to the caret itself.
    question.answer = 1;
    dialogs.alertAnswers = {kQMAlertYes};
    handler.AdjustLockedPage();
    EXPECT_EQ(starts(), (std::vector<int32_t>{0, 16}));
    EXPECT_TRUE(document.IsModified());

    // Declining the question asks nothing more.
    handler.AdjustLockedPage();
    // Four calls were made, but the last found no queued answer and got No at the alert, so the
    // question ran three times.
    EXPECT_EQ(question.offered.size(), 3u);
}
