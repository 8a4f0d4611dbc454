/*
 * Exercises a manager of revision sets: how it picks the active set, repairs its index, finds sets
 * by id, index or name, and goes to bytes and back. Most tests fill the vector that
 * GetRevisionSets hands out by reference and then question the manager. The stream tests build
 * records by hand and either feed them to a manager or compare them with what it writes, so the
 * field order is pinned from both sides. The last test replaces the text with a plain list of
 * revised runs.
 */
#include "QMRevisionMgr.h"

#include <gtest/gtest.h>

#include <map>

#include "QMException.h"
#include "QMRevisedRuns.h"
#include "StreamBytes.h"

namespace {

QMRevisionObject Set(const std::string& name, int32_t id, bool full = false) {
    QMRevisionObject set;
    set.SetName(name);
    set.SetID(id);
    set.SetFullRevision(full);
    return set;
}

// The default set's record: "Red", red text, id 1, style 0, mark "*".
std::string RedSetRecord() {
    // After the name come the three color channels in 16 bits, so 65535, 0, 0 is full red, then
    // the id, the style and the mark.
    return RecordBytes(StringBytes("Red") + Int32Bytes(65535) + Int32Bytes(0) + Int32Bytes(0) + Int32Bytes(1) +
                       Int32Bytes(0) + StringBytes("*"));
}

// Sets, active index, show all sets, show all marks, revision mode, mark
// location.
std::string ManagerBytes(const std::string& setRecords, int32_t count, bool allSets, bool allMarks, bool mode,
                         int32_t location = 558) {
    // Only the count and the sets lie inside the length-prefixed record; the active index, flags
    // and location follow it. The count is passed apart from the records so that a test can claim
    // more sets than it supplies. The default location, 558, is what a new manager writes.
    return RecordBytes(Int32Bytes(count) + setRecords) + Int32Bytes(0) + BoolBytes(allSets) + BoolBytes(allMarks) +
           BoolBytes(mode) + Int32Bytes(location);
}

}  // namespace

TEST(QMRevisionMgr, AnEmptyManagersActiveRevisionIsOneRedSet) {
    QMRevisionMgr mgr;
    EXPECT_EQ(WriteToBytes(mgr), ManagerBytes("", 0, false, false, false));

    // Asking for the active revision is what creates the default set: the bytes above hold count
    // 0, those at the end of the test count 1.
    QMRevisionObject& active = mgr.GetActiveRevision();
    EXPECT_EQ(active.GetName(), "Red");
    EXPECT_EQ(active.GetID(), 1);
    EXPECT_EQ(active.GetMark(), "*");
    EXPECT_EQ(active.GetColor(), QMColor(65535, 0, 0));
    EXPECT_EQ(active.GetPageColor(), QMColor(65535, 65535, 65535));
    EXPECT_FALSE(active.IsFullRevision());
    // A second call must find the set made by the first; if it added another, the size below would
    // be 2.
    mgr.GetActiveRevision();
    EXPECT_EQ(mgr.GetActiveSetIndex(), 0);
    ASSERT_EQ(mgr.GetRevisionSets().size(), 1u);
    EXPECT_EQ(WriteToBytes(mgr), ManagerBytes(RedSetRecord(), 1, false, false, false));
}

TEST(QMRevisionMgr, AnActiveIndexPastTheSetsFallsBackToTheFirst) {
    QMRevisionMgr mgr;
    mgr.GetRevisionSets() = {Set("Blue", 4), Set("Pink", 5)};
    // Two sets have the indexes 0 and 1, so 2 is the first index past them.
    mgr.SetActiveSetIndex(2);
    EXPECT_EQ(mgr.GetActiveLook()->id, 4);  // what drawing sees, before any repair
    // After this call the stored index reads 0 as well, and both sets are still there.
    EXPECT_EQ(mgr.GetActiveRevision().GetID(), 4);
    EXPECT_EQ(mgr.GetActiveSetIndex(), 0);
    EXPECT_EQ(mgr.GetRevisionSets().size(), 2u);
}

TEST(QMRevisionObject, OnlyTheTenPageColoursInIndustryOrderAreTaken) {
    // The channels run from 0 to 255. Multiplying by 257 spreads them over 16 bits: 255 becomes
    // 65535 and 198 becomes 50886.
    const int rgb[10][3] = {{255, 255, 255}, {198, 237, 254}, {253, 204, 212}, {253, 255, 171}, {209, 254, 208},
                            {250, 205, 57},  {252, 237, 157}, {248, 174, 142}, {251, 164, 180}, {253, 241, 199}};
    for (size_t i = 0; i < 10; ++i) {
        const QMColor color(rgb[i][0] * 257, rgb[i][1] * 257, rgb[i][2] * 257);
        EXPECT_EQ(kQMRevisionPageColors[i], color) << i;
        QMRevisionObject set;
        set.SetPageColor(color);
        EXPECT_EQ(set.GetPageColor(), color) << i;
    }
    QMRevisionObject set;
    set.SetPageColor(kQMRevisionPageColors[3]);
    // The last channel is 170 * 257 = 43690 where the table has 171 * 257 = 43947. Without an
    // exact match the setter changes nothing, so the color set before stays.
    set.SetPageColor(QMColor(253 * 257, 255 * 257, 170 * 257));  // one step off yellow
    EXPECT_EQ(set.GetPageColor(), kQMRevisionPageColors[3]);
}

TEST(QMRevisionObject, ANewMarkMakesTheMeasuresStale) {
    QMRevisionObject set;
    EXPECT_TRUE(set.IsMarkCacheStale());
    set.SetMarkExtent(7, 12);
    set.SetMarkMetrics(9, 3, 0);
    EXPECT_FALSE(set.IsMarkCacheStale());
    // The extent and metrics were taken for the old mark, so a new text has to drop them or
    // readers would get the sizes of another string.
    set.SetMark("**");
    EXPECT_TRUE(set.IsMarkCacheStale());
}

TEST(QMRevisionMgr, ReadingSetsWhatIsShownFromTheShowFlags) {
    const struct {
        bool allSets, allMarks;
        QMRevisionsShown shown;
    } cases[] = {{false, false, QMRevisionsShown::kActive},
                 {false, true, QMRevisionsShown::kAll},
                 {true, false, QMRevisionsShown::kAll}};
    for (const auto& c : cases) {
        QMRevisionMgr mgr;
        // None of the cases expects kLast, so a read that left this value alone would fail in each
        // of them.
        mgr.SetRevisionsShown(QMRevisionsShown::kLast);
        ReadFromBytes(ManagerBytes(RedSetRecord(), 1, c.allSets, c.allMarks, true, 540), mgr);
        EXPECT_EQ(mgr.GetRevisionsShown(), c.shown);
        EXPECT_TRUE(mgr.GetRevisionMode());
        EXPECT_EQ(mgr.GetMarkLocation(), 540);
        ASSERT_EQ(mgr.GetRevisionSets().size(), 1u);
        EXPECT_EQ(mgr.GetRevisionSets()[0].GetName(), "Red");
        EXPECT_EQ(mgr.GetRevisionSets()[0].GetColor(), QMColor(65535, 0, 0));
    }
}

TEST(QMRevisionMgr, ARecordCutShortThrowsAndKeepsWhatWasRead) {
    const std::string whole = ManagerBytes(RedSetRecord() + RedSetRecord(), 2, true, true, true, 600);
    // The record's length and the count take 4 bytes each. A cut at 3 therefore falls in the
    // record's length, one at 10 in the length of the first set, and setsEnd - 1 loses just the
    // last byte of the second set.
    const size_t setsEnd = 4 + 4 + 2 * RedSetRecord().size();
    // Inside the sets: the manager keeps the sets it had.
    for (size_t cut : {size_t(3), size_t(10), setsEnd - 1}) {
        // Sets are replaced all together or not at all. In the longest cut the first red set is
        // complete, yet Blue must still be the only set.
        QMRevisionMgr mgr;
        mgr.GetRevisionSets() = {Set("Blue", 4)};
        EXPECT_THROW(ReadFromBytes(whole.substr(0, cut), mgr), QMException) << cut;
        ASSERT_EQ(mgr.GetRevisionSets().size(), 1u) << cut;
        EXPECT_EQ(mgr.GetRevisionSets()[0].GetName(), "Blue");
    }
    // Inside the mark location: the sets and flags read stay.
    QMRevisionMgr mgr;
    // The location is the last four bytes, so half of it is gone. It keeps its default and is not
    // built from the two bytes that are left.
    EXPECT_THROW(ReadFromBytes(whole.substr(0, whole.size() - 2), mgr), QMException);
    EXPECT_EQ(mgr.GetRevisionSets().size(), 2u);
    EXPECT_TRUE(mgr.GetShowAllSets());
    EXPECT_TRUE(mgr.GetRevisionMode());
    EXPECT_EQ(mgr.GetMarkLocation(), QMRevisionMgr::kDefaultMarkLocation);
}

TEST(QMRevisionMgr, ASetCountBeyondTheRecordIsDamage) {
    QMRevisionMgr mgr;
    // The record claims 1000 sets and holds one. That one is whole, but it is not kept either.
    EXPECT_THROW(ReadFromBytes(ManagerBytes(RedSetRecord(), 1000, false, false, false), mgr), QMException);
    EXPECT_TRUE(mgr.GetRevisionSets().empty());
}

TEST(QMRevisionMgr, TheCountedSetsStartAtTheLastFullDraft) {
    QMRevisionMgr mgr;
    EXPECT_EQ(mgr.GetFirstCountedSet(), nullptr);
    // Two sets are full drafts, at indexes 1 and 3; the later one wins, so counting starts at D.
    mgr.GetRevisionSets() = {Set("A", 1), Set("B", 2, true), Set("C", 3), Set("D", 4, true), Set("E", 5)};
    EXPECT_EQ(mgr.GetFirstCountedSet()->GetName(), "D");
    EXPECT_EQ(mgr.GetLastFullRevisionIndex(), 3);
    // Without a full draft, counting starts at the first set while the index is -1, so a caller
    // cannot use that index to reach the first counted set.
    mgr.GetRevisionSets() = {Set("A", 1), Set("B", 2), Set("C", 3)};
    EXPECT_EQ(mgr.GetFirstCountedSet()->GetName(), "A");
    EXPECT_EQ(mgr.GetLastFullRevisionIndex(), -1);
}

TEST(QMRevisionMgr, SetsAreFoundByIdIndexAndExactName) {
    QMRevisionMgr mgr;
    mgr.GetRevisionSets() = {Set("Blue", 4), Set("Pink", 7)};
    EXPECT_EQ(mgr.IndexOfID(7), 1);
    EXPECT_EQ(mgr.IndexOfID(9), -1);
    EXPECT_EQ(mgr.GetIDAtIndex(0), 4);
    EXPECT_EQ(mgr.GetIDAtIndex(2), -1);
    EXPECT_EQ(mgr.GetIDAtIndex(-1), -1);
    EXPECT_EQ(mgr.FindSetByName("Pink")->GetID(), 7);
    // The whole name has to match, case included: neither a shorter nor a longer string finds
    // Pink.
    EXPECT_EQ(mgr.FindSetByName("pink"), nullptr);
    EXPECT_EQ(mgr.FindSetByName("Pin"), nullptr);
    EXPECT_EQ(mgr.FindSetByName("Pinks"), nullptr);
}

namespace {

// Revised runs by start offset: [start, end) with an id.
class FakeRevisedRuns : public QMRevisedRuns {
public:
    // Gives the first run that ends after the offset, so a run the offset lies inside is found
    // too. With the runs of the test below, offset 4 gives 2 to 5, offset 6 gives 8 to 10, and
    // offset 25 gives nothing. The list must be sorted and free of overlaps, and a caller moves on
    // by asking again from the end of the run it got.
    std::optional<QMRevisedRun> FindNextRevisedRun(int32_t offset) const override {
        for (const QMRevisedRun& run : runs)
            if (run.end > offset) return run;
        return std::nullopt;
    }
    std::vector<QMRevisedRun> runs;
};

}  // namespace

TEST(QMRevisionMgr, TheHighestSetInARangeComesFromItsRevisedRuns) {
    QMRevisionMgr mgr;
    mgr.GetRevisionSets() = {Set("Blue", 4), Set("Pink", 5), Set("Yellow", 6)};
    FakeRevisedRuns text;
    // The ids 6, 4, 99 and 5 stand for the set indexes 2, 0, none and 1.
    text.runs = {{2, 5, 6}, {8, 10, 4}, {12, 14, 99}, {20, 25, 5}};
    // The range touches the first two runs, with indexes 2 and 0. The highest index counts, not
    // the one that comes last in the text.
    EXPECT_EQ(mgr.GetHighestSetIndexInRange(text, {0, 11}), 2);
    EXPECT_EQ(mgr.GetHighestSetIndexInRange(text, {6, 15}), 0);   // the unknown id counts for nothing
    EXPECT_EQ(mgr.GetHighestSetIndexInRange(text, {14, 20}), -1);  // a run starting at the end is outside
    FakeRevisedRuns plain;
    EXPECT_EQ(mgr.GetHighestSetIndexInRange(plain, {0, 100}), -1);
}
