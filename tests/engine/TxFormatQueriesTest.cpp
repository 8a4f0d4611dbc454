// The format queries over a range (TxGetStyleInfo, TxGetParInfo) answer
// from every run that meets the range. Here a text of many short styled
// runs and paragraphs is asked about a table of ranges, and each answer is
// compared with one folded from the records found character by character
// (TxStyleIndexAt, TxParIndexAt), a path that never walks the run lists.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "TxDocFixture.h"
#include "TxProcTable.h"
#include "TxRecords.h"
#include "TxRuns.h"

namespace {

constexpr int32_t kQueriesParagraph = 10;
constexpr int32_t kQueriesLength = 400;

void QueriesTenCharacterParagraphs(TxDocRef, int32_t offset, int32_t* start, int32_t* end) {
    *start = offset / kQueriesParagraph * kQueriesParagraph;
    *end = *start + kQueriesParagraph;
}

template <class Record>
bool QueriesSameBytes(const Record& a, const Record& b) {
    return std::memcmp(&a, &b, sizeof(Record)) == 0;
}

// The record indexes met from `start` to `end`, one for each run: the
// character's before `start` when the range is empty.
template <class IndexAt>
std::vector<int32_t> QueriesIndexesMet(int32_t start, int32_t end, IndexAt indexAt) {
    std::vector<int32_t> indexes{indexAt(start)};
    for (int32_t at = start + 1; at < end; ++at)
        if (indexAt(at) != indexes.back()) indexes.push_back(indexAt(at));
    return indexes;
}

class TxFormatQueriesTest : public TxDocTest {
protected:
    void SetUp() override {
        TxDocTest::SetUp();
        Insert(0, kQueriesLength);
        TxDocumentHooks hooks;
        TxGetDocumentHooks(fDoc, &hooks);
        hooks.slot[kTxHookParagraphBounds] = TxRegisterProc(&QueriesTenCharacterParagraphs);
        TxSetDocumentHooks(fDoc, hooks, false);
        // Runs of three to seven characters with sizes and bold that repeat
        // irregularly, and paragraphs whose spacing and indents vary.
        for (int32_t at = 0, n = 0; at < kQueriesLength; ++n) {
            const int32_t end = std::min(kQueriesLength, at + 3 + n % 5);
            const TxRange range{at, end};
            TxStyleInfo style{}, mask{};
            style.pointSize = (10 + n % 4 * 2) << 16;
            mask.pointSize = -1;
            style.attributes[kTxAttrBold] = n % 3 == 0 ? -1 : 0;
            mask.attributes[kTxAttrBold] = -1;
            TxSetStyleInfo(fDoc, &range, style, mask, 0);
            at = end;
        }
        for (int32_t p = 0; p < kQueriesLength / kQueriesParagraph; ++p) {
            const TxRange range{p * kQueriesParagraph, (p + 1) * kQueriesParagraph};
            TxParInfo par{}, mask{};
            par.spaceBefore = p % 3 * 6;
            par.leftIndent = p % 7 < 3 ? 72 : 0;
            mask.spaceBefore = mask.leftIndent = -1;
            TxSetParInfo(fDoc, &range, par, mask, 0);
        }
        TxCheckRuns(fDoc);
        ASSERT_GT(TxGetRuns(fDoc, TxRunKind::Style).size(), 60u);
        ASSERT_GT(TxGetRuns(fDoc, TxRunKind::Paragraph).size(), 20u);
    }
};

// Ranges: empty at the start, inside a run, at a run's edge and at the
// end; within one run; across a few; across many; the whole text.
const std::vector<TxRange> kQueriesRanges = {
    {0, 0}, {4, 4}, {3, 3}, {kQueriesLength, kQueriesLength}, {1, 2}, {3, 6}, {5, 14},
    {9, 11}, {37, 121}, {150, 151}, {199, 200}, {0, kQueriesLength}, {390, kQueriesLength},
};

TEST_F(TxFormatQueriesTest, StyleInfoOverARangeFoldsEveryRunItMeets) {
    for (const TxRange& range : kQueriesRanges) {
        const std::vector<int32_t> met =
            QueriesIndexesMet(range.start, range.end, [&](int32_t at) { return TxStyleIndexAt(fDoc, at); });
        for (const bool compare : {false, true}) {
            TxStyleInfo probe{};
            probe.pointSize = 12 << 16;
            TxStyleInfo expected = probe, expectedMask{};
            TxClearStyleInfo(&expectedMask, compare ? 0 : 0xFF);
            for (size_t i = 0; i < met.size(); ++i) {
                const TxStyleInfo record = TxGetStyleRecord(fDoc, met[i]);
                if (compare) TxMaskUnion(expected, record, &expectedMask);
                else if (i == 0) expected = record;
                else TxMaskCompare(expected, record, &expectedMask);
            }
            TxStyleInfo style = probe, mask{};
            EXPECT_EQ(TxGetStyleInfo(fDoc, &range, compare, &style, &mask), range.start);
            EXPECT_TRUE(QueriesSameBytes(style, expected)) << range.start << "-" << range.end << " compare " << compare;
            EXPECT_TRUE(QueriesSameBytes(mask, expectedMask)) << range.start << "-" << range.end << " compare " << compare;
        }
    }
}

TEST_F(TxFormatQueriesTest, ParInfoOverARangeFoldsEveryParagraphItTouches) {
    for (const TxRange& range : kQueriesRanges) {
        // Widened to whole paragraphs.
        const int32_t start = range.start / kQueriesParagraph * kQueriesParagraph;
        const int32_t last = std::max(range.start, range.end - 1);
        const int32_t end = std::min(kQueriesLength, (last / kQueriesParagraph + 1) * kQueriesParagraph);
        const std::vector<int32_t> met = QueriesIndexesMet(start, end, [&](int32_t at) { return TxParIndexAt(fDoc, at); });
        for (const bool merge : {false, true}) {
            TxParInfo expected{}, expectedMask{};
            expected.spaceBefore = 99;
            TxClearParInfo(&expectedMask, 0xFF);
            TxParInfo par = expected, mask{};
            for (size_t i = 0; i < met.size(); ++i) {
                const TxParInfo record = TxGetParRecord(fDoc, met[i]);
                if (i == 0 && !merge) expected = record;
                else TxMaskCompare(expected, record, &expectedMask);
            }
            EXPECT_EQ(TxGetParInfo(fDoc, &range, merge, &par, &mask), start);
            EXPECT_TRUE(QueriesSameBytes(par, expected)) << range.start << "-" << range.end << " merge " << merge;
            EXPECT_TRUE(QueriesSameBytes(mask, expectedMask)) << range.start << "-" << range.end << " merge " << merge;
        }
    }
}

}  // namespace
