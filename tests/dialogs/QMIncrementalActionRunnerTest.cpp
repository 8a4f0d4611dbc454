// Step-wise jobs under a progress dialog of a fake dialog factory: what the
// bar hears, and what a cancel leaves.

#include "QMIncrementalActionRunner.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "QMDialogFactory.h"
#include "QMIncrementalActionTaker.h"
#include "QMIndeterminateProgressScope.h"
#include "QMProgressDialog.h"
#include "QMStepProgress.h"

namespace {

// Records what it is told; answers a cancel request after `cancelAfter`
// increments (never when negative).
class RecordedProgress : public QMProgressDialog {
public:
    void SetRange(std::pair<int32_t, int32_t> range) override { ranges.push_back(range); }
    void Increment(int32_t steps) override { AddSteps(steps); }
    void SetPosition(int32_t percent) override { positions.push_back(percent); }
    void SetStatusText(const std::string& text) override { texts.push_back(text); }
    // Counts the calls to AddSteps, not the steps they add, so a cancel can be placed after a
    // given step whatever its size. A value of 0 asks for the cancel from the start.
    bool IsCancelRequested() override { return cancelAfter >= 0 && int32_t(increments.size()) >= cancelAfter; }
    void SetStepRange(int32_t low, int32_t high) override { bar.SetStepRange(low, high); }
    // Keeps the raw count and also the percentage that a real QMStepProgress makes of it, so tests
    // see both what the runner posted and where the bar would stand.
    void AddSteps(int32_t count) override {
        increments.push_back(count);
        percents.push_back(bar.AddSteps(count));
    }
    void ShowSteps(int32_t) override {}

    std::vector<std::pair<int32_t, int32_t>> ranges;
    std::vector<int32_t> increments, positions, percents;
    std::vector<std::string> texts;
    int32_t cancelAfter = -1;
    QMStepProgress bar;
};

// Hands out recording dialogs and remembers the latest one. Ownership goes to the caller with the
// returned pointer, so made is usable only while that dialog lives; the tests read it while their
// runner is still in scope.
class ProgressDialogFactory : public QMNullDialogFactory {
public:
    std::unique_ptr<QMProgressInterface> CreateProgressDialog(const std::string& caption, bool cancelAllowed,
                                                              bool) override {
        captions.push_back(caption);
        EXPECT_TRUE(cancelAllowed);
        auto dialog = std::make_unique<RecordedProgress>();
        // Copied when the dialog is made, so a test has to set the factory's value before it
        // builds the runner.
        dialog->cancelAfter = cancelAfter;
        made = dialog.get();
        return dialog;
    }
    std::vector<std::string> captions;
    RecordedProgress* made = nullptr;
    int32_t cancelAfter = -1;
};

// Upper-cases a list of words one word a step, in place, and puts every
// word back when it is cancelled.
class UpperCaseJob : public QMIncrementalActionTaker {
public:
    // Holds the caller's list by reference, so the list must outlive the job, and copies it at
    // once, before a step can change it, as the state to return to on a cancel.
    UpperCaseJob(std::vector<std::string>& words, std::vector<int32_t> counts)
        : fWords(words), fBefore(words), fCounts(std::move(counts)) {}
    // Does one word and adds its weight to the counter instead of setting it, then says whether
    // more steps remain. With counts {3, 3, 3, 1} the fourth call returns false. The job needs at
    // least one count and must not be stepped again after false, since fCounts is indexed without
    // a check.
    bool DoStep(int32_t& counter) override {
        // Lets a job have more counts than words; the extra steps only move the counter.
        if (fNext < fWords.size())
            for (char& c : fWords[fNext]) c = char(std::toupper(static_cast<unsigned char>(c)));
        counter += fCounts[fNext];
        return ++fNext < fCounts.size();
    }
    // Adds up the weights, not the number of calls, so it equals what the counter has gained once
    // all the steps are done.
    int32_t GetStepCount() override {
        int32_t total = 0;
        for (int32_t count : fCounts) total += count;
        return total;
    }
    // Must not be called when a job simply finishes: the first test below would then find its
    // words in lower case again.
    void OnDone() override { fWords = fBefore; }

private:
    std::vector<std::string>& fWords;
    const std::vector<std::string> fBefore;
    std::vector<int32_t> fCounts;
    size_t fNext = 0;
};

class QMIncrementalActionRunnerTest : public testing::Test {
protected:
    void SetUp() override { QMDialogFactory::SetInstance(fFactory = new ProgressDialogFactory); }
    void TearDown() override { QMDialogFactory::DestroyInstance(); }
    ProgressDialogFactory* fFactory = nullptr;
};

// The total is 3 + 3 + 3 + 1 = 10, so the running sums 3, 6, 9 and 10 show as 30, 60, 90 and 100
// percent. The status text is expected twice, so a change in how often it is sent fails here.
TEST_F(QMIncrementalActionRunnerTest, EachStepPostsTheStepsItDid) {
    std::vector<std::string> words{"int.", "house", "day", "fade"};
    UpperCaseJob job(words, {3, 3, 3, 1});
    QMIncrementalActionRunner runner("Format", "Formatting the script", &job);
    EXPECT_EQ(runner.GetTotalSteps(), 10);
    EXPECT_EQ(runner.Run(), QMIncrementalActionRunner::kRanToTheEnd);
    RecordedProgress& dialog = *fFactory->made;
    EXPECT_EQ(fFactory->captions, std::vector<std::string>{"Format"});
    EXPECT_EQ(dialog.texts, (std::vector<std::string>{"Formatting the script", "Formatting the script"}));
    EXPECT_EQ(dialog.increments, (std::vector<int32_t>{3, 3, 3, 1}));
    EXPECT_EQ(dialog.percents, (std::vector<int32_t>{30, 60, 90, 100}));
    EXPECT_EQ(words, (std::vector<std::string>{"INT.", "HOUSE", "DAY", "FADE"}));
}

// The range is set once, from 0 to 5 + 15 = 20, and the bar is not reset between jobs: 5 of 20 is
// 25 percent, 15 is 75 and 20 is 100.
TEST_F(QMIncrementalActionRunnerTest, TwoJobsShareOneRange) {
    std::vector<std::string> first{"a"}, second{"b", "c"};
    UpperCaseJob five(first, {5}), fifteen(second, {10, 5});
    QMIncrementalActionRunner runner("Report", "Counting", {&five, &fifteen});
    EXPECT_EQ(runner.Run(), QMIncrementalActionRunner::kRanToTheEnd);
    RecordedProgress& dialog = *fFactory->made;
    EXPECT_EQ(dialog.ranges, (std::vector<std::pair<int32_t, int32_t>>{{0, 20}}));
    EXPECT_EQ(dialog.percents, (std::vector<int32_t>{25, 75, 100}));
}

// Two words are already upper-cased when the cancel is seen, so finding all four as they were
// proves that the job was told to undo its work. The second job must not have started.
TEST_F(QMIncrementalActionRunnerTest, ACancelStopsBetweenStepsAndPutsTheWorkBack) {
    fFactory->cancelAfter = 2;
    std::vector<std::string> words{"int.", "house", "day", "fade"};
    std::vector<std::string> later{"never"};
    UpperCaseJob job(words, {1, 1, 1, 1}), next(later, {1});
    QMIncrementalActionRunner runner("Format", "Formatting", {&job, &next});
    EXPECT_EQ(runner.Run(), QMIncrementalActionRunner::kCancelled);
    EXPECT_EQ(fFactory->made->increments, (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(words, (std::vector<std::string>{"int.", "house", "day", "fade"}));
    EXPECT_EQ(later, std::vector<std::string>{"never"});
    EXPECT_TRUE(job.IsDone());
}

// SetDone before Run keeps the job from doing any step, so the single post carries 0 and not the
// job's 4. The runner still reports that it ran to the end, because the user cancelled nothing in
// the dialog.
TEST_F(QMIncrementalActionRunnerTest, AJobCancelledBeforeTheRunPostsOnceWithNothing) {
    std::vector<std::string> words{"x"};
    UpperCaseJob job(words, {4});
    job.SetDone(true);
    QMIncrementalActionRunner runner("Format", "Formatting", &job);
    EXPECT_EQ(runner.Run(), QMIncrementalActionRunner::kRanToTheEnd);
    EXPECT_EQ(fFactory->made->increments, std::vector<int32_t>{0});
}

// A total of 0 leaves nothing to divide by, and the bar must answer 0 percent.
TEST_F(QMIncrementalActionRunnerTest, AnEmptyRangeLeavesTheBarAtItsStart) {
    std::vector<std::string> words{"x"};
    UpperCaseJob job(words, {0});
    QMIncrementalActionRunner runner("Format", "Formatting", &job);
    EXPECT_EQ(runner.Run(), QMIncrementalActionRunner::kRanToTheEnd);
    EXPECT_EQ(fFactory->made->percents, std::vector<int32_t>{0});
    QMStepProgress bar;
    // Equal bounds and, further down, reversed bounds both count as an empty range: adding steps
    // leaves the bar at 0.
    bar.SetStepRange(5, 5);
    EXPECT_EQ(bar.AddSteps(3), 0);
    bar.SetStepRange(10, 2);
    EXPECT_EQ(bar.AddSteps(3), 0);
    // The answer stays within 0 to 100 in both directions: 9 steps in a range of 4 give 100, and
    // going back by 20 gives 0.
    bar.SetStepRange(0, 4);
    EXPECT_EQ(bar.AddSteps(9), 100);
    EXPECT_EQ(bar.AddSteps(-20), 0);
}

// Uses no fixture, so no factory is installed and the runner gets no dialog. The job must still be
// carried out in full.
TEST(QMIncrementalActionRunnerAlone, RunsUnseenWithoutADialogFactory) {
    std::vector<std::string> words{"a", "b"};
    UpperCaseJob job(words, {1, 1});
    QMIncrementalActionRunner runner("Format", "Formatting", &job);
    EXPECT_EQ(runner.GetDialog(), nullptr);
    EXPECT_EQ(runner.Run(), QMIncrementalActionRunner::kRanToTheEnd);
    EXPECT_EQ(words, (std::vector<std::string>{"A", "B"}));
    // The scope for work of unknown length has to accept the same absence: setting its text does
    // nothing harmful and it never reports a cancel here.
    QMIndeterminateProgressScope scope("Comparing", "Compare");
    scope.SetStatusText("Scene 3");
    EXPECT_FALSE(scope.IsCancelRequested());
}

}  // namespace
