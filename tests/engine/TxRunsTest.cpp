#include "TxRuns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include <random>

#include "TxDefaultProcs_p.h"
#include "TxDocFixture.h"
#include "TxDocumentRecord_p.h"
#include "TxNamedStyles.h"
#include "TxProcTable.h"

namespace {

using TxRunsTest = TxDocTest;
using Runs = std::vector<std::pair<int32_t, int>>;

TxStyleInfo Bold() {
    TxStyleInfo style{};
    style.attributes[kTxAttrBold] = -1;
    return style;
}

TxStyleInfo BoldMask() {
    TxStyleInfo mask{};
    mask.attributes[kTxAttrBold] = -1;
    return mask;
}

// Gives the paragraphs of the range `points` of space before.
void SetSpaceBefore(TxDocRef document, const TxRange& range, int32_t points) {
    TxParInfo par{}, mask{};
    par.spaceBefore = points;
    mask.spaceBefore = -1;
    TxSetParInfo(document, &range, par, mask, 0);
}

TEST_F(TxRunsTest, ANewDocumentHasTheFirstRunAndTheTerminator) {
    EXPECT_EQ(StyleRuns(), (Runs{{0, 0}, {2, 0}}));
    EXPECT_EQ(TxGetStyleRecord(fDoc, 0).useCount, 2);
    EXPECT_EQ(TxGetParRecord(fDoc, 0).useCount, 2);
    TxCheckRuns(fDoc);
}

TEST_F(TxRunsTest, AStyleInsideOneRunMakesThreeAndTheSameStyleAgainNone) {
    Insert(0, 20);
    TxRange range{5, 10};
    TxSetStyleInfo(fDoc, &range, Bold(), BoldMask(), 0);
    TxCheckRuns(fDoc);
    EXPECT_EQ(StyleRuns(), (Runs{{0, 0}, {5, 1}, {10, 0}, {22, 0}}));
    EXPECT_EQ(TxGetStyleRecord(fDoc, 1).useCount, 1);
    int32_t changes = TxGetChangeCount(fDoc);
    TxSetStyleInfo(fDoc, &range, Bold(), BoldMask(), 0);
    TxCheckRuns(fDoc);
    EXPECT_EQ(StyleRuns(), (Runs{{0, 0}, {5, 1}, {10, 0}, {22, 0}}));
    EXPECT_EQ(TxGetChangeCount(fDoc), changes);
    // A range that starts at a run boundary splits nothing there.
    TxRange tail{10, 15};
    TxSetStyleInfo(fDoc, &tail, Bold(), BoldMask(), 0);
    TxCheckRuns(fDoc);
    EXPECT_EQ(StyleRuns(), (Runs{{0, 0}, {5, 1}, {15, 0}, {22, 0}}));
}

TEST_F(TxRunsTest, DeletingAllTextLeavesTheFirstRunAndTheTerminator) {
    Insert(0, 20);
    TxRange range{5, 10};
    TxSetStyleInfo(fDoc, &range, Bold(), BoldMask(), 0);
    Delete(0, 20);
    auto runs = StyleRuns();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].first, 0);
    EXPECT_EQ(runs[0].second, runs[1].second);
    EXPECT_EQ(TxCountStyleRecords(fDoc), 1);  // the bold record went with its last run
}

TEST_F(TxRunsTest, EditsKeepTheFormattingAroundThem) {
    Insert(0, 20);
    TxRange range{5, 10};
    TxSetStyleInfo(fDoc, &range, Bold(), BoldMask(), 0);
    Insert(7, 3);   // inside the bold run: it grows
    EXPECT_EQ(StyleRuns(), (Runs{{0, 0}, {5, 1}, {13, 0}, {25, 0}}));
    Delete(3, 8);   // across the start of the bold run: the rest stays bold
    EXPECT_EQ(StyleRuns(), (Runs{{0, 0}, {3, 1}, {8, 0}, {20, 0}}));
    Insert(0, 2, 1);  // typed in the bold style
    EXPECT_EQ(StyleRuns(), (Runs{{0, 1}, {2, 0}, {5, 1}, {10, 0}, {22, 0}}));
}

TEST_F(TxRunsTest, UnusedRecordsGoUnlessTypingOrKept) {
    Insert(0, 10);
    TxRange range{2, 4};
    TxSetStyleInfo(fDoc, &range, Bold(), BoldMask(), 0);
    TxSetAttributes2(fDoc, kTxAttr2KeepUnusedRecords);
    TxSetStyleInfo(fDoc, &range, TxStyleInfo{}, BoldMask(), 0);
    EXPECT_EQ(TxCountStyleRecords(fDoc), 2);  // kept
    TxSetAttributes2(fDoc, 0);
    TxTidyRuns(fDoc, TxTidy::Both);
    EXPECT_EQ(TxCountStyleRecords(fDoc), 1);
    TxCheckRuns(fDoc);
}

// Unused records removed in one tidy: the records, the runs' numbers, the
// typing style, the default style, the small-caps companions and what the
// records' removal procedures hear are those that removing the records one
// at a time from the last gives (the model below is that path, on plain
// lists).
struct RecordsState {
    std::vector<TxStyleInfo> list;
    std::vector<int32_t> runs;  // the runs' record numbers, the terminator's last
    int32_t current = 0;
    int32_t defaultIndex = 0;
};

std::vector<std::pair<int32_t, int32_t>> gRemovedHeard;  // (tag, companion) of each record heard
void HearRemovedStyle(TxDocRef, TxGlobals*, int32_t, TxBlockRef, TxStyleInfo* record) {
    gRemovedHeard.emplace_back(record->embedSerial, record->smallCapsCompanion);
}
void HearRemovedPar(TxDocRef, int32_t, TxBlockRef, TxParInfo* record) {
    gRemovedHeard.emplace_back(record->defaultTabSpacing, 0);
}

void RemoveOneAtATime(RecordsState& s, std::vector<std::pair<int32_t, int32_t>>& heard) {
    struct Removal {
        int32_t index, countAfter;
    };
    std::vector<Removal> removals;
    for (int32_t i = int32_t(s.list.size()) - 1; i >= 0; --i) {
        if (s.list.size() <= 1) break;
        if (s.list[size_t(i)].useCount != 0 || i == s.current) continue;
        heard.emplace_back(s.list[size_t(i)].embedSerial, s.list[size_t(i)].smallCapsCompanion);
        s.list.erase(s.list.begin() + i);
        for (TxStyleInfo& style : s.list)
            if (style.smallCapsCompanion > i) --style.smallCapsCompanion;
        if (s.current > i) --s.current;
        if (s.defaultIndex > i) --s.defaultIndex;
        removals.push_back({i, int32_t(s.list.size())});
    }
    for (int32_t& index : s.runs)
        for (const Removal& r : removals) {
            if (index > r.index) --index;
            if (index >= r.countAfter) index = std::max(r.countAfter - 1, 0);
        }
}

TEST_F(TxRunsTest, UnusedRecordsGoInOneTidyNumberedAsOneAtATime) {
    struct Case {
        const char* name;
        std::string records;            // '.' used, 'u' unused, one a record
        int32_t current, defaultIndex;  // the typing style's and the default style's records
        std::vector<int32_t> companions;  // each record's small-caps companion (empty: its own)
        std::vector<int32_t> extraRuns;   // runs naming unused records or none (a count gone wrong)
    };
    const std::vector<Case> cases = {
        {"none unused", ".....", 2, 0, {}, {}},
        {"all unused", "uuuuu", 4, 3, {}, {}},
        {"all unused, the typing style first", "uuuuu", 0, 4, {}, {}},
        {"the first", "u....", 3, 0, {}, {}},
        {"the last", "....u", 1, 4, {}, {}},
        {"every other", "u.u.u.u.u", 3, 6, {}, {}},
        {"every other, the typing style's unused", ".u.u.u.", 3, 5, {}, {}},
        {"companions across the removals", ".u.uu..u.", 6, 2, {8, 8, 6, 7, 4, 5, 0, 7, 2}, {}},
        {"a companion on a removed record", "..u.u.", 0, 0, {4, 1, 2, 2, 4, 5}, {}},
        {"a run naming an unused record", "..u.uu", 0, 1, {}, {2, 5}},
        {"a run past the list", "u..u", 1, 0, {}, {7}},
    };
    const TxProcId hear = TxRegisterProc(&HearRemovedStyle);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        RecordsState before;
        const TxStyleInfo base = TxGetStyleRecord(fDoc, 0);
        for (size_t i = 0; i < c.records.size(); ++i) {
            TxStyleInfo record = base;
            record.embedSerial = int32_t(100 + i);  // tells the records apart
            record.useCount = c.records[i] == 'u' ? 0 : 1;
            record.smallCapsCompanion = c.companions.empty() ? int32_t(i) : c.companions[i];
            record.procs[kTxStyleProcRemoved] = hear;
            before.list.push_back(record);
            if (c.records[i] == '.') before.runs.push_back(int32_t(i));
        }
        for (int32_t extra : c.extraRuns) before.runs.push_back(extra);
        if (before.runs.empty()) before.runs.push_back(c.current);
        before.runs.push_back(before.runs.back());
        before.current = c.current;
        before.defaultIndex = c.defaultIndex;

        const auto textLength = int32_t(2 * (before.runs.size() - 1));
        Insert(0, textLength);
        const TxDocumentRecord d = TxDocPeek(fDoc);
        TxSetBlockCount(d.styleList, int32_t(before.list.size()));
        for (size_t i = 0; i < before.list.size(); ++i)
            *static_cast<TxStyleInfo*>(TxGetElementPtr(d.styleList, int32_t(i), 0, false)) = before.list[i];
        std::vector<TxStyleRun> runs;
        for (size_t i = 0; i < before.runs.size(); ++i)
            runs.push_back({i + 1 < before.runs.size() ? int32_t(2 * i) : textLength + kTxEmptyTerminatorOffset,
                            uint16_t(before.runs[i]), 0});
        TxSetBlockCount(d.styleRuns, int32_t(runs.size()));
        for (size_t i = 0; i < runs.size(); ++i)
            *static_cast<TxStyleRun*>(TxGetElementPtr(d.styleRuns, int32_t(i), 0, false)) = runs[i];
        {
            TxDocLock lock(fDoc);
            lock->currentStyle = int16_t(c.current);
            lock->defaultStyleIndex = int16_t(c.defaultIndex);
        }

        RecordsState expected = before;
        std::vector<std::pair<int32_t, int32_t>> expectedHeard;
        RemoveOneAtATime(expected, expectedHeard);
        gRemovedHeard.clear();
        TxTidyRuns(fDoc, TxTidy::Styles);

        ASSERT_EQ(TxCountStyleRecords(fDoc), int32_t(expected.list.size()));
        for (size_t i = 0; i < expected.list.size(); ++i) {
            const TxStyleInfo got = TxGetStyleRecord(fDoc, int32_t(i));
            EXPECT_EQ(got.embedSerial, expected.list[i].embedSerial) << "record " << i;
            EXPECT_EQ(got.smallCapsCompanion, expected.list[i].smallCapsCompanion) << "record " << i;
            EXPECT_EQ(std::memcmp(&got, &expected.list[i], sizeof got), 0) << "record " << i;
        }
        std::vector<int32_t> numbers;
        for (const TxStyleRun& run : TxGetRuns(fDoc, TxRunKind::Style)) numbers.push_back(run.index);
        EXPECT_EQ(numbers, expected.runs);
        EXPECT_EQ(TxDocPeek(fDoc).currentStyle, expected.current);
        EXPECT_EQ(TxDocPeek(fDoc).defaultStyleIndex, expected.defaultIndex);
        EXPECT_EQ(gRemovedHeard, expectedHeard);
    }
}

// The same for paragraph records, which have no typing record to keep.
TEST_F(TxRunsTest, UnusedParagraphRecordsGoInOneTidyNumberedAsOneAtATime) {
    const TxProcId hear = TxRegisterProc(&HearRemovedPar);
    for (const std::string pattern : {"....", "uuuu", "u...", "...u", "u.u.u.u", ".u.u.u"}) {
        SCOPED_TRACE(pattern);
        TearDown();
        SetUp();
        const TxParInfo base = TxGetParRecord(fDoc, 0);
        std::vector<TxParInfo> list;
        std::vector<int32_t> used;
        for (size_t i = 0; i < pattern.size(); ++i) {
            TxParInfo record = base;
            record.defaultTabSpacing = int32_t(100 + i);
            record.useCount = pattern[i] == 'u' ? 0 : 1;
            record.procs[kTxParProcRemoved] = hear;
            list.push_back(record);
            if (pattern[i] == '.') used.push_back(int32_t(i));
        }
        if (used.empty()) used.push_back(0);
        used.push_back(used.back());
        const auto textLength = int32_t(2 * (used.size() - 1));
        Insert(0, textLength);
        const TxDocumentRecord d = TxDocPeek(fDoc);
        TxSetBlockCount(d.parList, int32_t(list.size()));
        for (size_t i = 0; i < list.size(); ++i)
            *static_cast<TxParInfo*>(TxGetElementPtr(d.parList, int32_t(i), 0, false)) = list[i];
        TxSetBlockCount(d.parRuns, int32_t(used.size()));
        for (size_t i = 0; i < used.size(); ++i)
            *static_cast<TxStyleRun*>(TxGetElementPtr(d.parRuns, int32_t(i), 0, false)) = {
                i + 1 < used.size() ? int32_t(2 * i) : textLength + kTxEmptyTerminatorOffset, uint16_t(used[i]), 0};

        // The model: the style path's, with no typing record and no companions.
        RecordsState expected;
        for (const TxParInfo& par : list) {
            TxStyleInfo stand{};
            stand.useCount = par.useCount;
            stand.embedSerial = par.defaultTabSpacing;
            expected.list.push_back(stand);
        }
        expected.runs = used;
        expected.current = -1;
        expected.defaultIndex = -1;
        std::vector<std::pair<int32_t, int32_t>> expectedHeard;
        RemoveOneAtATime(expected, expectedHeard);
        gRemovedHeard.clear();
        TxTidyRuns(fDoc, TxTidy::Paragraphs);

        ASSERT_EQ(TxCountParRecords(fDoc), int32_t(expected.list.size()));
        for (size_t i = 0; i < expected.list.size(); ++i)
            EXPECT_EQ(TxGetParRecord(fDoc, int32_t(i)).defaultTabSpacing, expected.list[i].embedSerial);
        std::vector<int32_t> numbers;
        for (const TxStyleRun& run : TxGetRuns(fDoc, TxRunKind::Paragraph)) numbers.push_back(run.index);
        EXPECT_EQ(numbers, expected.runs);
        EXPECT_EQ(gRemovedHeard, expectedHeard);
    }
}

TEST_F(TxRunsTest, TheCheckerNamesABrokenRule) {
    Insert(0, 10);
    TxStyleInfo& wrong = *static_cast<TxStyleInfo*>(TxGetElementPtr(TxDocLock(fDoc)->styleList, 0, 0, false));
    wrong.useCount += 1;
    try {
        TxCheckRuns(fDoc);
        FAIL() << "a wrong use count must be found";
    } catch (const TxCheckError& error) {
        EXPECT_NE(std::string(error.what()).find("TxStyleList"), std::string::npos) << error.what();
    }
    wrong.useCount -= 1;
}

// Redundant runs in a row (an empty run, a repeated index twice over) all go
// in one tidy, each compared with the run kept before it, and the use counts
// follow.
TEST_F(TxRunsTest, TidyingRemovesRedundantRunsInARow) {
    Insert(0, 10);
    TxRange range{2, 4};
    TxSetStyleInfo(fDoc, &range, Bold(), BoldMask(), 0);
    const std::vector<TxStyleRun> untidy = {{0, 0, 0}, {2, 1, 0}, {2, 0, 0}, {3, 0, 0}, {4, 1, 0},
                                            {4, 1, 0}, {6, 1, 0}, {7, 0, 0}, {12, 0, 0}};
    TxBlockRef block = TxDocLock(fDoc)->styleRuns;
    TxSetBlockCount(block, int32_t(untidy.size()));
    for (size_t i = 0; i < untidy.size(); ++i)
        *static_cast<TxStyleRun*>(TxGetElementPtr(block, int32_t(i), 0, false)) = untidy[i];
    TxBlockRef list = TxDocLock(fDoc)->styleList;
    static_cast<TxStyleInfo*>(TxGetElementPtr(list, 0, 0, false))->useCount = 5;
    static_cast<TxStyleInfo*>(TxGetElementPtr(list, 1, 0, false))->useCount = 4;
    TxTidyRuns(fDoc, TxTidy::Styles);
    EXPECT_EQ(StyleRuns(), (Runs{{0, 0}, {2, 1}, {3, 0}, {4, 1}, {7, 0}, {12, 0}}));
    EXPECT_EQ(TxGetStyleRecord(fDoc, 0).useCount, 4);
    EXPECT_EQ(TxGetStyleRecord(fDoc, 1).useCount, 2);
    TxCheckRuns(fDoc);
}

// Random edits and formatting; every invariant holds after every step.
TEST_F(TxRunsTest, InvariantsHoldThroughRandomEditsAndFormatting) {
    std::mt19937 random(1214);
    auto pick = [&](int32_t n) { return n <= 0 ? 0 : int32_t(random() % uint32_t(n + 1)); };
    TxStyleInfo named{};
    named.attributes[kTxAttrItalic] = -1;
    int32_t id = TxAddNamedStyle(fDoc, named, nullptr);
    TxParInfo namedPar{};
    namedPar.leftIndent = 36;
    int32_t parId = TxAddNamedParStyle(fDoc, namedPar);
    TxAddStyleSheet(fDoc, "Heading", id, parId);
    size_t mostRuns = 0, mostRecords = 0;
    for (int step = 0; step < 400; ++step) {
        int32_t length = TxGetTextLength(fDoc);
        int32_t a = pick(length), b = pick(length);
        TxRange range{std::min(a, b), std::max(a, b)};
        switch (random() % 9) {
        case 0:
        case 1: TxShiftForInsertion(fDoc, a, 1 + pick(8), random() % 2 ? -1 : TxStyleIndexAt(fDoc, a)); break;
        case 2: TxShiftForDeletion(fDoc, range.start, range.end); break;
        case 3: {
            TxStyleInfo style{};
            style.pointSize = (8 + pick(6)) * kTxFixedOne;
            TxStyleInfo mask{};
            mask.pointSize = -1;
            TxSetStyleInfo(fDoc, &range, style, mask, 0);
            break;
        }
        case 4: TxToggleStyleBits(fDoc, 1u << kTxAttrBold, 1u << kTxAttrBold, &range, 0); break;
        case 5: TxApplyNamedStyle(fDoc, &range, id, 0); break;
        case 6: SetSpaceBefore(fDoc, range, pick(3) * 12); break;
        case 7: {
            TxStyleInfo changed = named;
            changed.pointSize = (10 + pick(4)) * kTxFixedOne;
            TxChangeNamedStyle(fDoc, id, changed, nullptr, 0);
            break;
        }
        case 8: TxSetTab(fDoc, &range, TxTab{1 + pick(1), 0, 36 * pick(4), 0}, 0); break;
        }
        ASSERT_NO_THROW(TxCheckRuns(fDoc)) << "after step " << step;
        mostRuns = std::max(mostRuns, TxGetRuns(fDoc, TxRunKind::Style).size());
        mostRecords = std::max(mostRecords, size_t(TxCountStyleRecords(fDoc)));
    }
    // The sequence did build real structure.
    EXPECT_GT(mostRuns, 6u);
    EXPECT_GT(mostRecords, 4u);
}

// The record index at an offset as a reader of the whole run list finds it:
// the last run starting at or before the offset, never the terminator.
int32_t IndexInCopy(const std::vector<TxStyleRun>& runs, int32_t offset) {
    size_t at = 0;
    for (size_t i = 0; i + 1 < runs.size(); ++i)
        if (runs[i].offset <= offset) at = i;
    return runs[at].index;
}

int gStyleChanges = 0;

void CountStyleChange(TxDocRef, const TxStyleInfo*, const TxStyleInfo*, const TxStyleInfo*) { ++gStyleChanges; }

// A style given to many ranges at once works each run's record out once
// and reuses it for the other runs of that record, unless the style carries
// a change procedure: that still hears of every run it changes.
TEST_F(TxRunsTest, AStyleGivenToManyRangesTellsItsChangeProcedureOfEveryRun) {
    Insert(0, 30);
    TxStyleInfo named{};
    TxDefaultProcs::FillStyleProcs(named.procs);
    named.attributes[kTxAttrItalic] = -1;
    const int32_t plain = TxAddNamedStyle(fDoc, named, nullptr);
    named.procs[kTxStyleProcChanged] = TxRegisterProc(&CountStyleChange);
    const int32_t told = TxAddNamedStyle(fDoc, named, nullptr);
    const std::vector<TxRange> ranges{{0, 4}, {10, 14}, {20, 24}};

    TxApplyNamedStyleToRanges(fDoc, ranges, plain, 0);
    TxCheckRuns(fDoc);
    const Runs styled = StyleRuns();
    ASSERT_EQ(styled.size(), 7u);
    for (size_t i : {0, 2, 4}) EXPECT_EQ(styled[i].second, styled[0].second) << i;
    EXPECT_NE(styled[0].second, styled[1].second);

    gStyleChanges = 0;
    TxApplyNamedStyleToRanges(fDoc, {{4, 6}, {14, 16}, {24, 26}}, told, 0);
    TxCheckRuns(fDoc);
    EXPECT_EQ(gStyleChanges, 3);
}

// A procedure applied over many ranges at once changes the runs as one
// application a range, in turn, does: adjacent ranges, an empty one, ranges
// across runs and up to the text's end, and ranges out of order or
// overlapping (each then applied on its own).
TEST_F(TxRunsTest, ARunProcedureOverManyRangesChangesTheRunsAsOneRangeAtATime) {
    std::vector<std::vector<TxRange>> cases{
        {{0, 4}, {4, 8}, {10, 10}, {15, 20}, {20, 25}, {38, 45}, {55, 60}},
        {{3, 50}},
        {{0, 60}},
        {{60, 60}},
        {{6, 7}, {8, 9}, {10, 11}, {31, 32}, {33, 34}, {41, 42}},
        {{20, 30}, {10, 25}, {40, 41}},
    };
    // And sets of ranges in text order drawn at random: one after another,
    // apart or touching, some empty.
    std::mt19937 random(61);
    for (int n = 0; n < 40; ++n) {
        std::vector<TxRange> ranges;
        for (int32_t at = int32_t(random() % 4); at <= 60;) {
            const int32_t end = std::min<int32_t>(60, at + int32_t(random() % 9));
            ranges.push_back({at, end});
            at = end + int32_t(random() % 5);
        }
        cases.push_back(ranges);
    }
    for (const std::vector<TxRange>& ranges : cases) {
        TxDisposeDocument(fDoc);
        fDoc = TxNewEmptyDocument(&fEngine.globals);
        TxDocRef twin = TxNewEmptyDocument(&fEngine.globals);
        for (TxDocRef document : {fDoc, twin}) {
            TxShiftForInsertion(document, 0, 60, -1);
            for (const TxRange bold : {TxRange{5, 12}, TxRange{13, 14}, TxRange{30, 40}, TxRange{41, 43}})
                TxSetStyleInfo(document, &bold, Bold(), BoldMask(), 0);
        }
        ASSERT_EQ(TxCountStyleRecords(fDoc), 2);
        // Plain runs become bold and bold ones plain.
        const TxRunProc swap = [](const TxStyleRun& run) { return run.index == 0 ? 1 : 0; };
        std::vector<bool> expected;
        for (const TxRange& r : ranges) expected.push_back(TxApplyToRuns(twin, TxRunKind::Style, r.start, r.end, swap));
        EXPECT_EQ(TxApplyToRunsInRanges(fDoc, TxRunKind::Style, ranges, swap), expected);
        EXPECT_EQ(TxGetRuns(fDoc, TxRunKind::Style), TxGetRuns(twin, TxRunKind::Style));
        for (TxDocRef document : {fDoc, twin}) {
            TxTidyRuns(document, TxTidy::Both);
            EXPECT_NO_THROW(TxCheckRuns(document));
        }
        EXPECT_EQ(TxGetRuns(fDoc, TxRunKind::Style), TxGetRuns(twin, TxRunKind::Style));
        TxDisposeDocument(twin);
    }
}

// Lookups remember the run they found last; edits and formatting between
// lookups must never leave them answering from a run list that changed.
TEST_F(TxRunsTest, LookupsFollowEveryChangeOfTheRuns) {
    std::mt19937 random(29);
    auto pick = [&](int32_t n) { return n <= 0 ? 0 : int32_t(random() % uint32_t(n + 1)); };
    Insert(0, 40);
    for (int step = 0; step < 150; ++step) {
        const int32_t length = TxGetTextLength(fDoc);
        const int32_t a = pick(length), b = pick(length);
        TxRange range{std::min(a, b), std::max(a, b)};
        switch (random() % 5) {
        case 0: TxShiftForInsertion(fDoc, a, 1 + pick(6), -1); break;
        case 1: TxShiftForDeletion(fDoc, range.start, std::min(range.end, range.start + 6)); break;
        case 2: TxToggleStyleBits(fDoc, 1u << kTxAttrBold, 1u << kTxAttrBold, &range, 0); break;
        case 3: TxSetStyleInfo(fDoc, &range, Bold(), BoldMask(), 0); break;
        case 4: SetSpaceBefore(fDoc, range, pick(3) * 12); break;
        }
        const std::vector<TxStyleRun> styles = TxGetRuns(fDoc, TxRunKind::Style);
        const std::vector<TxStyleRun> pars = TxGetRuns(fDoc, TxRunKind::Paragraph);
        // Forwards, then backwards, from wherever the last step left off.
        for (int32_t o = 0; o <= TxGetTextLength(fDoc); ++o) {
            ASSERT_EQ(TxStyleIndexAt(fDoc, o), IndexInCopy(styles, o)) << "step " << step << " offset " << o;
            ASSERT_EQ(TxParIndexAt(fDoc, o), IndexInCopy(pars, o)) << "step " << step << " offset " << o;
        }
        for (int32_t o = TxGetTextLength(fDoc); o >= 0; o -= 3)
            ASSERT_EQ(TxStyleIndexAt(fDoc, o), IndexInCopy(styles, o)) << "step " << step << " offset " << o;
    }
}

// A list shared with a reader stays as that reader saw it through an edit;
// the next reader gets the list as it stands, whether or not the earlier
// copy was still held when the text went in.
TEST_F(TxRunsTest, ASharedRunListHeldAcrossTypingKeepsItsRunsAndTheNextOneFollows) {
    Insert(0, 20);
    TxRange range{5, 10};
    TxSetStyleInfo(fDoc, &range, Bold(), BoldMask(), 0);
    auto offsets = [](const std::vector<TxStyleRun>& runs) {
        std::vector<int32_t> out;
        for (const TxStyleRun& r : runs) out.push_back(r.offset);
        return out;
    };
    const auto held = TxShareRuns(fDoc, TxRunKind::Style);
    Insert(2, 3);
    EXPECT_EQ(offsets(*held), (std::vector<int32_t>{0, 5, 10, 22}));
    EXPECT_EQ(offsets(*TxShareRuns(fDoc, TxRunKind::Style)), (std::vector<int32_t>{0, 8, 13, 25}));
    // Nobody holds the list now: typing inside the bold run, where the run
    // after it starts (the text joins that run) and further on.
    Insert(10, 1);
    EXPECT_EQ(offsets(*TxShareRuns(fDoc, TxRunKind::Style)), (std::vector<int32_t>{0, 8, 14, 26}));
    Insert(14, 2);
    EXPECT_EQ(offsets(*TxShareRuns(fDoc, TxRunKind::Style)), (std::vector<int32_t>{0, 8, 14, 28}));
    Insert(20, 1);
    EXPECT_EQ(StyleRuns(), (Runs{{0, 0}, {8, 1}, {14, 0}, {29, 0}}));
    EXPECT_EQ(offsets(TxGetRuns(fDoc, TxRunKind::Paragraph)), (std::vector<int32_t>{0, 29}));
}

// A page draws its header's and footer's texts around the script's: the
// copy of the script's long list must outlast the copies of short lists
// taken in between, else every page reads the whole list again.
TEST_F(TxRunsTest, ALongListsSharedCopyOutlastsTheShortListsReadBetween) {
    Insert(0, 400);
    for (int32_t at = 10; at < 400; at += 20) {
        TxRange range{at, at + 5};
        TxSetStyleInfo(fDoc, &range, Bold(), BoldMask(), 0);
    }
    const std::weak_ptr<const std::vector<TxStyleRun>> first = TxShareRuns(fDoc, TxRunKind::Style);
    std::vector<TxDocRef> small;
    for (int i = 0; i < 6; ++i) small.push_back(TxNewEmptyDocument(&fEngine.globals));
    for (int round = 0; round < 3; ++round)
        for (TxDocRef other : small) {
            TxShareRuns(other, TxRunKind::Style);
            TxShareRuns(other, TxRunKind::Paragraph);
        }
    ASSERT_FALSE(first.expired()) << "the copy was let go";
    EXPECT_EQ(TxShareRuns(fDoc, TxRunKind::Style), first.lock());
    // A changed list is read again, and its earlier copy makes room.
    Insert(0, 1);
    const auto after = TxShareRuns(fDoc, TxRunKind::Style);
    EXPECT_EQ(after->size(), TxGetRuns(fDoc, TxRunKind::Style).size());
    EXPECT_EQ(after->at(1).offset, 11);
    for (TxDocRef other : small) TxDisposeDocument(other);
}

}  // namespace
