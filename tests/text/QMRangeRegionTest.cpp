/*
 * Checks two lists of half-open ranges. QMRangeRegion keeps its stretches sorted, disjoint and
 * merged through adding, removing and text edits, while QMSmartRanges just sorts by start and lets
 * ranges overlap. Both are stored as a flag, a count and the start and end pairs, and a failed
 * read must leave the old list as it was.
 */
#include <gtest/gtest.h>

#include <vector>

#include "QMRangeRegion.h"
#include "QMSmartRanges.h"
#include "StreamBytes.h"

namespace {

using Range = QMGenericRange<int>;
using Ranges = std::vector<Range>;

TEST(QMRangeRegion, AddKeepsTheStretchesSortedDisjointAndMerged) {
    QMRangeRegion region;
    region.Add({5, 9});
    // This range only touches the first one at 5, which is enough to merge them into 0 to 9.
    region.Add({0, 5});
    EXPECT_EQ(region.GetRanges(), (Ranges{{0, 9}}));
    region.Add({20, 30});
    // An empty range adds nothing. The next one, 8 to 14, overlaps 0 to 9 and extends it to 14.
    region.Add({12, 12});
    region.Add({8, 14});
    EXPECT_EQ(region.GetRanges(), (Ranges{{0, 14}, {20, 30}}));
}

TEST(QMRangeRegion, RemoveSubtractsAndSplits) {
    struct Case {
        Range removed;
        Ranges left;
    };
    // In order: a cut inside a stretch splits it, a cut across the gap drops the first stretch and
    // trims the second, a cut over everything leaves nothing, and an empty cut changes nothing.
    const Case cases[] = {
        {{12, 15}, {{10, 12}, {15, 20}, {30, 40}}},
        {{5, 35}, {{35, 40}}},
        {{0, 100}, {}},
        {{15, 15}, {{10, 20}, {30, 40}}},
    };
    for (const Case& c : cases) {
        auto region = QMRangeRegion::QMRangeRegionFromRanges({{10, 20}, {30, 40}});
        region.Remove(c.removed);
        EXPECT_EQ(region.GetRanges(), c.left) << c.removed.GetStart() << "-" << c.removed.GetEnd();
    }
}

TEST(QMRangeRegion, EditsMoveGrowAndShrinkTheStretches) {
    struct Case {
        const char* name;
        int32_t offset, delta;
        Ranges after;  // of [10, 20), [30, 40)
    };
    // An insert at 20, the open end of the first stretch, still grows it. Deleting 15 to 35 leaves
    // 10 to 15 and 15 to 20, which now touch and become one stretch.
    const Case cases[] = {
        {"insert before", 5, 3, {{13, 23}, {33, 43}}},
        {"insert inside grows", 15, 3, {{10, 23}, {33, 43}}},
        {"insert at the end grows", 20, 3, {{10, 23}, {33, 43}}},
        {"delete the tail", 15, -10, {{10, 15}, {20, 30}}},
        {"delete a whole stretch", 28, -14, {{10, 20}}},
        {"delete across both", 15, -20, {{10, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto region = QMRangeRegion::QMRangeRegionFromRanges({{10, 20}, {30, 40}});
        // A negative delta is a deletion that runs from offset to offset - delta, so 15 and -10
        // delete 15 to 25.
        if (c.delta > 0) region.AdjustForInsert(c.offset, c.delta);
        else region.AdjustForDelete({c.offset, c.offset - c.delta});
        EXPECT_EQ(region.GetRanges(), c.after);
    }
}

TEST(QMSmartRanges, AddRangeSortsByStartAndStreamsFlagCountThenPairs) {
    QMSmartRanges<Range> ranges(true);
    ranges.AddRange({10, 20});
    ranges.AddRange({5, 8});
    ranges.AddRange({10, 12});
    // An empty range is not added, so the stored count below is 3.
    ranges.AddRange({7, 7});
    EXPECT_EQ(ranges.GetRanges(), (Ranges{{5, 8}, {10, 20}, {10, 12}})) << "sorted by start, equal starts in order";
    const std::string expected = BoolBytes(true) + Int32Bytes(3) + Int32Bytes(5) + Int32Bytes(8) + Int32Bytes(10) +
                                 Int32Bytes(20) + Int32Bytes(10) + Int32Bytes(12);
    EXPECT_EQ(WriteToBytes(ranges), expected);
    QMSmartRanges<Range> back;
    ReadFromBytes(expected, back);
    EXPECT_TRUE(back.GetFlag());
    EXPECT_EQ(back.GetRanges(), ranges.GetRanges());
    // Starts with the flag false, so the check below proves that reading replaces it, even for an
    // empty list.
    QMSmartRanges<Range> none(false);
    ReadFromBytes(BoolBytes(true) + Int32Bytes(0), none);
    EXPECT_TRUE(none.GetRanges().empty());
    EXPECT_TRUE(none.GetFlag());
}

// A region is named by its owner; the name is no part of its stored form.
TEST(QMRangeRegion, ItsIdStartsUnsetAndIsNotStored) {
    QMRangeRegion region;
    EXPECT_EQ(region.GetID(), -1);
    region.SetID(7);
    region.Add({2, 4});
    const std::string bytes = WriteToBytes(region);
    EXPECT_EQ(bytes, BoolBytes(false) + Int32Bytes(1) + Int32Bytes(2) + Int32Bytes(4));
    QMRangeRegion back;
    // An id set before reading must survive it, since the stored bytes carry none.
    back.SetID(3);
    ReadFromBytes(bytes, back);
    EXPECT_EQ(back.GetID(), 3);
    EXPECT_EQ(back.GetRanges(), (Ranges{{2, 4}}));
}

TEST(QMSmartRanges, RemoveEmptyKeepsTheOrderOfTheOthers) {
    // The reversed range 7 to 6 counts as empty, just like 5 to 5.
    auto ranges = QMSmartRanges<Range>::QMSmartRangesFromRanges({{5, 5}, {1, 3}, {7, 6}}, false);
    ranges.RemoveEmpty();
    EXPECT_EQ(ranges.GetRanges(), (Ranges{{1, 3}}));
}

TEST(QMSmartRanges, ACountPastTheDataIsRefusedAndTheListKept) {
    auto ranges = QMSmartRanges<Range>::QMSmartRangesFromRanges({{1, 2}}, false);
    // The count promises far more pairs than the four bytes that follow, so the read must throw,
    // as it must for a negative count.
    EXPECT_ANY_THROW(ReadFromBytes(BoolBytes(false) + Int32Bytes(0x7FFFFFFF) + Int32Bytes(1), ranges));
    EXPECT_ANY_THROW(ReadFromBytes(BoolBytes(false) + Int32Bytes(-1), ranges));
    EXPECT_EQ(ranges.GetRanges(), (Ranges{{1, 2}}));
}

}  // namespace
