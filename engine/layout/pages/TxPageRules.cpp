/*
 * Reads finished line records to decide where text moves to another container and which lines or
 * paragraphs a move separates. The counting functions first find the line holding the range's
 * start, then follow container numbers to the break and paragraph marks to the paragraph's edges,
 * and write the stretch they covered back into the range. Nothing here changes a record. The scans
 * have no length to go by, so the records must end with a terminator.
 */
#include "TxPageRules.h"

#include "TxDocInfo.h"
#include "TxParInfo.h"

namespace {

// The first record of the line holding `offset`.
int32_t LineAt(const TxLineRecord* records, int32_t offset) {
    int32_t line = 0;
    for (int32_t i = 0; !TxIsTerminator(records[i]); ++i) {
        if (records[i].offset > offset) break;
        if (records[i].flags & kTxPieceLineStart) line = i;
    }
    return line;
}

// Whether any record from `first` up to the range's end lies in another
// container than `first`.
bool SplitInRange(const TxLineRecord* records, int32_t first, int32_t end) {
    for (int32_t i = first; !TxIsTerminator(records[i]) && records[i].offset < end; ++i) {
        if (records[i].container != records[first].container) return true;
    }
    return false;
}

}  // namespace

bool TxNeedsNewContainer(uint32_t infoFlags, uint16_t lineFlags, int32_t nextOffset, uint16_t nextParFlags) {
    // Without one of these two flags even a page break in the text sends nothing on.
    if (!(infoFlags & (kTxInfoRepeatDown | kTxInfoFixedPageArea))) return false;
    if (lineFlags & (kTxPiecePageBreak | kTxPieceContainerBreak)) return true;
    if ((lineFlags & kTxPieceParagraphEnd) && nextOffset != 0) return nextParFlags & kTxParPageBreakBefore;
    return false;
}

// With lines at 0, 20, 40 and 60, the last two in the next container, and the text ending at 80, a
// range of 0 to 80 answers 2 and stays 0 to 80.
int32_t TxCountLinesAfterBreak(const TxLineRecord* records, TxLineRange* range) {
    int32_t first = LineAt(records, range->start);
    if (!SplitInRange(records, first, range->end)) return 0;
    int32_t container = records[first].container;
    int32_t i = first;
    range->start = records[first].offset;
    for (; !TxIsTerminator(records[i]) && records[i].container == container; ++i) {
        if (records[i].flags & kTxPieceParagraphStart) range->start = records[i].offset;
    }
    // The container ended exactly where a paragraph did, so nothing is split.
    if (TxIsTerminator(records[i]) || (records[i].flags & kTxPieceParagraphStart)) return 0;
    int32_t count = 0;
    for (; !TxIsTerminator(records[i]); ++i) {
        if (records[i].flags & kTxPieceParagraphStart) break;
        if (records[i].flags & kTxPieceLineStart) ++count;
    }
    range->end = records[i].offset;
    return count;
}

int32_t TxCountLinesBeforeBreak(const TxLineRecord* records, TxLineRange* range) {
    int32_t first = LineAt(records, range->start);
    int32_t container = records[first].container;
    int32_t last = first;
    while (!TxIsTerminator(records[last + 1]) && records[last + 1].container == container) ++last;
    range->end = records[last + 1].offset;
    const TxLineRecord& after = records[last + 1];
    if (TxIsTerminator(after) || (after.flags & kTxPieceParagraphStart)) return 0;
    int32_t count = 0;
    int32_t i = last;
    for (; i >= 0; --i) {
        if (records[i].flags & kTxPieceLineStart) ++count;
        if ((records[i].flags & kTxPieceParagraphStart) || i == 0) break;
    }
    range->start = records[i].offset;
    return count;
}

// Paragraphs 0-10 and 10-20 keep, 20-30 does not: from 12 the search stops at the second, steps
// back to the first and ends with the third, giving 0-30. Searching again from 30 cannot return
// the same run.
bool TxFindKeepTogetherRun(const std::vector<TxParagraphSpan>& paragraphs, int32_t from, TxLineRange* run) {
    auto keeps = [&](size_t i) { return (paragraphs[i].flags & kTxParKeepWithNext) != 0; };
    size_t i = 0;
    while (i < paragraphs.size() && (paragraphs[i].end <= from || !keeps(i))) ++i;
    if (i == paragraphs.size()) return false;
    size_t first = i;
    while (first > 0 && keeps(first - 1)) --first;
    size_t last = i;
    while (last + 1 < paragraphs.size() && keeps(last)) ++last;
    run->start = paragraphs[first].start;
    run->end = paragraphs[last].end;
    return true;
}
