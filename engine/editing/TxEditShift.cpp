#include "TxEditShift_p.h"

#include <algorithm>

#include "TxDocument.h"
#include "TxDocumentRecord_p.h"
#include "TxLinkRecord.h"
#include "TxLinks.h"
#include "TxRunList_p.h"
#include "TxRuns.h"
#include "TxSelectionList.h"

namespace {

// Shifts in place: a long text has thousands of runs, and copying them out
// and back on every keystroke costs far more than the adds themselves.
void ShiftRuns(TxBlockRef block, int32_t threshold, int32_t delta, bool inclusive) {
    size_t count = size_t(TxGetBlockCount(block));
    if (count < 2) return;
    TxBlockLock lock(block);
    TxStyleRun* runs = lock.As<TxStyleRun>();
    for (size_t i = 1; i < count; ++i) {
        bool moves = inclusive ? runs[i].offset >= threshold : runs[i].offset > threshold;
        if (moves) runs[i].offset = std::max(0, runs[i].offset + delta);
    }
}

// Whether giving [a, b) the style `index` would change nothing: the range
// lies in one run that already carries it.
bool StyleAlreadyCovers(TxDocRef document, int32_t a, int32_t b, int32_t index) {
    TxBlockRef block = TxDocLock(document)->styleRuns;
    size_t count = size_t(TxGetBlockCount(block));
    if (count < 2 || a >= b) return false;
    // Read in place, what the runs owe added.
    const TxRunList::OwingRuns runs = TxRunList::PeekOwing(block);
    size_t at = TxRunList::Holding(runs, a);
    return runs.runs[at].index == index && runs.OffsetAt(at) <= a && runs.OffsetAt(at + 1) >= b;
}

// Makes the text from `start` on carry record `index`: the first run takes
// it at the text start, else a run of its own begins at start.
void StartRunAt(TxRunList::Context& c, int32_t start, uint16_t index) {
    std::vector<TxStyleRun>& runs = c.runs;
    if (start == 0) {
        TxRunList::Move(c, runs[0].index, index);
        runs[0].index = index;
    } else {
        size_t at = TxRunList::Holding(runs, start) + 1;
        runs.insert(runs.begin() + ptrdiff_t(at), TxStyleRun{start, index, 0});
        TxRunList::Move(c, -1, index);
    }
}

// Paragraph runs that start in (start, end] go: the paragraph that holds
// the start absorbs what follows the deleted characters. When whole
// paragraphs went, the runs in [start, end] go and the paragraph after them
// keeps its format: a run carrying it is put at start, as for style runs.
// `emptiesLast`: the text's last paragraph went whole and it had no final
// break, so the empty paragraph after the break before it is left, in the
// format the deleted one had.
void DropParRunsInside(TxDocRef document, int32_t start, int32_t end, TxDeletedParagraphs paragraphs,
                       bool emptiesLast) {
    TxRunList::Context c = TxRunList::Open(document, TxRunKind::Paragraph);
    std::vector<TxStyleRun>& runs = c.runs;
    bool whole = paragraphs == TxDeletedParagraphs::Whole;
    const TxStyleRun& next = runs[TxRunList::Holding(runs, end)];
    uint16_t after = next.index;
    // The empty paragraph after a final break may carry a run of its own.
    bool keepNext = end < c.textLength || next.offset == end || emptiesLast;
    for (size_t i = runs.size() - 1; i-- > 1;) {
        bool inside = whole ? runs[i].offset >= start : runs[i].offset > start;
        if (inside && runs[i].offset <= end) {
            TxRunList::Move(c, runs[i].index, -1);
            runs.erase(runs.begin() + ptrdiff_t(i));
        }
    }
    if (whole && keepNext) StartRunAt(c, start, after);
    TxRunList::Write(c.block, runs);
}

// Style runs that start in [start, end] go, and the characters after the
// deleted ones keep the style they had: a run carrying it is put at start
// (the run shifting moves nothing at start); so does the empty paragraph
// left by emptying the last one (`emptiesLast`, as above).
void DropStyleRunsInside(TxDocRef document, int32_t start, int32_t end, bool emptiesLast) {
    TxRunList::Context c = TxRunList::Open(document, TxRunKind::Style);
    std::vector<TxStyleRun>& runs = c.runs;
    uint16_t after = runs[TxRunList::Holding(runs, end)].index;
    for (size_t i = runs.size() - 1; i-- > 1;) {
        if (runs[i].offset >= start && runs[i].offset <= end) {
            TxRunList::Move(c, runs[i].index, -1);
            runs.erase(runs.begin() + ptrdiff_t(i));
        }
    }
    if (end < c.textLength || emptiesLast) StartRunAt(c, start, after);
    TxRunList::Write(c.block, runs);
}

// The paragraph runs whose offsets lie in [from, to], copied: the hook that
// judges them may read the runs. The list is tidy, so sorted, and only this
// window is read instead of the whole list.
std::vector<TxStyleRun> ParRunsStartingIn(TxDocRef document, int32_t from, int32_t to) {
    TxBlockRef block = TxDocLock(document)->parRuns;
    size_t count = size_t(TxGetBlockCount(block));
    if (count == 0 || from > to) return {};
    // Read in place, what the runs owe added.
    const TxRunList::OwingRuns runs = TxRunList::PeekOwing(block);
    size_t first = 0;
    size_t high = count;
    while (first < high) {
        const size_t mid = first + (high - first) / 2;
        if (runs.OffsetAt(mid) < from)
            first = mid + 1;
        else
            high = mid;
    }
    std::vector<TxStyleRun> found;
    for (size_t i = first; i < count && runs.OffsetAt(i) <= to; ++i) found.push_back(runs.At(i));
    return found;
}

}  // namespace

void TxShiftForInsertion(TxDocRef document, int32_t offset, int32_t count, int32_t styleIndex) {
    if (count <= 0) return;
    TxDocumentRecord d;
    {
        TxDocLock lock(document);
        d = *lock;
        offset = std::clamp(offset, 0, lock->textLength);
        lock->textLength += count;
        lock->changeCount += 1;
    }
    bool atEnd = offset == d.textLength && !(d.attributes & kTxAttrEndsWithParagraph);
    TxRunList::ShiftForInsertion(d.styleRuns, offset, count, atEnd, d.textLength);
    TxRunList::ShiftForInsertion(d.parRuns, offset, count, atEnd, d.textLength);
    ShiftRuns(d.exclusionAnchors, offset, count, true);
    TxShiftLinks(document, d.linkSources, offset, count);
    TxShiftLinks(document, d.linkTargets, offset, count);
    if (styleIndex >= 0 && !StyleAlreadyCovers(document, offset, offset + count, styleIndex))
        TxApplyToRuns(document, TxRunKind::Style, offset, offset + count, [&](const TxStyleRun&) { return styleIndex; });
    TxTidyRuns(document, TxTidy::Both);
    TxCallHook<kTxHookEdit>(document, offset, count);
}

void TxShiftForDeletion(TxDocRef document, int32_t start, int32_t end, TxDeletedParagraphs paragraphs) {
    TxDocumentRecord d;
    {
        TxDocLock lock(document);
        d = *lock;
    }
    start = std::clamp(start, 0, d.textLength);
    end = std::clamp(end, start, d.textLength);
    int32_t delta = start - end;
    if (delta == 0) return;
    // The last paragraph deleted whole, the break before it kept: the text
    // now ends with that break, and the runs are tidied so.
    const bool emptiesLast = paragraphs == TxDeletedParagraphs::Whole && start > 0 && end == d.textLength &&
                             !(d.attributes & kTxAttrEndsWithParagraph);
    if (emptiesLast) TxDocLock(document)->attributes |= kTxAttrEndsWithParagraph;
    DropStyleRunsInside(document, start, end, emptiesLast);
    DropParRunsInside(document, start, end, paragraphs, emptiesLast);
    {
        TxDocLock lock(document);
        lock->textLength += delta;
        lock->changeCount += 1;
    }
    TxForEachSelectPoint(document, [length = d.textLength + delta](TxSelectPoint& p) {
        p.offset = std::min(p.offset, length);
        p.unitStart = std::min(p.unitStart, length);
        p.unitEnd = std::min(p.unitEnd, length);
    });
    ShiftRuns(d.styleRuns, start, delta, false);
    ShiftRuns(d.parRuns, start, delta, false);
    // Anchors inside the deleted characters go; those after them move.
    std::vector<TxStyleRun> anchors = TxRunList::Read(d.exclusionAnchors);
    std::erase_if(anchors, [&](const TxStyleRun& a) { return a.offset >= start && a.offset < end; });
    for (TxStyleRun& a : anchors)
        if (a.offset >= end) a.offset += delta;
    TxRunList::Write(d.exclusionAnchors, anchors);
    TxShiftLinks(document, d.linkSources, start, delta);
    TxShiftLinks(document, d.linkTargets, start, delta);
    TxTidyRuns(document, TxTidy::Both);
    TxCallHook<kTxHookEdit>(document, start, delta);
}

void TxDropStrayParagraphRuns(TxDocRef document, int32_t from, int32_t to) {
    // Ask the hook first: it may read the text and the runs.
    std::vector<int32_t> stray;
    for (const TxStyleRun& run : ParRunsStartingIn(document, from, to)) {
        if (run.offset <= 0 || run.offset < from || run.offset > to || run.offset >= TxGetTextLength(document)) continue;
        if (TxParagraphBounds(document, run.offset).start != run.offset) stray.push_back(run.offset);
    }
    if (stray.empty()) return;
    TxRunList::Context c = TxRunList::Open(document, TxRunKind::Paragraph);
    std::vector<TxStyleRun>& runs = c.runs;
    for (size_t i = runs.size() - 1; i-- > 1;) {
        if (std::find(stray.begin(), stray.end(), runs[i].offset) == stray.end()) continue;
        TxRunList::Move(c, runs[i].index, -1);
        runs.erase(runs.begin() + ptrdiff_t(i));
    }
    TxRunList::Write(c.block, runs);
    TxTidyRuns(document, TxTidy::Paragraphs);
}
