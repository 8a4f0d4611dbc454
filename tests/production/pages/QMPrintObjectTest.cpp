/*
 * Runs small print jobs against a recording print context and checks the exact order of calls, the
 * alerts and the progress shown. Run drives the job: it opens the document, brackets the pages
 * with BeginPrint and EndPrint, and closes or aborts at the end. The job's own hooks write to the
 * same list as the context, so one comparison covers how the two interleave. Progress goes to a
 * separate list kept by the display factory.
 */
#include "QMPrintObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QMProgressDisplay.h"
#include "QMRecordingPrintContext.h"

namespace {

using Calls = std::vector<std::string>;

// A job of `pages` pages that notes its own steps in the context's list.
class PagesObject : public QMPrintObject {
public:
    // The recording is held by reference and must outlive the job. The name "job" reaches the
    // context as "start-doc job", while GetJobTitle supplies the "Pages" of the progress title.
    PagesObject(QMPrintContext context, QMRecordingPrintContext& recording, int32_t pages)
        : QMPrintObject(std::move(context), "job"), fRecording(recording), fPages(pages) {}
    void BeginPrint() override { fRecording.calls.push_back("begin"); }
    void EndPrint() override { fRecording.calls.push_back("end"); }
    // The index counts from 0, and the result is true on the last page: of three pages, index 2
    // gives 3 >= 3.
    bool PrintPage(int32_t index) override {
        fRecording.calls.push_back("page " + std::to_string(index + 1));
        return index + 1 >= fPages;
    }
    std::string GetJobTitle() const override { return "Pages"; }
    int32_t GetPageCount() const override { return fPages; }

private:
    QMRecordingPrintContext& fRecording;
    int32_t fPages;
};

class RecordingDisplay : public QMProgressDisplay {
public:
    explicit RecordingDisplay(Calls& calls) : fCalls(calls) {}
    void Start(const std::string& title, int32_t range) override {
        fCalls.push_back("start " + title + " " + std::to_string(range));
    }
    void Show(int32_t position) override { fCalls.push_back("show " + std::to_string(position)); }
    void Stop() override { fCalls.push_back("stop"); }

private:
    Calls& fCalls;
};

// The list lives in the factory rather than in the display, whose ownership passes to the caller,
// so a test can still read it after the job has let its display go.
class RecordingDisplayFactory : public QMProgressDisplayFactory {
public:
    std::unique_ptr<QMProgressDisplay> CreateProgressDisplay() override {
        return std::make_unique<RecordingDisplay>(shown);
    }
    Calls shown;
};

class QMPrintObjectTest : public testing::Test {
protected:
    QMPrintObjectTest() { QMProgressDisplayFactory::SetInstance(progress = new RecordingDisplayFactory); }
    ~QMPrintObjectTest() override { QMProgressDisplayFactory::DestroyInstance(); }

    QMAlertCatcherScope alerts;
    RecordingDisplayFactory* progress;
};

TEST_F(QMPrintObjectTest, EveryPagePrintsBetweenTheStartAndTheEndOfTheJob) {
    auto [context, recording] = QMRecordingPrintContext::Make();
    PagesObject job(context, *recording, 3);
    EXPECT_TRUE(job.Run());
    EXPECT_EQ(recording->calls, (Calls{"start-doc job", "begin", "start-page", "page 1", "end-page", "start-page",
                                       "page 2", "end-page", "start-page", "page 3", "end-page", "end", "end-doc"}));
    EXPECT_TRUE(alerts.catcher.alerts.empty());
    EXPECT_EQ(progress->shown, (Calls{"start Printing Pages 3", "show 1", "show 2", "show 3", "stop"}));
}

TEST_F(QMPrintObjectTest, APageThatFailsStopsTheJobWithOneAlert) {
    auto [context, recording] = QMRecordingPrintContext::Make();
    // The failure comes at the start of page 2, so neither "start-page" nor "page 2" is recorded
    // for it. EndPrint still runs before the abort, pairing the BeginPrint that came earlier.
    recording->failOnPage = 2;
    PagesObject job(context, *recording, 3);
    EXPECT_FALSE(job.Run());
    // Page 1 printed; page 2 never began, so it is not ended; the job is
    // abandoned, not finished.
    EXPECT_EQ(recording->calls,
              (Calls{"start-doc job", "begin", "start-page", "page 1", "end-page", "end", "abort"}));
    ASSERT_EQ(alerts.catcher.alerts.size(), 1u);
    EXPECT_EQ(alerts.catcher.alerts[0].message, "An unknown printing error has occurred.");
    EXPECT_EQ(alerts.catcher.alerts[0].detail, "");
    EXPECT_EQ(progress->shown.back(), "stop");
}

struct FailureCase {
    const char* what;
    QMRecordingPrintContext::Fail fail;
    Calls calls;
    const char* message;
};

TEST_F(QMPrintObjectTest, AFailedStartOrFinishIsReportedOnceWithTheReason) {
    // A failed start leaves nothing to undo: no hook runs and no abort follows. A failed finish
    // comes after "end-doc" was tried, so the job is aborted as well.
    const FailureCase cases[] = {
        {"start", QMRecordingPrintContext::Fail::kStart, {"start-doc job"}, "The printout could not be started."},
        {"finish",
         QMRecordingPrintContext::Fail::kFinish,
         {"start-doc job", "begin", "start-page", "page 1", "end-page", "end", "end-doc", "abort"},
         "The printout could not be finished."},
    };
    for (const FailureCase& c : cases) {
        // The fixture's catcher lasts through both cases; without clearing it the second would
        // count two alerts.
        alerts.catcher.alerts.clear();
        auto [context, recording] = QMRecordingPrintContext::Make();
        recording->fail = c.fail;
        PagesObject job(context, *recording, 1);
        EXPECT_FALSE(job.Run()) << c.what;
        EXPECT_EQ(recording->calls, c.calls) << c.what;
        ASSERT_EQ(alerts.catcher.alerts.size(), 1u) << c.what;
        EXPECT_EQ(alerts.catcher.alerts[0].message, c.message);
        EXPECT_EQ(alerts.catcher.alerts[0].detail, "recorded failure");
    }
}

TEST_F(QMPrintObjectTest, ProgressPassesEveryPageOfFiftyButNotOneOfFiveHundred) {
    {
        auto [context, recording] = QMRecordingPrintContext::Make();
        PagesObject job(context, *recording, 50);
        job.Run();
        EXPECT_EQ(progress->shown.size(), 52u) << "start, 50 pages, stop";
    }
    // Both jobs report to the same factory, so the first job's entries must go before index 1 can
    // mean the second job's first step.
    progress->shown.clear();
    {
        auto [context, recording] = QMRecordingPrintContext::Make();
        PagesObject job(context, *recording, 500);
        job.Run();
        // Entry 0 is the start. A hundredth of 500 pages is 5, and a step is shown only once it
        // exceeds that, hence 6; with 50 pages each page is already two hundredths.
        EXPECT_EQ(progress->shown[1], "show 6") << "pages 1 to 5 are within a hundredth";
    }
}

TEST_F(QMPrintObjectTest, AnEmptyContextPrintsNothing) {
    // This recording is not tied to the job's context; it only gives the hooks somewhere to write,
    // so its empty list shows that BeginPrint, PrintPage and EndPrint were not called. Run returns
    // false without an alert.
    QMRecordingPrintContext unused;
    PagesObject job(QMPrintContext(), unused, 1);
    EXPECT_FALSE(job.Run());
    EXPECT_TRUE(unused.calls.empty());
    EXPECT_TRUE(alerts.catcher.alerts.empty());
}

}  // namespace
