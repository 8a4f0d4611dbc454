#include "TxRuns.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "TxDocument.h"
#include "TxDocumentRecord_p.h"
#include "TxRecordLists_p.h"
#include "TxRecords.h"
#include "TxRunList_p.h"
#include "TxStyleSheet.h"

namespace {

void Fail(const char* list, const std::string& rule) { throw TxCheckError(std::string(list) + ": " + rule); }

}  // namespace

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
    if (length == 0 && count >= 3) return false;
    if (!TxRunList::KnownTidy(block, length)) {
        TxBlockReadLock lock(block);
        const TxStyleRun* runs = lock.As<TxStyleRun>();
        // No early exit: a loop without branches runs several runs at a
        // time, and a redundant run is rare.
        bool redundant = false;
        for (size_t i = 1; i + 1 < count; ++i)
            redundant |= (runs[i].offset <= runs[i - 1].offset) | (runs[i].index == runs[i - 1].index) |
                         (runs[i].offset >= length + 2);
        if (redundant) return false;
        TxRunList::NoteTidy(block, length);
    }
    // The ends as they read, what the runs owe added (a list known tidy
    // keeps a run of inserts' shift owed).
    const TxRunList::OwingRuns runs = TxRunList::PeekOwing(block);
    const TxStyleRun before = runs.At(count - 2);
    const TxStyleRun last = runs.At(count - 1);
    if (count >= 3) {
        if (kind == TxRunKind::Style && before.offset != 0 && before.offset >= length &&
            !(before.offset == length && (attributes & kTxAttrEndsWithParagraph)))
            return false;
        if (kind == TxRunKind::Paragraph && length > 0 && !(attributes & kTxAttrEndsWithParagraph) &&
            before.offset == length)
            return false;
    }
    return runs.OffsetAt(0) == 0 && last.index == before.index && last.offset > length;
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

// An index into the list as removing the records one at a time, from the
// last to the first, leaves it: each removal below the index moves it down
// one, and an index left at or past the shortened list is pulled back to
// its last record. Only a run that names a removed record or one past the
// list (a broken count) needs this; every other index moves down by the
// removed records before it.
int32_t RenumberedOneByOne(int32_t index, const std::vector<Removal>& removals) {
    for (const Removal& r : removals) {
        if (index > r.index) --index;
        if (index >= r.countAfter) index = std::max(r.countAfter - 1, 0);
    }
    return index;
}

// The records that go in one tidy, in the order removing them one at a time
// from the last to the first takes them: unused ones, never the typing
// style's record (`keep`), and never the last one left in the list.
template <class Record>
std::vector<int32_t> UnusedFromTheLast(TxBlockRef records, int32_t keep) {
    std::vector<int32_t> gone;
    TxBlockReadLock lock(records);
    const Record* list = lock.As<Record>();
    int32_t left = lock.Count();
    for (int32_t i = lock.Count() - 1; i >= 0 && left > 1; --i) {
        if (list[i].useCount != 0 || i == keep) continue;
        gone.push_back(i);
        --left;
    }
    return gone;
}

// Removes the records `gone` (from the last to the first) in one pass over
// the list, the runs and the indexes that refer into it: each record's
// removal procedure hears of it in that order first, then the kept records
// close up and every index is renumbered once. The result is the one that
// removing them one at a time gives, where every removal moved the records
// after it and walked the whole list again.
template <class Record>
void RemoveRecords(TxDocRef document, TxBlockRef records, TxBlockRef runBlock, const std::vector<int32_t>& gone,
                   bool styles) {
    const int32_t count = TxGetBlockCount(records);
    // before[x]: how many removed records come before index x.
    std::vector<int32_t> before(size_t(count) + 1, 0);
    for (const int32_t index : gone) before[size_t(index) + 1] = 1;
    for (size_t x = 1; x < before.size(); ++x) before[x] += before[x - 1];
    const auto isGone = [&](int32_t x) { return before[size_t(x) + 1] != before[size_t(x)]; };
    const auto moved = [&](int32_t x) { return x <= 0 ? x : x - before[size_t(std::min(x, count))]; };
    TxGlobals* const globals = TxDocPeek(document).globals;
    for (const int32_t index : gone) {
        Record record;
        TxGetElement(records, index, &record);
        if constexpr (std::is_same_v<Record, TxStyleInfo>) {
            // Its companion as the removals after it left it.
            const int32_t c = record.smallCapsCompanion;
            if (c > index + 1)
                record.smallCapsCompanion = c - (before[size_t(std::min(c, count))] - before[size_t(index) + 1]);
            auto removed =
                TxLookupProc<TxStyleProcTraits<kTxStyleProcRemoved>::Proc>(record.procs[kTxStyleProcRemoved]);
            if (removed) removed(document, globals, 10, records, &record);
        } else {
            auto removed = TxLookupProc<TxParProcTraits<kTxParProcRemoved>::Proc>(record.procs[kTxParProcRemoved]);
            if (removed) removed(document, 10, records, &record);
        }
    }
    {
        TxBlockLock lock(records);
        Record* list = lock.As<Record>();
        int32_t to = 0;
        for (int32_t from = 0; from < count; ++from) {
            if (isGone(from)) continue;
            if (to != from) std::memmove(&list[to], &list[from], sizeof(Record));
            if constexpr (std::is_same_v<Record, TxStyleInfo>)
                list[to].smallCapsCompanion = moved(list[to].smallCapsCompanion);
            ++to;
        }
    }
    TxSetBlockCount(records, count - int32_t(gone.size()));
    if (styles) {
        TxDocLock lock(document);
        lock->currentStyle = int16_t(moved(lock->currentStyle));
        lock->defaultStyleIndex = int16_t(moved(lock->defaultStyleIndex));
    }

    std::vector<Removal> removals;
    removals.reserve(gone.size());
    for (size_t k = 0; k < gone.size(); ++k) removals.push_back({gone[k], count - int32_t(k) - 1});
    std::vector<TxStyleRun> runs = TxRunList::Read(runBlock);
    for (TxStyleRun& run : runs) {
        const int32_t index = run.index;
        run.index = uint16_t(index < count && !isGone(index) ? moved(index) : RenumberedOneByOne(index, removals));
    }
    TxRunList::Write(runBlock, runs);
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
    const int32_t keep = styles ? d.currentStyle : -1;
    const bool unused = TxGetBlockCount(records) > 1 &&
                        (styles ? AnyUnused<TxStyleInfo>(records, keep) : AnyUnused<TxParInfo>(records, keep));
    if (unused) {
        const std::vector<int32_t> gone =
            styles ? UnusedFromTheLast<TxStyleInfo>(records, keep) : UnusedFromTheLast<TxParInfo>(records, keep);
        if (!gone.empty()) {
            if (styles)
                RemoveRecords<TxStyleInfo>(document, records, runs, gone, true);
            else
                RemoveRecords<TxParInfo>(document, records, runs, gone, false);
        }
    }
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
