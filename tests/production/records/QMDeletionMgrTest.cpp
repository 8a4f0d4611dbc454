/*
 * Checks how a list of deletion places, each an offset with a revision id, follows text edits, is
 * searched and thinned by range, and is stored. Runs sets up the list directly, and TwoSets
 * supplies the revision state that decides whether an edit also leaves a new place behind.
 * RunsRecord builds the stored bytes by hand, so writing and reading are each held against the
 * format and not merely against each other.
 */
#include "QMDeletionMgr.h"

#include <gtest/gtest.h>

#include "QMException.h"
#include "QMRevisionMgr.h"
#include "StreamBytes.h"

namespace {

std::vector<int32_t> Offsets(const QMDeletionMgr& mgr) {
    std::vector<int32_t> offsets;
    for (const QMDeletionRun& run : mgr.GetDeletionRuns()) offsets.push_back(run.GetOffset());
    return offsets;
}

QMDeletionMgr Runs(std::initializer_list<QMDeletionRun> runs) {
    QMDeletionMgr mgr;
    mgr.SetDeletionRuns(runs);
    return mgr;
}

// A manager with the sets Red (id 1, active) and Blue (id 2).
QMRevisionMgr TwoSets(bool revisionMode) {
    QMRevisionMgr revisions;
    // Called for its effect, not its result: the first set has to exist before Blue is appended,
    // so that Blue gets index 1.
    revisions.GetActiveRevision();
    QMRevisionObject blue;
    blue.SetName("Blue");
    blue.SetID(2);
    revisions.GetRevisionSets().push_back(blue);
    // Index 1 is Blue, which is why places recorded in revision mode carry id 2 in the tests
    // below.
    revisions.SetActiveSetIndex(1);
    revisions.SetRevisionMode(revisionMode);
    return revisions;
}

// The outer record holds the count and then one inner record per run, offset before id.
std::string RunsRecord(const std::vector<std::pair<int32_t, int32_t>>& runs) {
    std::string body = Int32Bytes(static_cast<int32_t>(runs.size()));
    for (const auto& [offset, id] : runs) body += RecordBytes(Int32Bytes(offset) + Int32Bytes(id));
    return RecordBytes(body);
}

}  // namespace

TEST(QMDeletionMgr, DeletingMovesTheRunsAndRecordsThePlaceInRevisionMode) {
    const struct {
        bool revisionMode;
        std::vector<QMDeletionRun> expected;
    } cases[] = {
        {false, {{10, 1}, {10, 1}, {15, 1}}},
        {true, {{10, 2}, {10, 1}, {10, 1}, {15, 1}}},
    };
    for (const auto& c : cases) {
        // Five characters go from offset 10, so the run at 12 lies in the deleted text and falls
        // back to 10, while 20 becomes 15. The two runs now sharing offset 10 are both kept. In
        // revision mode the new place goes in front of them.
        QMDeletionMgr mgr = Runs({{10, 1}, {12, 1}, {20, 1}});
        QMRevisionMgr revisions = TwoSets(c.revisionMode);
        mgr.TextChanged(-5, 10, revisions);
        EXPECT_EQ(mgr.GetDeletionRuns(), c.expected) << c.revisionMode;
    }
}

TEST(QMDeletionMgr, APlaceAlreadyFirstAtItsOffsetIsNotAddedAgain) {
    QMDeletionMgr mgr = Runs({{10, 2}, {20, 1}});
    QMRevisionMgr revisions = TwoSets(true);
    mgr.TextChanged(-5, 10, revisions);
    EXPECT_EQ(mgr.GetDeletionRuns(), (std::vector<QMDeletionRun>{{10, 2}, {15, 1}}));
    // The first call puts id 2 ahead of the {15, 1} run; the second finds it already first there
    // and adds nothing.
    mgr.AddDeletion(2, 15);
    mgr.AddDeletion(2, 15);
    EXPECT_EQ(Offsets(mgr), (std::vector<int32_t>{10, 15, 15}));
}

TEST(QMDeletionMgr, InsertingMovesOnlyTheRunsAfterTheOffset) {
    QMDeletionMgr mgr = Runs({{10, 1}, {11, 1}});
    QMRevisionMgr revisions = TwoSets(true);
    // The run exactly at the insertion point stays, and 11 becomes 14. Revision mode is on, yet an
    // insertion records no place.
    mgr.TextChanged(3, 10, revisions);
    EXPECT_EQ(Offsets(mgr), (std::vector<int32_t>{10, 14}));
}

TEST(QMDeletionMgr, RunsAreFoundInHalfOpenRangesAndAtAPoint) {
    const QMDeletionMgr mgr = Runs({{7, 1}, {8, 2}, {9, 2}});
    // An empty range is taken as a point, so {7, 7} finds the run at 7 although a half-open range
    // would hold nothing.
    EXPECT_EQ(mgr.FindDeletionInRange(QMDeletionMgr::kAnyRevision, {7, 7})->GetOffset(), 7);
    EXPECT_EQ(mgr.FindDeletionInRange(2, {7, 9})->GetOffset(), 8);
    EXPECT_FALSE(mgr.FindDeletionInRange(1, {8, 10}));
    EXPECT_FALSE(mgr.FindDeletionInRange(QMDeletionMgr::kAnyRevision, {10, 10}));

    const QMRevisionMgr revisions = TwoSets(false);
    // The end is exclusive: {7, 8} sees only id 1, at set index 0, while {7, 9} also takes in id
    // 2, at index 1. No run at all gives -1.
    EXPECT_EQ(mgr.GetHighestSetIndexInRange(revisions, {7, 8}), 0);
    EXPECT_EQ(mgr.GetHighestSetIndexInRange(revisions, {7, 9}), 1);
    EXPECT_EQ(mgr.GetHighestSetIndexInRange(revisions, {10, 20}), -1);
}

TEST(QMDeletionMgr, RemovingTakesOnlyMatchingRunsInTheRange) {
    QMDeletionMgr mgr = Runs({{7, 1}, {8, 2}, {9, 2}});
    EXPECT_FALSE(mgr.RemoveDeletionsInRange(QMDeletionMgr::kAnyRevision, {10, 20}));
    EXPECT_EQ(mgr.GetDeletionRuns().size(), 3u);
    // The run at 9 has the right id but sits on the exclusive end, so it survives.
    EXPECT_TRUE(mgr.RemoveDeletionsInRange(2, {7, 9}));
    EXPECT_EQ(mgr.GetDeletionRuns(), (std::vector<QMDeletionRun>{{7, 1}, {9, 2}}));
}

TEST(QMDeletionMgr, TheRecordSortsOnReadAndDropsRepeatsOnWrite) {
    const QMDeletionMgr written = Runs({{4, 1}, {4, 1}, {9, 2}, {4, 2}});
    EXPECT_EQ(WriteToBytes(written), RunsRecord({{4, 1}, {4, 2}, {9, 2}}));

    QMDeletionMgr read;
    ReadFromBytes(RunsRecord({{30, 1}, {5, 2}}), read);
    EXPECT_EQ(read.GetDeletionRuns(), (std::vector<QMDeletionRun>{{5, 2}, {30, 1}}));
}

TEST(QMDeletionMgr, ARecordCutShortThrowsAndKeepsTheRuns) {
    const std::string whole = RunsRecord({{30, 1}, {5, 2}});
    // The cuts fall inside the outer length, inside the first run and one byte before the end. The
    // run already in the manager must outlive each of them, so a reader may not replace the list
    // until the whole record has been read.
    for (size_t cut : {size_t(2), size_t(9), whole.size() - 1}) {
        QMDeletionMgr mgr = Runs({{1, 1}});
        EXPECT_THROW(ReadFromBytes(whole.substr(0, cut), mgr), QMException) << cut;
        EXPECT_EQ(mgr.GetDeletionRuns(), (std::vector<QMDeletionRun>{{1, 1}})) << cut;
    }
}
