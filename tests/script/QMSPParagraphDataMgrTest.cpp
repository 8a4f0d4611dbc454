/*
 * Checks the data kept for script paragraphs as runs, one range with its data per paragraph. The
 * text reports an edit to a forwarder, which passes it to the manager, and the manager then moves,
 * joins or drops runs so that their ranges match the paragraphs again. Setting data at an offset
 * inside a paragraph makes a run over that whole paragraph. Other tests cover lookups by offset,
 * with and without the kept table, and the bytes that runs are written to and read from.
 */
#include "QMSPParagraphDataMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>

#include "FakeScriptBase.h"
#include "ParagraphRunRanges.h"
#include "QMException.h"
#include "StreamBytes.h"

namespace {

// Three paragraphs of ten characters, [0,10) [10,20) [20,30), then "ddd".
const std::string kRunText = "aaaaaaaaa\rbbbbbbbbb\rccccccccc\rddd";

// The manager takes the length change first and the position second, the reverse of what the text
// reports. Both are int32_t, so the compiler would not notice them swapped.
class Forwarder : public QMTextChangeClient {
public:
    explicit Forwarder(QMSPParagraphDataMgr& mgr) : fMgr(mgr) {}
    void TextChanged(int32_t first, int32_t delta) override { fMgr.TextChanged(delta, first); }

private:
    QMSPParagraphDataMgr& fMgr;
};

class RunsTest : public ::testing::Test {
protected:
    RunsTest() : fText(kRunText), fForwarder(fMgr) {
        // The manager needs the text before data is set, since the paragraph bounds come from it.
        fMgr.SetText(&fText);
        fText.SetChangeClient(&fForwarder);
    }
    // Answers the manager's own run, not the source, so a test can go on filling it in. After an
    // edit the run has to be looked up again, because joining paragraphs leaves one run of two.
    QMSPParagraphRun& RunOn(int32_t offset, const std::string& title) {
        QMSPParagraphRun source;
        source.SetTitle(title);
        fMgr.SetRunData(source, offset);
        return *fMgr.FindRun(offset);
    }
    std::vector<QMGenericRange<int>> Ranges() { return CheckedRunRanges(fMgr); }

    FakeScriptBase fText;
    QMSPParagraphDataMgr fMgr;
    Forwarder fForwarder;
};

using R = QMGenericRange<int>;

}  // namespace

TEST_F(RunsTest, RunsFollowEdits) {
    struct Case {
        const char* what;
        std::function<void(FakeScriptBase&)> edit;
        // A break typed at the start leaves an empty paragraph at 10 without data, and the run
        // moves on to 11. A break inside leaves the run on the first half, so [16,21) has none.
        // Deleting [10,20) drops that run and the next one moves into its place. Deleting [5,15)
        // joins a paragraph without data to one with it, and the run spreads over both remains,
        // [0,10).
        std::vector<R> expected;  // runs made on [10,20) and [20,30)
    } cases[] = {
        {"typing inside", [](auto& t) { t.InsertText("xxxxx", {15, 15}); }, {{10, 25}, {25, 35}}},
        {"break at the start", [](auto& t) { t.InsertText("\r", {10, 10}); }, {{11, 21}, {21, 31}}},
        {"break inside", [](auto& t) { t.InsertText("\r", {15, 15}); }, {{10, 16}, {21, 31}}},
        {"typing before", [](auto& t) { t.InsertText("xx", {3, 3}); }, {{12, 22}, {22, 32}}},
        {"typing after the last", [](auto& t) { t.InsertText("xx", {31, 31}); }, {{10, 20}, {20, 30}}},
        {"deleting inside", [](auto& t) { t.DeleteRange({12, 15}); }, {{10, 17}, {17, 27}}},
        {"deleting a whole paragraph", [](auto& t) { t.DeleteRange({10, 20}); }, {{10, 20}}},
        {"deleting a part", [](auto& t) { t.DeleteRange({5, 15}); }, {{0, 10}, {10, 20}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case edits its own text and manager, so no edit carries over into the next.
        FakeScriptBase text(kRunText);
        QMSPParagraphDataMgr mgr;
        Forwarder forwarder(mgr);
        mgr.SetText(&text);
        text.SetChangeClient(&forwarder);
        QMSPParagraphRun source;
        source.SetTitle("t");
        mgr.SetRunData(source, 12);
        mgr.SetRunData(source, 22);
        c.edit(text);
        EXPECT_EQ(CheckedRunRanges(mgr), c.expected);
    }
}

TEST_F(RunsTest, JoiningKeepsTheEarlierRunWithTheNotesOfBoth) {
    QMSPParagraphRun& first = RunOn(10, "");
    first.SetSummary("kept");
    first.AddNoteId(1);
    QMSPParagraphRun& second = RunOn(20, "Second");
    second.SetSummary("lost");
    second.AddNoteId(2);
    second.GetCastList().Add("ann", "", true);

    fText.DeleteRange({19, 20});  // the break between them

    // Without the break the two paragraphs are 10 + 10 - 1 = 19 long. Filled fields of the earlier
    // run win and its empty ones are taken from the later run: the summary stays "kept", the title
    // becomes "Second". Note ids are put together, and the cast list comes over from the second
    // run.
    ASSERT_EQ(Ranges(), (std::vector<R>{{10, 29}}));
    const QMSPParagraphRun& joined = *fMgr.FindRun(10);
    EXPECT_EQ(joined.GetNoteIds(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(joined.GetSummary(), "kept");
    EXPECT_EQ(joined.GetTitle(), "Second");
    EXPECT_EQ(joined.GetCastList().GetValue("Ann"), "");
    EXPECT_EQ(joined.GetCastList().GetCount(), 1);
}

TEST_F(RunsTest, LookupsByPosition) {
    RunOn(10, "a");
    RunOn(20, "b");
    // With true, an offset held by no run answers the index where a run would go: 0 before the
    // first, 2 after both. With false it answers -1, and a manager without runs answers -1 either
    // way.
    EXPECT_EQ(fMgr.IndexOfRunAt(5, true), 0);
    EXPECT_EQ(fMgr.IndexOfRunAt(20, true), 1);
    EXPECT_EQ(fMgr.IndexOfRunAt(31, true), 2);
    EXPECT_EQ(fMgr.IndexOfRunAt(5, false), -1);
    EXPECT_EQ(fMgr.IndexOfRunAt(25, false), 1);
    EXPECT_EQ(fMgr.FindRun(5), nullptr);
    EXPECT_EQ(fMgr.FindRun(19)->GetTitle(), "a");
    EXPECT_EQ(fMgr.GetRun(2), nullptr);
    EXPECT_EQ(fMgr.GetRun(-1), nullptr);
    EXPECT_EQ(QMSPParagraphDataMgr().IndexOfRunAt(3, true), -1);
}

TEST_F(RunsTest, ManyRunsKeepTheirIndexes) {
    // More paragraphs with data than a 16-bit index could count.
    FakeScriptBase text(std::string(40000, '\r'));
    QMSPParagraphDataMgr mgr;
    mgr.SetText(&text);
    QMSPParagraphRun source;
    source.SetLabel("x");
    // Filled from the end, so a new run goes in front of those already there and shifts their
    // indexes. A paragraph is a single return here, so run i covers [i, i + 1).
    for (int32_t i = 39999; i >= 0; --i) mgr.SetRunData(source, i);
    ASSERT_EQ(mgr.GetRunCount(), 40000);
    EXPECT_EQ(mgr.IndexOfRunAt(35000, false), 35000);
    EXPECT_EQ(mgr.GetRun(39999)->GetRange(), R(39999, 40000));
}

TEST(QMSPParagraphRun, CopiesAndCastListCurrent) {
    QMSPParagraphRun source;
    source.SetCastListCurrent(true);
    source.GetCastList().Add("BOB", "beat", true);
    QMSPParagraphDataMgr mgr;
    mgr.SetRunData(source, 0);
    // Setting data in the manager takes the cast list over but not the mark that it is current;
    // the copy constructor keeps both.
    EXPECT_FALSE(mgr.GetRun(0)->IsCastListCurrent());
    EXPECT_EQ(mgr.GetRun(0)->GetCastList(), source.GetCastList());
    EXPECT_TRUE(QMSPParagraphRun(source).IsCastListCurrent());
}

TEST(QMSPParagraphRun, RecordBytesAndShortRecords) {
    QMSPParagraphRun run;
    run.SetRange(10, 20);
    run.SetNumber("1A");
    run.SetTitle("Night");
    run.SetColorValue(3);
    run.GetCastList().Add("bob", "angry", true);
    run.AddNoteId(7);  // not streamed
    const std::string items = Int32Bytes(10) + Int32Bytes(20) + StringBytes("1A") + StringBytes("") +
                              StringBytes("") + Int32Bytes(0) + StringBytes("") + StringBytes("Night") +
                              Int32Bytes(3);
    // The cast list follows the nine fixed items, with the name in upper case.
    EXPECT_EQ(WriteToBytes(run), items + StringBytes("BOB") + BoolBytes(true) + StringBytes("angry"));

    QMSPParagraphDataMgr mgr;  // one run whose record ends after item 8
    // The record has no cast list at its end. The items that are there are read, and the list
    // stays empty instead of the read failing.
    ReadFromBytes(Int32Bytes(1) + RecordBytes(items), mgr);
    ASSERT_EQ(mgr.GetRunCount(), 1);
    EXPECT_EQ(mgr.GetRun(0)->GetRange(), R(10, 20));
    EXPECT_EQ(mgr.GetRun(0)->GetTitle(), "Night");
    EXPECT_TRUE(mgr.GetRun(0)->GetCastList().IsEmpty());
}

TEST(QMSPParagraphDataMgr, WritingDropsEmptyRunsAndBadCountsFail) {
    QMSPParagraphDataMgr mgr;
    mgr.CreateRunAt(0)->SetRange(0, 5);
    mgr.CreateRunAt(9)->SetRange(5, 9);
    // Both runs have a range but no data. Writing removes them from the manager itself, not just
    // from the bytes, so the count is 0 afterwards.
    EXPECT_EQ(WriteToBytes(mgr), Int32Bytes(0));
    EXPECT_EQ(mgr.GetRunCount(), 0);

    QMSPParagraphDataMgr read;
    // The count is followed by no records at all, and the failed read must leave the manager
    // without runs.
    EXPECT_THROW(ReadFromBytes(Int32Bytes(100000000), read), QMException);
    EXPECT_EQ(read.GetRunCount(), 0);
}

namespace {

// The answers of FindRunIndex at every offset of [-2, 60).
std::vector<int32_t> LookupAnswersAt(const QMSPParagraphDataMgr& mgr) {
    std::vector<int32_t> answers;
    for (int32_t offset = -2; offset < 60; ++offset) answers.push_back(mgr.FindRunIndex(offset));
    return answers;
}

// The walk over the runs and the kept table answer the last run that holds
// the offset, whatever the runs hold: out of order, overlapping, empty,
// unbound, several on one offset.
TEST(QMSPParagraphDataMgrLookupTable, AnswersAsTheWalkForAnyRuns) {
    // The fixed seed gives the same runs every time, so a round that fails can be repeated by its
    // number.
    std::mt19937 random(110);
    for (int round = 0; round < 300; ++round) {
        std::vector<std::unique_ptr<QMSPParagraphRun>> runs;
        const int count = int(random() % 12);
        for (int i = 0; i < count; ++i) {
            auto run = std::make_unique<QMSPParagraphRun>();
            const int kind = int(random() % 6);
            const int32_t start = int32_t(random() % 50);
            if (kind == 0) {
                // Left unbound.
            } else if (kind == 1) {
                // The end is at the start or up to two before it, which gives an empty range.
                run->SetRange(start, start - int32_t(random() % 3));
            } else {
                run->SetRange(start, start + 1 + int32_t(random() % 12));
            }
            runs.push_back(std::move(run));
        }
        // Every other round is in order of the starts, though runs may still overlap; the rest
        // stay in the order drawn.
        if (round % 2 == 0)
            std::sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) { return a->GetStart() < b->GetStart(); });
        // The answer by its definition: the last run that holds the offset
        // (an empty run holds every offset from its start on).
        std::vector<int32_t> defined;
        for (int32_t offset = -2; offset < 60; ++offset) {
            int32_t last = -1;
            for (size_t i = 0; i < runs.size(); ++i)
                if (runs[i]->GetStart() <= offset && (runs[i]->HasEmptyRange() || runs[i]->GetEnd() > offset))
                    last = int32_t(i);
            defined.push_back(last);
        }
        QMSPParagraphDataMgr mgr;
        mgr.SetRuns(runs);
        // The first answers are taken before KeepLookupTable, so they come from the walk and the
        // second ones from the table.
        const std::vector<int32_t> walked = LookupAnswersAt(mgr);
        EXPECT_EQ(walked, defined) << "round " << round;
        mgr.KeepLookupTable();
        EXPECT_EQ(LookupAnswersAt(mgr), walked) << "round " << round;
    }
}

// An edit through the manager drops the table: the answers follow the runs
// moved by the edit.
TEST_F(RunsTest, AnEditDropsTheLookupTable) {
    RunOn(10, "b");
    RunOn(20, "c");
    fMgr.KeepLookupTable();
    EXPECT_EQ(fMgr.FindRunIndex(15), 0);
    // The runs move to [15,25) and [25,35). A table left from before would still answer 0 at
    // offset 12, where there is no run now.
    fText.InsertText("xxxxx", {0, 0});
    EXPECT_EQ(fMgr.FindRunIndex(12), -1);
    EXPECT_EQ(fMgr.FindRunIndex(15), 0);
    EXPECT_EQ(fMgr.FindRunIndex(25), 1);
    // A new run in front shifts the indexes too, so setting data has to drop the table as an edit
    // does.
    RunOn(0, "a");
    EXPECT_EQ(fMgr.FindRunIndex(0), 0);
}

}  // namespace
