/*
 * Checks that progress receivers turn messages posted to the shared notification center into calls
 * for range, text and position, that typed messages carry their names and values, and that an
 * incremental job steps until it is done. Receivers enter the center when built and leave it when
 * destroyed, so the tests just create them and post.
 */
#include "QMProgressInterface.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QMException.h"
#include "QMIncrementalActionTaker.h"
#include "QMNotificationCenter.h"
#include "QMProgressMessages.h"
#include "QMTypedMessages.h"

namespace {

using namespace QMProgressMessages;

// Turns each call into a line of text, so that both the calls and their order can be compared.
class RecordingProgress : public QMProgressInterface {
public:
    void SetRange(std::pair<int32_t, int32_t> range) override { log.push_back("range " + std::to_string(range.first) + "-" + std::to_string(range.second)); }
    void Increment(int32_t steps) override { log.push_back("+" + std::to_string(steps)); }
    void SetText(const std::string& text) override { log.push_back("text " + text); }
    void SetPosition(int32_t position) override { log.push_back("at " + std::to_string(position)); }
    std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

TEST(QMProgressInterface, FollowsEveryProgressMessage) {
    QMNotificationCenter* center = QMNotificationCenter::Instance();
    RecordingProgress one;
    RecordingProgress two;
    center->PostMessage(QMNotification(QMStartProgressMessage("Saving", {0, 40}), nullptr));
    center->PostMessage(QMNotification(QMIncrementProgressMessage(20, ""), nullptr));
    center->PostMessage(QMNotification(QMIncrementProgressMessage(5, "Pages"), nullptr));
    // A bare name carries no values and is ignored.
    center->PostNamedMessage(kIncrementProgress, nullptr);
    center->PostNamedMessage(kStopProgress, nullptr);
    // Start gives the range before the text. An increment with an empty text sends no text line,
    // so "+20" stands alone while "+5" is followed by "text Pages". Stop moves to 100 although the
    // range ended at 40.
    const Lines expected{"range 0-40", "text Saving", "+20", "+5", "text Pages", "at 100"};
    EXPECT_EQ(one.log, expected);
    EXPECT_EQ(two.log, expected);
}

TEST(QMProgressInterface, UnregistersFromTheThreeNamesWhenDestroyed) {
    QMNotificationCenter* center = QMNotificationCenter::Instance();
    RecordingProgress survivor;
    auto display = std::make_unique<RecordingProgress>();
    display.reset();
    // Only the live receiver is reached; a destroyed one still registered
    // would be called through a dangling pointer here.
    center->PostNamedMessage(kStopProgress, nullptr);
    center->PostMessage(QMNotification(QMIncrementProgressMessage(3, ""), nullptr));
    EXPECT_EQ(survivor.log, (Lines{"at 100", "+3"}));
}

TEST(QMProgressInterface, BeginSetsRangeThenText) {
    RecordingProgress display;
    display.Begin("Exporting", {1, 9});
    EXPECT_EQ(display.log, (Lines{"range 1-9", "text Exporting"}));
}

TEST(QMTypedMessages, NamesAndPayloads) {
    EXPECT_EQ(QMTabKeyMessage(true).GetName(), "Tab Key Received");
    EXPECT_TRUE(QMTabKeyMessage(true).GetShiftDown());
    EXPECT_EQ(QMNavigateSceneMessage(4).GetName(), "navigate scene");
    EXPECT_EQ(QMNavigateSceneMessage(4).GetSceneIndex(), 4);
    EXPECT_EQ(QMSelectSceneMessage(2).GetName(), "Navigator Selected Scene");
    EXPECT_EQ(QMSelectScriptNoteMessage(7).GetName(), "Select ScriptNote");
    EXPECT_EQ(QMNavigateScriptNoteMessage(7).GetName(), "Navigate ScriptNote");
    EXPECT_EQ(QMNavigateScriptNoteNoScrollMessage(7).GetName(), "Navigate ScriptNote, no scroll");
    EXPECT_EQ(QMWatermarkChangedMessage("DRAFT").GetWatermark(), "DRAFT");
    EXPECT_EQ(QMWatermarkChangedMessage("DRAFT").GetName(), "Watermark Changed");
    EXPECT_EQ(QMSelectCharacterArcMessage("ANNA").GetName(), "Select Character Arc");
    // The character name is not offered as the generic info text.
    EXPECT_EQ(QMSelectCharacterArcMessage("ANNA").GetInfo(), "");
}

class Job : public QMIncrementalActionTaker {
public:
    bool DoStep(int32_t& counter) override {
        ++steps;
        counter += 10;
        if (nested) {
            int32_t inner = 0;
            // Calls back into the job from within its own step. The inner call must answer true,
            // as work remains, but run no step and leave its counter at 0; otherwise DoStep would
            // recurse.
            EXPECT_TRUE(TakeAction(inner));
            EXPECT_EQ(inner, 0);
        }
        if (fail) {
            throw QMException("step failed", 2);
        }
        // True means more work remains: steps 1 and 2 return true, step 3 returns false and ends
        // the job.
        return steps < 3;
    }
    int32_t GetStepCount() override { return 30; }
    void OnDone() override { ++doneCalls; }

    int steps = 0;
    int doneCalls = 0;
    bool nested = false;
    bool fail = false;
};

TEST(QMIncrementalActionTaker, StepsUntilDoneAndNeverAfter) {
    Job job;
    job.nested = true;
    int32_t counter = 0;
    // Three steps of 10 each bring the counter to 30, the same as GetStepCount. The nested calls
    // add nothing to either number.
    while (job.TakeAction(counter)) {
    }
    EXPECT_EQ(job.steps, 3);
    EXPECT_EQ(counter, 30);
    EXPECT_EQ(job.StepCount(), 30);
    job.SetDone(true);
    // One call in total for the finished loop and the explicit SetDone together.
    EXPECT_EQ(job.doneCalls, 1);
    EXPECT_FALSE(job.TakeAction(counter));
    EXPECT_EQ(job.steps, 3);
}

TEST(QMIncrementalActionTaker, ThrowingStepDoesNotLeaveTheJobReentered) {
    Job job;
    job.fail = true;
    int32_t counter = 0;
    EXPECT_THROW(job.TakeAction(counter), QMException);
    job.fail = false;
    job.TakeAction(counter);
    // The first step was counted before it threw. Had the job still been marked as running, the
    // second call would have been taken for a nested one and the count would have stayed at 1.
    EXPECT_EQ(job.steps, 2);  // the second call really worked
}

}  // namespace
