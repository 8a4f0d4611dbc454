/*
 * Compares style records under masks, and uses that one test both to search the runs and to pick
 * the records whose procedures are replaced. The search only reads, while the replacement writes
 * into the document's records in place and then brings merged records, cached measures and the
 * display up to date.
 */
#include "TxStyleQueries.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "TxDocument.h"
#include "TxDrawLines.h"
#include "TxMeasureCache.h"
#include "TxRecordLists_p.h"
#include "TxRecords.h"

bool TxStyleMatches(const TxStyleInfo& style, const TxStyleInfo& comparison, uint32_t attributeMask,
                    uint32_t flagsMask) {
    for (int n = 0; n < kTxStyleAttributeCount; ++n)
        if ((attributeMask & (1u << n)) && style.attributes[n] != comparison.attributes[n]) return false;
    // The exclusive or leaves the differing bits: flags 6 and 2 differ in bit 4, so they match
    // under mask 2 but not under mask 4.
    return ((style.styleFlags ^ comparison.styleFlags) & flagsMask) == 0;
}

bool TxFindMatchingRun(TxDocRef document, int32_t* offset, int32_t* end, const TxStyleInfo& comparison,
                       uint32_t attributeMask, uint32_t flagsMask) {
    int32_t length = TxGetTextLength(document);
    std::vector<TxStyleRun> runs = TxGetRuns(document, TxRunKind::Style);
    auto matches = [&](size_t i) {
        return TxStyleMatches(TxGetStyleRecord(document, runs[i].index), comparison, attributeMask, flagsMask);
    };
    size_t first = size_t(TxFindRun(document, TxRunKind::Style, std::clamp(*offset, 0, length)));
    // The last element is the terminator; it holds no text.
    while (first + 1 < runs.size() && !matches(first)) ++first;
    // Reaching the terminator means nothing matched, and neither output has been written yet.
    if (first + 1 >= runs.size()) return false;
    // Neighbouring runs can both match despite different records, since the masks test only part
    // of a style. With runs at 0, 5 and 9, a terminator at 14 and length 12, a match from 5 on
    // answers 5 and 12.
    size_t last = first;
    while (last + 2 < runs.size() && matches(last + 1)) ++last;
    *offset = runs[first].offset;
    *end = std::min(runs[last + 1].offset, length);
    return true;
}

void TxSetStyleProcsWhere(TxDocRef document, const TxProcId (&procs)[kTxStyleProcCount],
                          const TxStyleInfo& comparison, uint32_t attributeMask, uint32_t flagsMask, uint32_t value0,
                          uint32_t value1, bool invalidate, int32_t drawMode) {
    TxBlockRef styles = TxLists::Of(document).styles;
    bool changed = false;
    for (int32_t i = 0, n = TxGetBlockCount(styles); i < n; ++i) {
        TxStyleInfo& style = TxLists::Style(styles, i);
        if (!TxStyleMatches(style, comparison, attributeMask, flagsMask)) continue;
        std::memcpy(style.procs, procs, sizeof style.procs);
        style.value176[0] = value0;
        style.value176[1] = value1;
        changed = true;
    }
    if (!changed) return;
    // Procedures and values count towards a record's identity, so records that differed only there
    // may now be equal. Merging waits until the loop over the list has ended.
    TxLists::MergeEqualStyles(document);
    TxForgetDocumentMeasures(document);
    if (invalidate) TxInvalidateAll(document, TxRecompute::Yes, TxRecompute::Yes);
    TxRedrawText(document, 0, -1, drawMode);
}
