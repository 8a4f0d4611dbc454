#include "TxRuns.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>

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

namespace {

void Fail(const char* list, const std::string& rule) { throw TxCheckError(std::string(list) + ": " + rule); }

}  // namespace

// ---------------------------------------------------------------------------
// Run lists as vectors.

namespace {

TxRunList::Context OpenHeader(TxDocRef document, TxRunKind kind) {
    TxDocLock d(document);
    TxRunList::Context c;
    c.document = document;
    c.kind = kind;
    c.block = kind == TxRunKind::Style ? d->styleRuns : d->parRuns;
    c.records = kind == TxRunKind::Style ? d->styleList : d->parList;
    c.textLength = d->textLength;
    c.attributes = d->attributes;
    c.attributes2 = d->attributes2;
    return c;
}

}  // namespace

TxRunList::Context TxRunList::Open(TxDocRef document, TxRunKind kind) {
    Context c = OpenHeader(document, kind);
    c.runs = TxRunList::Read(c.block);
    return c;
}

TxRunList::Context TxRunList::OpenWindow(TxDocRef document, TxRunKind kind, int32_t a, int32_t b, size_t* first) {
    Context c = OpenHeader(document, kind);
    *first = 0;
    const size_t count = size_t(TxGetBlockCount(c.block));
    if (count < 2) {
        c.runs = TxRunList::Read(c.block);
        return c;
    }
    TxBlockReadLock lock(c.block);
    const TxStyleRun* runs = lock.As<TxStyleRun>();
    const size_t from = Holding(runs, count, a);
    // The run holding b is never the terminator, so one follows it.
    const size_t through = Holding(runs, count, b) + 1;
    c.runs.assign(runs + from, runs + through + 1);
    *first = from;
    return c;
}

std::vector<TxStyleRun> TxRunList::Read(TxBlockRef block) {
    std::vector<TxStyleRun> runs(size_t(TxGetBlockCount(block)));
    if (runs.empty()) return runs;
    // One lock and one copy: a long text has thousands of runs, and layout
    // and every edit read them.
    TxBlockReadLock lock(block);
    std::copy_n(lock.As<TxStyleRun>(), runs.size(), runs.begin());
    return runs;
}

namespace {

// The last copies handed out, each valid while its block answers the
// change stamp it was taken under: a style walker is opened for every
// stretch that layout builds, and a long text holds thousands of runs.
struct SharedCopy {
    TxBlockRef block = 0;
    uint64_t stamp = 0;
    std::shared_ptr<std::vector<TxStyleRun>> runs;
};
constexpr size_t kSharedCopies = 4;
std::array<SharedCopy, kSharedCopies> gSharedCopies;
size_t gNextSharedCopy = 0;

// Run lists known to hold no redundant run before their terminator, each
// as it stood at a change stamp and a text length: a change to a few runs
// of a list known tidy is checked where it changed, instead of the tidy
// after every format change reading thousands of runs.
struct TidyList {
    TxBlockRef block = 0;
    uint64_t stamp = 0;
    int32_t length = -1;
};
constexpr size_t kTidyLists = 4;
std::array<TidyList, kTidyLists> gTidyLists;
size_t gNextTidyList = 0;

bool KnownTidy(TxBlockRef block, int32_t length) {
    const uint64_t stamp = TxGetChangeStamp(block);
    for (const TidyList& list : gTidyLists)
        if (list.block == block && list.stamp == stamp && list.length == length) return true;
    return false;
}

void NoteTidy(TxBlockRef block, int32_t length) {
    TidyList* slot = nullptr;
    for (TidyList& list : gTidyLists)
        if (list.block == block) slot = &list;
    if (!slot) {
        slot = &gTidyLists[gNextTidyList];
        gNextTidyList = (gNextTidyList + 1) % kTidyLists;
    }
    *slot = TidyList{block, TxGetChangeStamp(block), length};
}

// After `count` runs from `first` on were written into a list that was
// tidy: it still is when none of them, nor the run after them, repeats
// or overlaps the run before it.
void NoteTidyAround(TxBlockRef block, int32_t length, size_t first, size_t count) {
    bool redundant = length == 0;
    {
        TxBlockReadLock lock(block);
        const TxStyleRun* runs = lock.As<TxStyleRun>();
        const size_t total = size_t(lock.Count());
        for (size_t i = std::max<size_t>(first, 1); i <= first + count && i + 1 < total; ++i)
            redundant |= runs[i].offset <= runs[i - 1].offset || runs[i].index == runs[i - 1].index ||
                         runs[i].offset >= length + 2;
    }
    if (!redundant) NoteTidy(block, length);
}

}  // namespace

std::shared_ptr<const std::vector<TxStyleRun>> TxRunList::Shared(TxDocRef document, TxRunKind kind) {
    const TxDocumentRecord& d = TxDocPeek(document);
    const TxBlockRef block = kind == TxRunKind::Style ? d.styleRuns : d.parRuns;
    const uint64_t stamp = TxGetChangeStamp(block);
    for (const SharedCopy& copy : gSharedCopies)
        if (copy.block == block && copy.stamp == stamp && copy.runs) return copy.runs;
    SharedCopy& copy = gSharedCopies[gNextSharedCopy];
    gNextSharedCopy = (gNextSharedCopy + 1) % kSharedCopies;
    copy.runs = std::make_shared<std::vector<TxStyleRun>>(Read(block));
    copy.block = block;
    // Reading keeps the stamp: the copy is exact for the one read before.
    copy.stamp = stamp;
    return copy.runs;
}

namespace {

bool MovesOnInsertion(const TxStyleRun& run, int32_t offset, bool inclusive) {
    return inclusive ? run.offset >= offset : run.offset > offset;
}

// Moves the runs from `from` on (the first run always starts at the text
// start) that the insertion moves along.
void ShiftFrom(TxStyleRun* runs, size_t from, size_t count, int32_t offset, int32_t added, bool inclusive) {
    for (size_t i = from; i < count; ++i)
        if (MovesOnInsertion(runs[i], offset, inclusive)) runs[i].offset += added;
}

// Moves every run from `from` on.
void AddFrom(TxStyleRun* runs, size_t from, size_t count, int32_t added) {
    for (size_t i = from; i < count; ++i) runs[i].offset += added;
}

// The first run that the insertion moves, in a list whose runs (before the
// terminator) stand in order: every one after it moves too, the terminator
// (past the text) always.
size_t FirstMoved(const TxStyleRun* runs, size_t count, int32_t offset, bool inclusive) {
    const TxStyleRun* end = runs + count - 1;
    return size_t(std::partition_point(runs + 1, end, [&](const TxStyleRun& r) {
                      return !MovesOnInsertion(r, offset, inclusive);
                  }) - runs);
}

}  // namespace

void TxRunList::ShiftForInsertion(TxBlockRef block, int32_t offset, int32_t added, bool inclusive,
                                  int32_t lengthBefore) {
    const size_t count = size_t(TxGetBlockCount(block));
    if (count < 2 || added <= 0) return;
    const uint64_t stamp = TxGetChangeStamp(block);
    // A tidy list stands in order, so only the runs from the first that
    // moves are visited; any other list is walked whole.
    const bool wasTidy = KnownTidy(block, lengthBefore);
    size_t from = 1;
    {
        TxBlockLock lock(block);
        TxStyleRun* runs = lock.As<TxStyleRun>();
        if (wasTidy) {
            from = FirstMoved(runs, count, offset, inclusive);
            AddFrom(runs, from, count, added);
        } else {
            ShiftFrom(runs, from, count, offset, added, inclusive);
        }
    }
    // Every run keeps its order and record, and none ends up past the
    // longer text: a tidy list stays tidy. The shared copy of the list as
    // it stood is shifted alike when nobody else holds it, instead of the
    // whole list being copied again for the next style walker.
    if (wasTidy) NoteTidy(block, lengthBefore + added);
    for (SharedCopy& copy : gSharedCopies) {
        if (copy.block != block || !copy.runs) continue;
        if (copy.stamp == stamp && copy.runs.use_count() == 1 && copy.runs->size() == count) {
            if (wasTidy)
                AddFrom(copy.runs->data(), from, count, added);
            else
                ShiftFrom(copy.runs->data(), from, count, offset, added, inclusive);
            copy.stamp = TxGetChangeStamp(block);
        }
    }
}

void TxRunList::Write(TxBlockRef block, const std::vector<TxStyleRun>& runs) {
    TxSetBlockCount(block, int32_t(runs.size()));
    if (runs.empty()) return;
    TxBlockLock lock(block);
    std::copy(runs.begin(), runs.end(), lock.As<TxStyleRun>());
}

void TxRunList::WriteWindow(TxBlockRef block, size_t first, size_t replaced, const std::vector<TxStyleRun>& runs) {
    const size_t count = size_t(TxGetBlockCount(block));
    const size_t after = count - first - replaced;
    const size_t total = count - replaced + runs.size();
    if (total > count) TxSetBlockCount(block, int32_t(total));
    {
        TxBlockLock lock(block);
        TxStyleRun* all = lock.As<TxStyleRun>();
        std::memmove(all + first + runs.size(), all + first + replaced, after * sizeof(TxStyleRun));
        std::copy(runs.begin(), runs.end(), all + first);
    }
    if (total < count) TxSetBlockCount(block, int32_t(total));
}

void TxRunList::Move(const Context& c, int32_t from, int32_t to) {
    if (from == to) return;
    if (c.kind == TxRunKind::Style) {
        if (from >= 0) TxLists::AdjustStyleUse(c.records, from, -1);
        if (to >= 0) TxLists::AdjustStyleUse(c.records, to, 1);
    } else {
        if (from >= 0) TxLists::AdjustParUse(c.records, from, -1);
        if (to >= 0) TxLists::AdjustParUse(c.records, to, 1);
    }
}

size_t TxRunList::Holding(const std::vector<TxStyleRun>& runs, int32_t offset) {
    return Holding(runs.data(), runs.size(), offset);
}

size_t TxRunList::Holding(const TxStyleRun* runs, size_t count, int32_t offset) {
    const TxStyleRun* after =
        std::upper_bound(runs, runs + count, offset, [](int32_t o, const TxStyleRun& r) { return o < r.offset; });
    size_t index = after == runs ? 0 : size_t(after - runs) - 1;
    // The terminator holds nothing: offsets at or past it belong to the run before.
    return count >= 2 ? std::min(index, count - 2) : 0;
}

namespace {

// The run the last lookup of each kind found: layout looks up the
// characters of a line one after the other, and a long text holds
// thousands of runs. It is only a first guess, checked against the list
// as it stands, so an edit in between cannot make it answer wrongly.
std::array<size_t, 2> gRunHints{};

// Whether the run at `run` is the one TxRunList::Holding answers for the
// offset: the last run starting at or before it, never the terminator.
bool HoldsOffset(const TxStyleRun* runs, size_t count, size_t run, int32_t offset) {
    if (count < 2) return run == 0;
    if (run > count - 2) return false;
    const bool startsBefore = run == 0 || runs[run].offset <= offset;
    const bool endsAfter = run == count - 2 || runs[run + 1].offset > offset;
    return startsBefore && endsAfter;
}

}  // namespace

TxStyleRun TxRunList::RunHolding(TxDocRef document, TxRunKind kind, int32_t offset, int32_t* index) {
    const TxDocumentRecord& d = TxDocPeek(document);
    const TxBlockRef block = kind == TxRunKind::Style ? d.styleRuns : d.parRuns;
    // Read on the spot, without a lock: nothing runs between finding the
    // run and copying it out.
    int32_t stored = 0;
    const TxStyleRun* runs = static_cast<const TxStyleRun*>(TxPeekBlock(block, &stored));
    const size_t count = size_t(std::max(stored, 0));
    if (count == 0) {
        // As a copied empty list would be indexed: there is no run to give.
        throw TxCheckError(kind == TxRunKind::Style ? "TxStyleRuns: no runs" : "TxParRuns: no runs");
    }
    size_t& hint = gRunHints[kind == TxRunKind::Style ? 0 : 1];
    size_t at = hint;
    if (!HoldsOffset(runs, count, at, offset)) {
        at = hint + 1;
        if (!HoldsOffset(runs, count, at, offset)) at = Holding(runs, count, offset);
    }
    hint = at;
    if (index) *index = int32_t(at);
    return runs[at];
}

// ---------------------------------------------------------------------------
// Lookups.

std::vector<TxStyleRun> TxGetRuns(TxDocRef document, TxRunKind kind) { return *TxRunList::Shared(document, kind); }

std::shared_ptr<const std::vector<TxStyleRun>> TxShareRuns(TxDocRef document, TxRunKind kind) {
    return TxRunList::Shared(document, kind);
}

int32_t TxFindRun(TxDocRef document, TxRunKind kind, int32_t offset) {
    const TxDocumentRecord& d = TxDocPeek(document);
    const TxBlockRef block = kind == TxRunKind::Style ? d.styleRuns : d.parRuns;
    size_t count = size_t(TxGetBlockCount(block));
    if (count == 0) return 0;
    TxBlockReadLock lock(block);
    return int32_t(TxRunList::Holding(lock.As<TxStyleRun>(), count, offset));
}

bool TxRunsUniform(TxDocRef document, TxRunKind kind, int32_t start, int32_t end) {
    const TxDocumentRecord& d = TxDocPeek(document);
    const TxBlockRef block = kind == TxRunKind::Style ? d.styleRuns : d.parRuns;
    TxBlockReadLock lock(block);
    const size_t count = size_t(lock.Count());
    if (count == 0) return true;
    const TxStyleRun* runs = lock.As<TxStyleRun>();
    const size_t first = TxRunList::Holding(runs, count, start);
    for (size_t i = first + 1; i < count && runs[i].offset < end; ++i)
        if (runs[i].index != runs[first].index) return false;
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
    const bool wasTidy = KnownTidy(c.block, length);
    const bool changed = ApplyToWindow(c, a, b, proc);
    if (!changed) return false;
    TxRunList::WriteWindow(c.block, first, taken, c.runs);
    if (wasTidy) NoteTidyAround(c.block, length, first, c.runs.size());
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
    const bool wasTidy = KnownTidy(c.block, length);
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
    if (wasTidy) NoteTidyAround(c.block, length, first, out.size());
    return changed;
}

// ---------------------------------------------------------------------------
// Tidying.

namespace {

// A run is redundant when it is empty, repeats the index before it, or lies
// past the text; the terminator always stays.
bool Redundant(const TxStyleRun& run, const TxStyleRun& before, int32_t length) {
    return length == 0 || run.offset <= before.offset || run.index == before.index || run.offset >= length + 2;
}

// One pass, comparing each run with the last one kept: removing a run only
// changes what its successor is compared with, so this keeps exactly the
// runs that removing the first redundant run over and over would keep.
void DeleteRedundantRuns(TxRunList::Context& c) {
    std::vector<TxStyleRun>& runs = c.runs;
    if (runs.size() < 3) return;
    size_t kept = 0;
    for (size_t i = 1; i + 1 < runs.size(); ++i) {
        if (Redundant(runs[i], runs[kept], c.textLength)) {
            TxRunList::Move(c, runs[i].index, -1);
            continue;
        }
        runs[++kept] = runs[i];
    }
    runs[++kept] = runs.back();
    runs.resize(kept + 1);
}

// Whether tidying would leave a list exactly as it is. Typing calls the tidy
// after every key, and a tidy list is by far the usual case: this reads the
// runs in place instead of copying them out and writing them back.
bool AlreadyTidy(TxDocRef document, TxRunKind kind) {
    TxBlockRef block;
    int32_t length;
    uint32_t attributes;
    {
        TxDocLock d(document);
        block = kind == TxRunKind::Style ? d->styleRuns : d->parRuns;
        length = d->textLength;
        attributes = d->attributes;
    }
    size_t count = size_t(TxGetBlockCount(block));
    if (count < 2) return false;
    TxBlockReadLock lock(block);
    const TxStyleRun* runs = lock.As<TxStyleRun>();
    if (length == 0 && count >= 3) return false;
    if (!KnownTidy(block, length)) {
        // No early exit: a loop without branches runs several runs at a
        // time, and a redundant run is rare.
        bool redundant = false;
        for (size_t i = 1; i + 1 < count; ++i)
            redundant |= (runs[i].offset <= runs[i - 1].offset) | (runs[i].index == runs[i - 1].index) |
                         (runs[i].offset >= length + 2);
        if (redundant) return false;
        NoteTidy(block, length);
    }
    const TxStyleRun& before = runs[count - 2];
    const TxStyleRun& last = runs[count - 1];
    if (count >= 3) {
        if (kind == TxRunKind::Style && before.offset != 0 && before.offset >= length &&
            !(before.offset == length && (attributes & kTxAttrEndsWithParagraph)))
            return false;
        if (kind == TxRunKind::Paragraph && length > 0 && !(attributes & kTxAttrEndsWithParagraph) &&
            before.offset == length)
            return false;
    }
    return runs[0].offset == 0 && last.index == before.index && last.offset > length;
}

void FixTerminator(TxRunList::Context& c) {
    std::vector<TxStyleRun>& runs = c.runs;
    runs.front().offset = 0;
    TxStyleRun& last = runs.back();
    if (runs.size() >= 2 && last.index != runs[runs.size() - 2].index) {
        TxRunList::Move(c, last.index, runs[runs.size() - 2].index);
        last.index = runs[runs.size() - 2].index;
    }
    if (last.offset <= c.textLength) last.offset = c.textLength + kTxEmptyTerminatorOffset;
}

void TidyStyleRuns(TxRunList::Context& c) {
    DeleteRedundantRuns(c);
    std::vector<TxStyleRun>& runs = c.runs;
    while (runs.size() >= 3) {
        TxStyleRun& before = runs[runs.size() - 2];
        // The empty paragraph after a final break may keep a run of its own.
        const bool emptyLast = before.offset == c.textLength && (c.attributes & kTxAttrEndsWithParagraph);
        if (before.offset == 0 || before.offset < c.textLength || emptyLast) break;
        TxRunList::Move(c, before.index, -1);
        runs.erase(runs.end() - 2);
    }
    FixTerminator(c);
    TxRunList::Write(c.block, runs);
}

void TidyParRuns(TxRunList::Context& c) {
    DeleteRedundantRuns(c);
    std::vector<TxStyleRun>& runs = c.runs;
    if (runs.size() >= 3 && c.textLength > 0 && !(c.attributes & kTxAttrEndsWithParagraph) &&
        runs[runs.size() - 2].offset == c.textLength) {
        TxRunList::Move(c, runs[runs.size() - 2].index, -1);
        runs.erase(runs.end() - 2);
    }
    FixTerminator(c);
    TxRunList::Write(c.block, runs);
}

// A record removed: its index, and the list's count after it went.
struct Removal {
    int32_t index;
    int32_t countAfter;
};

// The runs renumbered after the removals, as renumbering them after each
// one in turn would: one pass over the runs, however many records went.
void RenumberRuns(TxBlockRef runBlock, const std::vector<Removal>& removals) {
    const auto renumbered = [&](int32_t index) {
        for (const Removal& r : removals) {
            if (index > r.index) --index;
            if (index >= r.countAfter) index = std::max(r.countAfter - 1, 0);
        }
        return index;
    };
    std::vector<TxStyleRun> runs = TxRunList::Read(runBlock);
    std::vector<int32_t> known;  // by the index before, -1 while not worked out
    for (TxStyleRun& run : runs) {
        if (run.index >= known.size()) known.resize(size_t(run.index) + 1, -1);
        if (known[run.index] < 0) known[run.index] = renumbered(run.index);
        run.index = uint16_t(known[run.index]);
    }
    TxRunList::Write(runBlock, runs);
}

// Removes record `index` and renumbers the records that refer past it; the
// runs are renumbered once all removals are made (RenumberRuns).
template <class Record>
Removal RemoveRecord(TxDocRef document, TxBlockRef records, int32_t index, bool styles) {
    TxDocumentRecord d;
    {
        TxDocLock lock(document);
        d = *lock;
    }
    Record gone;
    TxGetElement(records, index, &gone);
    if constexpr (std::is_same_v<Record, TxStyleInfo>) {
        auto removed = TxLookupProc<TxStyleProcTraits<kTxStyleProcRemoved>::Proc>(gone.procs[kTxStyleProcRemoved]);
        if (removed) removed(document, d.globals, 10, records, &gone);
    } else {
        auto removed = TxLookupProc<TxParProcTraits<kTxParProcRemoved>::Proc>(gone.procs[kTxParProcRemoved]);
        if (removed) removed(document, 10, records, &gone);
    }
    TxDeleteElements(records, index, 1);
    const int32_t count = TxGetBlockCount(records);
    if (!styles) return {index, count};
    for (int32_t i = 0; i < count; ++i) {
        TxStyleInfo& s = TxLists::Style(records, i);
        if (s.smallCapsCompanion > index) --s.smallCapsCompanion;
    }
    TxDocLock lock(document);
    if (lock->currentStyle > index) --lock->currentStyle;
    if (lock->defaultStyleIndex > index) --lock->defaultStyleIndex;
    return {index, count};
}

// Whether a record of the list is unused (the typing style's record counts
// as used), read in place: every format change tidies, and the usual
// answer is no.
template <class Record>
bool AnyUnused(TxBlockRef records, int32_t keep) {
    TxBlockReadLock lock(records);
    const Record* list = lock.As<Record>();
    for (int32_t i = 0; i < lock.Count(); ++i)
        if (list[i].useCount == 0 && i != keep) return true;
    return false;
}

void RemoveUnusedRecords(TxDocRef document, bool styles) {
    const TxDocumentRecord& d = TxDocPeek(document);
    if (d.attributes2 & kTxAttr2KeepUnusedRecords) return;
    const TxBlockRef records = styles ? d.styleList : d.parList;
    const TxBlockRef runs = styles ? d.styleRuns : d.parRuns;
    const bool unused = TxGetBlockCount(records) > 1 && (styles ? AnyUnused<TxStyleInfo>(records, d.currentStyle)
                                                                : AnyUnused<TxParInfo>(records, -1));
    if (!unused) {
        TxCompactBlock(records);
        return;
    }
    std::vector<Removal> removals;
    for (int32_t i = TxGetBlockCount(records) - 1; i >= 0; --i) {
        if (TxGetBlockCount(records) <= 1) break;
        if (styles) {
            if (TxLists::Style(records, i).useCount == 0 && i != TxDocLock(document)->currentStyle)
                removals.push_back(RemoveRecord<TxStyleInfo>(document, records, i, true));
        } else if (TxLists::Par(records, i).useCount == 0) {
            removals.push_back(RemoveRecord<TxParInfo>(document, records, i, false));
        }
    }
    if (!removals.empty()) RenumberRuns(runs, removals);
    TxCompactBlock(records);
}

}  // namespace

void TxTidyRuns(TxDocRef document, TxTidy lists) {
    const auto bits = uint8_t(lists);
    if (bits & uint8_t(TxTidy::Styles)) {
        if (!AlreadyTidy(document, TxRunKind::Style)) {
            TxRunList::Context c = TxRunList::Open(document, TxRunKind::Style);
            TidyStyleRuns(c);
        }
        RemoveUnusedRecords(document, true);
    }
    if (bits & uint8_t(TxTidy::Paragraphs)) {
        if (!AlreadyTidy(document, TxRunKind::Paragraph)) {
            TxRunList::Context c = TxRunList::Open(document, TxRunKind::Paragraph);
            TidyParRuns(c);
        }
        RemoveUnusedRecords(document, false);
    }
}

// ---------------------------------------------------------------------------
// The checker.

namespace {

void CheckShape(const char* name, const TxRunList::Context& c, int32_t records) {
    const std::vector<TxStyleRun>& runs = c.runs;
    if (runs.size() < 2) Fail(name, "fewer than two runs");
    if (runs.front().offset != 0) Fail(name, "the first run does not start at 0");
    for (size_t i = 1; i < runs.size(); ++i) {
        if (runs[i].offset <= runs[i - 1].offset) Fail(name, "run " + std::to_string(i) + " is empty or out of order");
        if (i + 1 < runs.size() && runs[i].index == runs[i - 1].index)
            Fail(name, "runs " + std::to_string(i - 1) + " and " + std::to_string(i) + " carry one index");
    }
    for (const TxStyleRun& run : runs)
        if (run.index >= records) Fail(name, "a run carries index " + std::to_string(run.index) + " past the list");
    if (runs.back().offset <= c.textLength) Fail(name, "the terminator lies inside the text");
    if (runs.back().index != runs[runs.size() - 2].index) Fail(name, "the terminator carries another index");
}

}  // namespace

void TxCheckRuns(TxDocRef document) {
    TxDocumentRecord d;
    {
        TxDocLock lock(document);
        d = *lock;
    }
    TxRunList::Context styles = TxRunList::Open(document, TxRunKind::Style);
    TxRunList::Context pars = TxRunList::Open(document, TxRunKind::Paragraph);
    int32_t styleCount = TxGetBlockCount(d.styleList), parCount = TxGetBlockCount(d.parList);
    CheckShape("TxStyleRuns", styles, styleCount);
    CheckShape("TxParRuns", pars, parCount);
    if (d.sharingFlags & kTxShareLists) return;  // another document's runs count too

    std::vector<int32_t> styleUses(size_t(styleCount), 0), parUses(size_t(parCount), 0);
    for (const TxStyleRun& run : styles.runs) ++styleUses[run.index];
    for (const TxStyleRun& run : pars.runs) ++parUses[run.index];
    std::vector<TxStyleSheet> sheets(size_t(TxGetBlockCount(d.styleSheets)));
    for (size_t i = 0; i < sheets.size(); ++i) TxGetElement(d.styleSheets, int32_t(i), &sheets[i]);
    for (int32_t i = 0; i < styleCount; ++i) {
        const TxStyleInfo& s = TxLists::Style(d.styleList, i);
        if (s.recordState & kTxRecordNamedStyle) {
            styleUses[size_t(i)] += 1;
            for (const TxStyleSheet& sheet : sheets) styleUses[size_t(i)] += sheet.styleId == s.namedStyleId ? 1 : 0;
        }
        if (TxLists::HasCompanion(s, i)) {
            if (s.smallCapsCompanion < 0 || s.smallCapsCompanion >= styleCount) Fail("TxStyleList", "a companion past the list");
            styleUses[size_t(s.smallCapsCompanion)] += s.useCount;
        }
    }
    for (int32_t i = 0; i < parCount; ++i) {
        const TxParInfo& p = TxLists::Par(d.parList, i);
        if (p.recordState & kTxRecordNamedStyle) {
            parUses[size_t(i)] += 1;
            for (const TxStyleSheet& sheet : sheets) parUses[size_t(i)] += sheet.parStyleId == p.namedStyleId ? 1 : 0;
        }
    }
    for (int32_t i = 0; i < styleCount; ++i)
        if (TxLists::Style(d.styleList, i).useCount != styleUses[size_t(i)])
            Fail("TxStyleList", "record " + std::to_string(i) + " counts " +
                                    std::to_string(TxLists::Style(d.styleList, i).useCount) + " uses, has " +
                                    std::to_string(styleUses[size_t(i)]));
    for (int32_t i = 0; i < parCount; ++i)
        if (TxLists::Par(d.parList, i).useCount != parUses[size_t(i)])
            Fail("TxParList", "record " + std::to_string(i) + " counts " + std::to_string(TxLists::Par(d.parList, i).useCount) +
                                  " uses, has " + std::to_string(parUses[size_t(i)]));
    // Interned: no record twice.
    for (int32_t i = 0; i < styleCount; ++i)
        for (int32_t j = i + 1; j < styleCount; ++j)
            if (TxSameStyle(TxLists::Style(d.styleList, i), TxLists::Style(d.styleList, j)))
                Fail("TxStyleList", "records " + std::to_string(i) + " and " + std::to_string(j) + " are the same");
    for (int32_t i = 0; i < parCount; ++i)
        for (int32_t j = i + 1; j < parCount; ++j)
            if (TxSamePar(TxLists::Par(d.parList, i), TxLists::Par(d.parList, j)))
                Fail("TxParList", "records " + std::to_string(i) + " and " + std::to_string(j) + " are the same");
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
