#include "TxRuns.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "TxCharClassAt.h"
#include "TxDocument.h"
#include "TxDocumentRecord_p.h"
#include "TxGlobals.h"
#include "TxProcTable.h"
#include "TxRecordLists_p.h"
#include "TxRecords.h"
#include "TxRunList_p.h"
#include "TxSelectionList.h"
#include "TxStyleSheet.h"
#include "TxTextBlock.h"

// ---------------------------------------------------------------------------
// Lookups.

std::vector<TxStyleRun> TxGetRuns(TxDocRef document, TxRunKind kind) { return *TxRunList::Shared(document, kind); }

std::shared_ptr<const std::vector<TxStyleRun>> TxShareRuns(TxDocRef document, TxRunKind kind) {
    return TxRunList::Shared(document, kind);
}

int32_t TxFindRun(TxDocRef document, TxRunKind kind, int32_t offset) {
    const TxDocumentRecord& d = TxDocPeek(document);
    const TxBlockRef block = kind == TxRunKind::Style ? d.styleRuns : d.parRuns;
    const TxRunList::OwingRuns runs = TxRunList::PeekOwing(block);
    if (runs.count == 0) return 0;
    return int32_t(TxRunList::Holding(runs, offset));
}

bool TxRunsUniform(TxDocRef document, TxRunKind kind, int32_t start, int32_t end) {
    const TxDocumentRecord& d = TxDocPeek(document);
    const TxBlockRef block = kind == TxRunKind::Style ? d.styleRuns : d.parRuns;
    // Read in place, what the runs owe added.
    const TxRunList::OwingRuns runs = TxRunList::PeekOwing(block);
    const size_t count = runs.count;
    if (count == 0) return true;
    const size_t first = TxRunList::Holding(runs, start);
    for (size_t i = first + 1; i < count && runs.OffsetAt(i) < end; ++i)
        if (runs.runs[i].index != runs.runs[first].index) return false;
    return true;
}

int32_t TxStyleIndexAt(TxDocRef document, int32_t offset) {
    return TxRunList::RunHolding(document, TxRunKind::Style, offset).index;
}

int32_t TxParIndexAt(TxDocRef document, int32_t offset) {
    return TxRunList::RunHolding(document, TxRunKind::Paragraph, offset).index;
}

// ---------------------------------------------------------------------------
// Applying a procedure over [a, b).

namespace {

// The change over [a, b) on the runs read; answers whether a run changed.
bool ApplyToWindow(TxRunList::Context& c, int32_t a, int32_t b, const TxRunProc& proc) {
    std::vector<TxStyleRun>& runs = c.runs;
    const int32_t length = c.textLength;
    size_t hb = TxRunList::Holding(runs, b);
    uint16_t indexAtB = runs[hb].index;
    size_t ha = TxRunList::Holding(runs, a);
    bool changed = false;

    if (length == 0 || (a == b && a == runs[ha].offset && a == length)) {
        int32_t to = proc(runs[ha]);
        if (to != runs[ha].index) {
            TxRunList::Move(c, runs[ha].index, to);
            runs[ha].index = uint16_t(to);
            changed = true;
        }
        return changed;
    }
    // The empty paragraph after a final break is a paragraph of its own: a
    // format given to it starts its own run there, and the paragraph
    // before keeps its format.
    if (a == b && a == length && (c.attributes & kTxAttrEndsWithParagraph)) {
        int32_t to = proc(runs[ha]);
        if (to == runs[ha].index) return false;
        runs.insert(runs.begin() + ptrdiff_t(ha) + 1, TxStyleRun{length, uint16_t(to), 0});
        TxRunList::Move(c, -1, to);
        return true;
    }
    if (a == b) return false;

    int32_t to = proc(runs[ha]);
    if (to != runs[ha].index) {
        if (a > runs[ha].offset) {
            runs.insert(runs.begin() + ptrdiff_t(ha) + 1, TxStyleRun{a, uint16_t(to), 0});
            TxRunList::Move(c, -1, to);
            ++ha;
        } else {
            TxRunList::Move(c, runs[ha].index, to);
            runs[ha].index = uint16_t(to);
        }
        changed = true;
    }
    size_t i = ha + 1;
    for (; i + 1 < runs.size() && runs[i].offset < b; ++i) {
        int32_t next = proc(runs[i]);
        if (next != runs[i].index) {
            TxRunList::Move(c, runs[i].index, next);
            runs[i].index = uint16_t(next);
            changed = true;
        }
    }
    // The text after b keeps the formatting it had.
    if (changed && runs[i].offset != b) {
        runs.insert(runs.begin() + ptrdiff_t(i), TxStyleRun{b, indexAtB, 0});
        TxRunList::Move(c, -1, indexAtB);
    }
    return changed;
}

}  // namespace

bool TxApplyToRuns(TxDocRef document, TxRunKind kind, int32_t a, int32_t b, const TxRunProc& proc) {
    int32_t length = TxDocPeek(document).textLength;
    a = std::clamp(a, 0, length);
    b = std::clamp(b, a, length);
    // Only the runs over [a, b) and the one after are read and written
    // back: building a long text formats it a paragraph at a time, and the
    // list holds thousands of runs.
    size_t first = 0;
    TxRunList::Context c = TxRunList::OpenWindow(document, kind, a, b, &first);
    const size_t taken = c.runs.size();
    const bool wasTidy = TxRunList::KnownTidy(c.block, length);
    const bool changed = ApplyToWindow(c, a, b, proc);
    if (!changed) return false;
    TxRunList::WriteWindow(c.block, first, taken, c.runs);
    if (wasTidy) TxRunList::NoteTidyAround(c.block, length, first, c.runs.size());
    return true;
}

std::vector<bool> TxApplyToRunsInRanges(TxDocRef document, TxRunKind kind, const std::vector<TxRange>& ranges,
                                        const TxRunProc& proc) {
    std::vector<bool> changed(ranges.size(), false);
    if (ranges.empty()) return changed;
    const int32_t length = TxDocPeek(document).textLength;
    // Each range as TxApplyToRuns takes it; in text order, each starting
    // where the one before ended or later.
    std::vector<TxRange> clamped;
    clamped.reserve(ranges.size());
    bool ordered = true;
    for (const TxRange& r : ranges) {
        const int32_t a = std::clamp(r.start, 0, length);
        const int32_t b = std::clamp(r.end, a, length);
        if (!clamped.empty() && a < clamped.back().end) ordered = false;
        clamped.push_back({a, b});
    }
    if (!ordered) {
        for (size_t i = 0; i < ranges.size(); ++i)
            changed[i] = TxApplyToRuns(document, kind, ranges[i].start, ranges[i].end, proc);
        return changed;
    }
    // One window over all of them, read once and written back once. The
    // runs pass from the window read (`in`) to the window written (`out`)
    // in text order: each range takes the runs a window of its own would
    // hold (from the one holding its start through the one after the run
    // holding its end), changes them as a window of its own is changed,
    // and passes them on; the next range takes back the few of them it
    // reads again.
    size_t first = 0;
    TxRunList::Context c = TxRunList::OpenWindow(document, kind, clamped.front().start, clamped.back().end, &first);
    const size_t taken = c.runs.size();
    if (taken < 3) {
        for (size_t i = 0; i < ranges.size(); ++i)
            changed[i] = TxApplyToRuns(document, kind, ranges[i].start, ranges[i].end, proc);
        return changed;
    }
    const bool wasTidy = TxRunList::KnownTidy(c.block, length);
    std::vector<TxStyleRun> in = std::move(c.runs);
    std::vector<TxStyleRun> out;
    out.reserve(in.size() + 2 * clamped.size());
    size_t p = 0;  // the first run of `in` not passed on yet
    bool any = false;
    for (size_t i = 0; i < clamped.size(); ++i) {
        const int32_t a = clamped[i].start, b = clamped[i].end;
        // Runs that hold nothing of this range nor of a later one go on.
        while (p + 1 < in.size() && in[p + 1].offset <= a) out.push_back(in[p++]);
        // The run holding a, never the last run of the window (as the
        // terminator of a list holds nothing), and what follows it.
        size_t back = out.size();
        while (back > 0 && out[back - 1].offset > a) --back;
        const bool holderRead = p + 1 < in.size() && in[p].offset <= a && back == out.size();
        if (!holderRead && back > 0) --back;
        std::vector<TxStyleRun>& window = c.runs;
        window.assign(out.begin() + std::ptrdiff_t(back), out.end());
        out.resize(back);
        // Through the run after the one holding b.
        while (p < in.size() && (window.size() < 2 || window.back().offset <= b)) window.push_back(in[p++]);
        changed[i] = ApplyToWindow(c, a, b, proc);
        any |= changed[i];
        out.insert(out.end(), window.begin(), window.end());
    }
    if (!any) return changed;
    out.insert(out.end(), in.begin() + std::ptrdiff_t(p), in.end());
    TxRunList::WriteWindow(c.block, first, taken, out);
    if (wasTidy) TxRunList::NoteTidyAround(c.block, length, first, out.size());
    return changed;
}

// ---------------------------------------------------------------------------
// Selection, range lists and the typing style.

TxRange TxParagraphBounds(TxDocRef document, int32_t offset) {
    // Without text to look at, the whole text is one paragraph; the
    // paragraph-bounds hook knows better once text exists.
    int32_t start = 0, end = TxGetTextLength(document);
    TxCallHook<kTxHookParagraphBounds>(document, offset, &start, &end);
    return {start, end};
}

namespace {

// Character classes (TxMeasure.h): blanks, and control characters that
// count as blanks but are no blanks to trim.
constexpr uint32_t kBlankClass = 0x01;
constexpr uint32_t kControlClass = 0x40;

// A double-clicked word takes the blanks after it; formatting it leaves them
// out: those at the range's end, in the text block of its last character.
TxRange TrimTrailingBlanks(TxDocRef document, TxRange r) {
    if (r.end <= r.start) return r;
    const int32_t block = TxFindTextBlock(document, r.end - 1, TxBlockFetch::Find);
    const int32_t floor = std::max(r.start, TxGetTextBlock(document, block).start);
    while (r.end > floor && TxCharClassAt(document, r.end - 1, kBlankClass | kControlClass) == kBlankClass) --r.end;
    return r;
}

// Each selected range, ordered, trimmed when asked.
std::vector<TxRange> SelectedRanges(TxDocRef document, TxTrim trim) {
    const std::vector<TxSelectPoint> points = TxGetSelectPoints(document);
    const int32_t count = TxGetSelectionCount(document);
    const bool trims = trim == TxTrim::UnitBlanks && !(TxGetAttributes(document) & kTxAttrWordsWithoutBlanks);
    std::vector<TxRange> ranges;
    for (size_t i = 0; i < size_t(count) && 2 * i + 1 < points.size(); ++i) {
        const TxSelectPoint& first = points[2 * i];
        const TxSelectPoint& second = points[2 * i + 1];
        TxRange r{std::min(first.offset, second.offset), std::max(first.offset, second.offset)};
        if (trims && (second.flags & kTxPointMadeByUnit)) r = TrimTrailingBlanks(document, r);
        if (r.start < r.end) ranges.push_back(r);
    }
    return ranges;
}

}  // namespace

std::vector<TxRange> TxGetRangeList(TxDocRef document, const TxRange* range, bool wholeParagraphs, TxTrim trim) {
    std::vector<TxRange> ranges;
    if (range != nullptr) {
        ranges.push_back({std::min(range->start, range->end), std::max(range->start, range->end)});
    } else {
        ranges = SelectedRanges(document, trim);
        if (ranges.empty() && wholeParagraphs) ranges.push_back(TxGetSelectionRange(document));
    }
    int32_t length = TxGetTextLength(document);
    for (TxRange& r : ranges) {
        r.start = std::clamp(r.start, 0, length);
        r.end = std::clamp(r.end, r.start, length);
        if (wholeParagraphs) {
            const int32_t last = std::max(r.start, r.end - 1);
            const TxRange first = TxParagraphBounds(document, r.start);
            // A range within one paragraph (a paragraph's own format asked)
            // asks the hook once: its last character lies in the same bounds.
            const bool oneParagraph = last >= first.start && last < first.end;
            r.start = std::min(r.start, first.start);
            r.end = std::max(r.end, oneParagraph ? first.end : TxParagraphBounds(document, last).end);
        }
    }
    std::sort(ranges.begin(), ranges.end(), [](const TxRange& x, const TxRange& y) { return x.start < y.start; });
    for (size_t i = 1; i < ranges.size(); ++i) {
        ranges[i].start = std::max(ranges[i].start, ranges[i - 1].end);
        ranges[i].end = std::max(ranges[i].end, ranges[i].start);
    }
    // Ranges that overlapped the one before are left empty: they go, unless
    // the list is a caret's.
    const auto empty = [](const TxRange& r) { return r.start == r.end; };
    if (ranges.size() > 1) ranges.erase(std::remove_if(ranges.begin() + 1, ranges.end(), empty), ranges.end());
    return ranges;
}

int32_t TxGetTypingStyleIndex(TxDocRef document) {
    int32_t caret = TxGetSelectionRange(document).start;
    if (caret == 0 || TxParagraphBounds(document, caret).start == caret) return TxStyleIndexAt(document, caret);
    return TxStyleIndexAt(document, caret - 1);
}

int32_t TxGetCurrentStyleIndex(TxDocRef document) { return TxDocLock(document)->currentStyle; }

void TxUpdateTypingStyle(TxDocRef document) {
    TxRange selection = TxGetSelectionRange(document);
    if (selection.start != selection.end) return;
    int32_t index = TxGetTypingStyleIndex(document);
    TxDocLock(document)->currentStyle = int16_t(index);
    TxRefreshTypingStyle(document);
}

void TxRefreshTypingStyle(TxDocRef document) {
    TxStyleInfo copy = TxGetStyleRecord(document, TxGetCurrentStyleIndex(document));
    auto adjust = TxLookupProc<TxStyleProcTraits<kTxStyleProcTyping>::Proc>(copy.procs[kTxStyleProcTyping]);
    if (adjust == nullptr || adjust(document, &copy, TxGetSelectionRange(document).start) == 0) return;
    int32_t index = TxAddStyleRecord(0, document, copy, kTxAddTyping);
    TxDocLock(document)->currentStyle = int16_t(index);
}
