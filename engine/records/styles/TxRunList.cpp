#include "TxRunList_p.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "TxDocument.h"
#include "TxDocumentRecord_p.h"
#include "TxMemory.h"
#include "TxRecordLists_p.h"

// Run lists as vectors: read, written back, shifted and looked up in place.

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
    // Read as stored, with what the runs owe added to the copy: a window
    // next to the last insert of a series leaves the shift of the rest owed.
    const OwingRuns runs = PeekOwing(c.block);
    const size_t from = Holding(runs, a);
    // The run holding b is never the terminator, so one follows it.
    const size_t through = Holding(runs, b) + 1;
    c.runs.reserve(through + 1 - from);
    for (size_t i = from; i <= through; ++i) c.runs.push_back(runs.At(i));
    *first = from;
    return c;
}

TxRunList::OwingRuns TxRunList::PeekOwing(TxBlockRef block) {
    int32_t count = 0;
    OwingRuns runs;
    runs.runs = static_cast<TxStyleRun*>(TxPeekOwedBlock(block, &count, &runs.owed));
    runs.count = size_t(std::max(count, 0));
    if (runs.owed.Owed()) runs.owedFrom = size_t(runs.owed.from);
    return runs;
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
    // What the copy's runs owe, as the block's did under the stamp.
    TxOwedShift owed;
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

}  // namespace

namespace {

// Whether a copy no longer answers its list: the list changed or is gone.
bool Stale(const SharedCopy& copy) {
    return !copy.runs || !TxIsValidBlock(copy.block) || TxGetChangeStamp(copy.block) != copy.stamp;
}

// The slot a new copy of `block` goes into: the one that held the list
// before, else an empty or stale one, else the one of the fewest runs. A
// page draws the script's text between its header's and its footer's (and
// each dual-dialogue column's): taken in turn, those small lists pushed the
// script's own copy out on every page, and the whole list was read again.
SharedCopy& SlotForCopy(TxBlockRef block) {
    for (SharedCopy& copy : gSharedCopies)
        if (copy.block == block) return copy;
    SharedCopy* chosen = nullptr;
    for (size_t k = 0; k < kSharedCopies; ++k) {
        SharedCopy& copy = gSharedCopies[(gNextSharedCopy + k) % kSharedCopies];
        if (Stale(copy)) {
            chosen = &copy;
            break;
        }
        if (chosen == nullptr || copy.runs->size() < chosen->runs->size()) chosen = &copy;
    }
    gNextSharedCopy = (gNextSharedCopy + 1) % kSharedCopies;
    return *chosen;
}

}  // namespace

bool TxRunList::KnownTidy(TxBlockRef block, int32_t length) {
    const uint64_t stamp = TxGetChangeStamp(block);
    for (const TidyList& list : gTidyLists)
        if (list.block == block && list.stamp == stamp && list.length == length) return true;
    return false;
}

void TxRunList::NoteTidy(TxBlockRef block, int32_t length) {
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
void TxRunList::NoteTidyAround(TxBlockRef block, int32_t length, size_t first, size_t count) {
    bool redundant = length == 0;
    {
        const OwingRuns runs = PeekOwing(block);
        const size_t total = runs.count;
        for (size_t i = std::max<size_t>(first, 1); i <= first + count && i + 1 < total; ++i)
            redundant |= runs.OffsetAt(i) <= runs.OffsetAt(i - 1) || runs.runs[i].index == runs.runs[i - 1].index ||
                         runs.OffsetAt(i) >= length + 2;
    }
    if (!redundant) NoteTidy(block, length);
}

namespace {

// The copy of a document's list, read again when the one kept is stale.
SharedCopy& CurrentCopy(TxDocRef document, TxRunKind kind) {
    const TxDocumentRecord& d = TxDocPeek(document);
    const TxBlockRef block = kind == TxRunKind::Style ? d.styleRuns : d.parRuns;
    const uint64_t stamp = TxGetChangeStamp(block);
    for (SharedCopy& copy : gSharedCopies)
        if (copy.block == block && copy.stamp == stamp && copy.runs) return copy;
    SharedCopy& copy = SlotForCopy(block);
    // Reading pays what the block owes and keeps the stamp: the copy is
    // exact for the one read before.
    copy.runs = std::make_shared<std::vector<TxStyleRun>>(TxRunList::Read(block));
    copy.block = block;
    copy.stamp = stamp;
    copy.owed = TxOwedShift{};
    return copy;
}

void AddFrom(TxStyleRun* runs, size_t from, size_t count, int32_t added);

}  // namespace

std::shared_ptr<const std::vector<TxStyleRun>> TxRunList::Shared(TxDocRef document, TxRunKind kind) {
    SharedCopy& copy = CurrentCopy(document, kind);
    if (copy.owed.Owed()) {
        // Whoever asks for the list as it reads gets it exact: paid in place
        // when nobody else holds the copy, else in a copy of its own (the
        // walkers holding the old one read it with what it owes).
        if (copy.runs.use_count() != 1) copy.runs = std::make_shared<std::vector<TxStyleRun>>(*copy.runs);
        AddFrom(copy.runs->data(), size_t(copy.owed.from), copy.runs->size(), copy.owed.amount);
        copy.owed = TxOwedShift{};
    }
    return copy.runs;
}

TxRunList::SharedOwing TxRunList::SharedWithOwed(TxDocRef document, TxRunKind kind) {
    const SharedCopy& copy = CurrentCopy(document, kind);
    return {copy.runs, copy.owed};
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
size_t FirstMoved(const TxRunList::OwingRuns& runs, int32_t offset, bool inclusive) {
    const size_t last = runs.count - 1;
    size_t low = 1;
    size_t high = last;
    while (low < high) {
        const size_t mid = low + (high - low) / 2;
        const int32_t at = runs.OffsetAt(mid);
        if (inclusive ? at >= offset : at > offset)
            high = mid;
        else
            low = mid + 1;
    }
    return low;
}

// Owes `added` more to the runs from `from` on, in stored runs that owed
// `before`: only the runs between the old start of the owed shift and the
// new one are written. Those after an earlier start are paid; those before
// a later one (a series of inserts from the text end back, as the automatic
// marks go in) are stored less the shift they now owe too.
TxOwedShift OweMore(TxStyleRun* runs, TxOwedShift before, size_t from, int32_t added) {
    if (!before.Owed()) return TxOwedShift{int32_t(from), added};
    const size_t old = size_t(before.from);
    for (size_t i = old; i < from; ++i) runs[i].offset += before.amount;
    for (size_t i = from; i < old; ++i) runs[i].offset -= before.amount;
    return TxOwedShift{int32_t(from), before.amount + added};
}

}  // namespace

void TxRunList::ShiftForInsertion(TxBlockRef block, int32_t offset, int32_t added, bool inclusive,
                                  int32_t lengthBefore) {
    const size_t count = size_t(TxGetBlockCount(block));
    if (count < 2 || added <= 0) return;
    const uint64_t stamp = TxGetChangeStamp(block);
    // A tidy list stands in order: the runs from the first that moves all
    // move, and the shift is owed to them rather than paid (see OweMore).
    // Any other list is walked whole.
    if (KnownTidy(block, lengthBefore)) {
        const OwingRuns runs = PeekOwing(block);
        const TxOwedShift before = runs.owed;
        const size_t from = FirstMoved(runs, offset, inclusive);
        const TxOwedShift after = OweMore(runs.runs, before, from, added);
        TxSetOwedShift(block, after);
        // Every run keeps its order and record, and none ends up past the
        // longer text: a tidy list stays tidy. The shared copy of the list
        // as it stood is brought along alike when nobody else holds it,
        // instead of the whole list being copied again for the next walker.
        NoteTidy(block, lengthBefore + added);
        for (SharedCopy& copy : gSharedCopies) {
            if (copy.block != block || !copy.runs) continue;
            if (copy.stamp == stamp && copy.runs.use_count() == 1 && copy.runs->size() == count &&
                copy.owed == before) {
                OweMore(copy.runs->data(), before, from, added);
                copy.owed = after;
                copy.stamp = TxGetChangeStamp(block);
            }
        }
        return;
    }
    {
        TxBlockLock lock(block);
        ShiftFrom(lock.As<TxStyleRun>(), 1, count, offset, added, inclusive);
    }
    for (SharedCopy& copy : gSharedCopies) {
        if (copy.block != block || !copy.runs) continue;
        if (copy.stamp == stamp && copy.runs.use_count() == 1 && copy.runs->size() == count && !copy.owed.Owed()) {
            ShiftFrom(copy.runs->data(), 1, count, offset, added, inclusive);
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
    // The runs owing a shift after the window stay owing it, moved along
    // with their places; those in it and before it are paid first, so the
    // window's runs go in as they read.
    TxOwedShift owed = TxGetOwedShift(block);
    if (owed.Owed()) {
        const OwingRuns stored = PeekOwing(block);
        const size_t end = first + replaced;
        for (size_t i = size_t(owed.from); i < end; ++i) stored.runs[i].offset += owed.amount;
        owed.from = int32_t(std::max(size_t(owed.from), end) - replaced + runs.size());
        // Put aside while the list is written: nothing is paid meanwhile.
        TxSetOwedShift(block, TxOwedShift{});
    }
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
    if (owed.Owed()) TxSetOwedShift(block, owed);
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

size_t TxRunList::Holding(const OwingRuns& runs, int32_t offset) {
    return HoldingAmong(runs.count, offset, [&](size_t i) { return runs.OffsetAt(i); });
}

namespace {

// The run the last lookup of each kind found: layout looks up the
// characters of a line one after the other, and a long text holds
// thousands of runs. It is only a first guess, checked against the list
// as it stands, so an edit in between cannot make it answer wrongly.
std::array<size_t, 2> gRunHints{};

// Whether the run at `run` is the one TxRunList::Holding answers for the
// offset: the last run starting at or before it, never the terminator.
bool HoldsOffset(const TxRunList::OwingRuns& runs, size_t run, int32_t offset) {
    const size_t count = runs.count;
    if (count < 2) return run == 0;
    if (run > count - 2) return false;
    const bool startsBefore = run == 0 || runs.OffsetAt(run) <= offset;
    const bool endsAfter = run == count - 2 || runs.OffsetAt(run + 1) > offset;
    return startsBefore && endsAfter;
}

}  // namespace

TxStyleRun TxRunList::RunHolding(TxDocRef document, TxRunKind kind, int32_t offset, int32_t* index) {
    const TxDocumentRecord& d = TxDocPeek(document);
    const TxBlockRef block = kind == TxRunKind::Style ? d.styleRuns : d.parRuns;
    // Read on the spot, without a lock: nothing runs between finding the
    // run and copying it out. What the runs owe is added, not paid.
    const OwingRuns runs = PeekOwing(block);
    if (runs.count == 0) {
        // As a copied empty list would be indexed: there is no run to give.
        throw TxCheckError(kind == TxRunKind::Style ? "TxStyleRuns: no runs" : "TxParRuns: no runs");
    }
    size_t& hint = gRunHints[kind == TxRunKind::Style ? 0 : 1];
    size_t at = hint;
    if (!HoldsOffset(runs, at, offset)) {
        at = hint + 1;
        if (!HoldsOffset(runs, at, offset)) at = Holding(runs, offset);
    }
    hint = at;
    if (index) *index = int32_t(at);
    return runs.At(at);
}
