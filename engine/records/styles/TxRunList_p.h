#pragma once

// Private to the engine: a run list read into a vector with what the
// operations on it need to know.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "TxMemory.h"
#include "TxRuns.h"
#include "TxStyleRun.h"

namespace TxRunList {

struct Context {
    TxDocRef document = 0;
    TxRunKind kind = TxRunKind::Style;
    TxBlockRef block = 0;    // the runs
    TxBlockRef records = 0;  // the style or paragraph list
    int32_t textLength = 0;
    uint32_t attributes = 0;
    uint32_t attributes2 = 0;
    std::vector<TxStyleRun> runs;
};

Context Open(TxDocRef document, TxRunKind kind);
// As Open, but `runs` holds only the runs from the one holding offset `a`
// through the one after the run holding `b` (a <= b, within the text):
// all that a change over [a, b) reads or writes. `first` is where they
// start in the list; WriteWindow puts them back.
Context OpenWindow(TxDocRef document, TxRunKind kind, int32_t a, int32_t b, size_t* first);
std::vector<TxStyleRun> Read(TxBlockRef block);
// A document's run list, shared by all who read it until it changes.
std::shared_ptr<const std::vector<TxStyleRun>> Shared(TxDocRef document, TxRunKind kind);
// The same as the list's block stores it: the runs from `owed.from` on
// read `owed.amount` less than their offsets (TxOwedShift), so that a run
// of inserts need not move every run after each. For the style walkers.
struct SharedOwing {
    std::shared_ptr<const std::vector<TxStyleRun>> runs;
    TxOwedShift owed;
};
SharedOwing SharedWithOwed(TxDocRef document, TxRunKind kind);

// A run list read in place as its block stores it, with the shift its runs
// still owe: for the lookups and the small edits made between the inserts
// of a long series, which would otherwise pay the whole shift. Good until
// the next call into the engine.
struct OwingRuns {
    TxStyleRun* runs = nullptr;
    size_t count = 0;
    TxOwedShift owed;
    // owed.from, or past every run when nothing is owed: one comparison a run.
    size_t owedFrom = ~size_t(0);
    int32_t OffsetAt(size_t i) const { return runs[i].offset + (i >= owedFrom ? owed.amount : 0); }
    TxStyleRun At(size_t i) const {
        TxStyleRun run = runs[i];
        run.offset = OffsetAt(i);
        return run;
    }
};
OwingRuns PeekOwing(TxBlockRef block);
// The run holding `offset` among `count` runs whose starts `offsetAt(i)`
// answers: the last run starting at or before it, never the terminator
// (offsets at or past it belong to the run before).
template <class OffsetAt>
size_t HoldingAmong(size_t count, int32_t offset, OffsetAt offsetAt) {
    size_t low = 0;
    size_t high = count;
    while (low < high) {
        const size_t mid = low + (high - low) / 2;
        if (offset < offsetAt(mid))
            high = mid;
        else
            low = mid + 1;
    }
    const size_t index = low == 0 ? 0 : low - 1;
    return count >= 2 ? (index < count - 2 ? index : count - 2) : 0;
}

// The run holding an offset in such a list (as Holding below).
size_t Holding(const OwingRuns& runs, int32_t offset);
void Write(TxBlockRef block, const std::vector<TxStyleRun>& runs);
// Moves the runs after `offset` (from it on when inclusive) along by the
// `added` characters inserted there, in place, keeping what is known of the
// list (its shared copy, that it is tidy) in step; `lengthBefore` is the
// text length before the insertion.
void ShiftForInsertion(TxBlockRef block, int32_t offset, int32_t added, bool inclusive, int32_t lengthBefore);
// Puts `runs` in place of the `replaced` runs from `first` on, the rest of
// the list moved along.
void WriteWindow(TxBlockRef block, size_t first, size_t replaced, const std::vector<TxStyleRun>& runs);
// Moves one use from record `from` to record `to` (-1: none).
void Move(const Context& c, int32_t from, int32_t to);
// The run holding an offset; never the terminator.
size_t Holding(const std::vector<TxStyleRun>& runs, int32_t offset);
size_t Holding(const TxStyleRun* runs, size_t count, int32_t offset);
// The run of a document's list holding an offset, read in place: lookups on
// every keystroke must not copy a list of thousands of runs.
TxStyleRun RunHolding(TxDocRef document, TxRunKind kind, int32_t offset, int32_t* index = nullptr);

// What is known of run lists holding no redundant run before their
// terminator, each as it stood at a change stamp and a text length: a
// change to a few runs of a list known tidy is checked where it changed,
// instead of the tidy after every format change reading thousands of runs.
bool KnownTidy(TxBlockRef block, int32_t length);
void NoteTidy(TxBlockRef block, int32_t length);
// After `count` runs from `first` on were written into a list that was
// tidy: it still is when none of them, nor the run after them, repeats or
// overlaps the run before it.
void NoteTidyAround(TxBlockRef block, int32_t length, size_t first, size_t count);

}  // namespace TxRunList
