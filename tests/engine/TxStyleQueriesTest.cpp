/*
 * Searches and edits styles by mask: a comparison style gives the wanted values, and the attribute
 * and flag masks say which of them count. The fixture lays out plain, hidden and notified runs,
 * whose records the tests then look up by offset. One group finds the stretch of matching runs,
 * the other replaces procedures in the matching records and checks that records made equal are
 * merged.
 */
#include "TxStyleQueries.h"

#include <gtest/gtest.h>

#include "TxDocFixture.h"
#include "TxProcTable.h"

namespace {

// The tests compare the ids that these two get from TxRegisterProc, not the values they return.
int32_t MeasureNothing(TxDocRef, const TxStyleInfo*, const uint8_t*, int32_t, int32_t*) { return 0; }
int32_t OtherMeasure(TxDocRef, const TxStyleInfo*, const uint8_t*, int32_t, int32_t*) { return 1; }

// 30 characters: plain [0, 10), hidden [10, 20), hidden with text
// notifications [20, 25), plain [25, 30).
class TxStyleQueriesTest : public TxDocTest {
protected:
    void SetUp() override {
        TxDocTest::SetUp();
        Insert(0, 30);
        TxStyleInfo plain = TxGetStyleRecord(fDoc, 0);
        TxStyleInfo hidden = plain;
        hidden.attributes[kTxAttrHidden] = 1;
        // Copied from the hidden style, so the two differ in the notification flag alone and a
        // mask without that flag matches both.
        TxStyleInfo notified = hidden;
        notified.styleFlags |= kTxStyleTextNotifications;
        Apply(10, 20, hidden);
        Apply(20, 25, notified);
        fHidden = hidden;
    }
    void Apply(int32_t start, int32_t end, const TxStyleInfo& style) {
        int32_t index = TxAddStyleRecord(0, fDoc, style, kTxAddFormatting);
        // The callback ignores the old run, so every run in the range takes the new record
        // whatever it had before.
        TxApplyToRuns(fDoc, TxRunKind::Style, start, end, [index](const TxStyleRun&) { return index; });
        TxTidyRuns(fDoc, TxTidy::Styles);
        TxCheckRuns(fDoc);
    }

    TxStyleInfo fHidden{};
    static constexpr uint32_t kHiddenBit = 1u << kTxAttrHidden;
};

TEST_F(TxStyleQueriesTest, AMatchingRunIsFoundWithTheMatchingRunsAfterIt) {
    // The hidden mask alone joins [10, 20) and [20, 25) into 10 to 25, while adding the flag mask
    // leaves just [20, 25). On a miss the offset stays at 26 and the end keeps its initial -1.
    struct Case {
        const char* what;
        int32_t from;
        uint32_t attributes, flags;
        bool found;
        int32_t start, end;
    } cases[] = {
        {"hidden text from the start", 0, kHiddenBit, 0, true, 10, 25},
        {"from inside a matching run: its start", 15, kHiddenBit, 0, true, 10, 25},
        {"hidden text with notifications", 0, kHiddenBit, kTxStyleTextNotifications, true, 20, 25},
        {"nothing hidden after it", 26, kHiddenBit, 0, false, 26, -1},
        {"empty masks match the first run", 3, 0, 0, true, 0, 30},
    };
    for (const Case& c : cases) {
        // The comparison has both the hidden attribute and the flag set, so the masks of each case
        // alone decide what is compared.
        TxStyleInfo comparison = fHidden;
        comparison.styleFlags |= kTxStyleTextNotifications;
        int32_t offset = c.from, end = -1;
        EXPECT_EQ(TxFindMatchingRun(fDoc, &offset, &end, comparison, c.attributes, c.flags), c.found) << c.what;
        EXPECT_EQ(offset, c.start) << c.what;
        EXPECT_EQ(end, c.end) << c.what;
    }
}

TEST_F(TxStyleQueriesTest, ProceduresAndValuesGoToEveryMatchingRecord) {
    TxProcId procs[kTxStyleProcCount];
    std::copy(std::begin(fHidden.procs), std::end(fHidden.procs), procs);
    procs[kTxStyleProcMeasure] = TxRegisterProc(&MeasureNothing);
    // The flag mask is 0, so the notified record at 22 matches as well as the hidden one at 10.
    TxSetStyleProcsWhere(fDoc, procs, fHidden, kHiddenBit, 0, 7, 8, true, 0);
    TxCheckRuns(fDoc);

    for (int32_t offset : {10, 22}) {
        TxStyleInfo style = TxGetStyleRecord(fDoc, TxStyleIndexAt(fDoc, offset));
        EXPECT_EQ(style.procs[kTxStyleProcMeasure], procs[kTxStyleProcMeasure]) << offset;
        EXPECT_EQ(style.value176[0], 7u);
        EXPECT_EQ(style.value176[1], 8u);
    }
    // The plain records on both sides must keep their own measuring procedure and a zero value.
    for (int32_t offset : {0, 27}) {
        TxStyleInfo style = TxGetStyleRecord(fDoc, TxStyleIndexAt(fDoc, offset));
        EXPECT_NE(style.procs[kTxStyleProcMeasure], procs[kTxStyleProcMeasure]) << offset;
        EXPECT_EQ(style.value176[0], 0u);
    }
}

// Two hidden records that differ only in their measuring procedure are one
// record once both get the same procedures.
TEST_F(TxStyleQueriesTest, RecordsMadeEqualByNewProceduresBecomeOne) {
    TxStyleInfo other = fHidden;
    other.procs[kTxStyleProcMeasure] = TxRegisterProc(&OtherMeasure);
    Apply(0, 5, other);
    // The records must differ beforehand, or the equality checked at the end would prove nothing.
    ASSERT_NE(TxStyleIndexAt(fDoc, 0), TxStyleIndexAt(fDoc, 10));

    TxProcId procs[kTxStyleProcCount];
    std::copy(std::begin(fHidden.procs), std::end(fHidden.procs), procs);
    // With the notification flag in the mask and clear in fHidden, a record matches only if its
    // flag is clear too, which leaves out [20, 25).
    TxSetStyleProcsWhere(fDoc, procs, fHidden, kHiddenBit, kTxStyleTextNotifications, 0, 0, false, 0);
    TxCheckRuns(fDoc);
    EXPECT_EQ(TxStyleIndexAt(fDoc, 0), TxStyleIndexAt(fDoc, 10));
    EXPECT_NE(TxStyleIndexAt(fDoc, 10), TxStyleIndexAt(fDoc, 22)) << "notified text did not match";
}

}  // namespace
