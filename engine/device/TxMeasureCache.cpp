#include "TxMeasureCache.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "TxDocument.h"
#include "TxDocumentRecord_p.h"
#include "TxGlobals.h"
#include "TxLinkRecord.h"
#include "TxMeasure.h"
#include "TxProcTable.h"
#include "TxRecords.h"
#include "TxRunList_p.h"
#include "TxRuns.h"
#include "TxStyleWalker.h"
#include "TxTextBlock.h"

namespace {

constexpr int32_t kLargestChunk = 4096;
constexpr int32_t kChunkUnits = 32500;
constexpr int32_t kWideCharacter = 5;
constexpr int32_t kFree = -1;
constexpr int32_t kWithdrawn = -2;  // forgotten while in use
constexpr uint16_t kInsideMultiByte = 0x3000;
// What the positions of characters left unmeasured hold: far enough from
// any real width that a layout reading one would come out visibly wrong.
constexpr int32_t kUnmeasured = -(1 << 26);

// Whether TxGetBlockMeasuresFrom may leave characters unmeasured.
bool gMeasureFromSumStarts = true;

struct Measures {
    std::vector<int32_t> positions;
    std::vector<uint16_t> classes;
};

uint32_t DocumentId(TxDocRef document) {
    return TxDocPeek(document).blockId;
}

int32_t ChunkLimit(TxDocRef document, const TxStyleInfo& style) {
    const uint8_t w = 'W';
    int32_t positions[2];
    TxMeasureText(document, &style, &w, 1, 0, positions, nullptr);
    int32_t width = std::abs(positions[1]);
    return width > kWideCharacter ? std::min(kChunkUnits / width, kLargestChunk) : kLargestChunk;
}

// Where the style measured may change, relative to the block and clipped
// to [0, length]: style runs and the ends of links (whose current style is
// merged into the text's own).
std::vector<int32_t> RunStarts(TxDocRef document, const TxTextBlock& block, int32_t length) {
    std::vector<int32_t> starts{0, length};
    auto add = [&](int32_t offset) {
        const int32_t at = offset - block.start;
        if (at > 0 && at < length) starts.push_back(at);
    };
    TxBlockRef styleRuns = 0;
    TxBlockRef lists[2];
    {
        TxDocLock d(document);
        styleRuns = d->styleRuns;
        lists[0] = d->linkSources;
        lists[1] = d->linkTargets;
    }
    // Only the runs that start inside the block, read in place: a long text
    // holds thousands, and each edit while a text is built asks again.
    if (styleRuns != 0 && TxGetBlockCount(styleRuns) > 0) {
        TxBlockReadLock lock(styleRuns);
        const TxStyleRun* runs = lock.As<TxStyleRun>();
        const TxStyleRun* end = runs + lock.Count();
        const auto byOffset = [](const TxStyleRun& run, int32_t offset) { return run.offset < offset; };
        for (const TxStyleRun* run = std::lower_bound(runs, end, block.start + 1, byOffset);
             run != end && run->offset < block.start + length; ++run)
            add(run->offset);
    }
    for (TxBlockRef list : lists) {
        const int32_t n = list != 0 ? TxGetBlockCount(list) : 0;
        if (n == 0) continue;
        TxBlockReadLock lock(list);
        for (const TxLinkRecord* link = lock.As<TxLinkRecord>(); link != lock.As<TxLinkRecord>() + n; ++link) {
            add(link->start);
            add(link->end);
        }
    }
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    return starts;
}

// The style the text at the walker is measured in, as drawing shows it: a
// link's current style or the based-on named style merged in.
TxStyleInfo MeasuringStyle(TxDocRef document, const TxStyleWalker& walker) {
    return TxShownStyle(document, walker.style, walker.displayStyleId, &walker.font, nullptr);
}

// What one measuring pass learns once and asks again run after run: the
// chunk limit of each style it met (a script repeats a handful of styles
// thousands of times) and the class of each byte. A pass measures on one
// device with one set of special characters, so neither changes within it.
class PassMemo {
public:
    explicit PassMemo(const TxGlobals* globals) : fGlobals(globals) { fClasses.fill(kUnknown); }

    int32_t ChunkLimitOf(TxDocRef document, const TxStyleInfo& style) {
        for (const auto& [known, limit] : fLimits)
            if (TxSameStyle(known, style)) return limit;
        const int32_t limit = ChunkLimit(document, style);
        fLimits.emplace_back(style, limit);
        return limit;
    }

    // The low 16 bits of the class of text[position]; a style that groups
    // bytes into units classes by position, counted from the start of its
    // style run within the block (`unitsFrom`, as the caret's characters are
    // classed), every other by the byte alone.
    uint16_t ClassOf(const TxStyleInfo& style, const uint8_t* text, int32_t length, int32_t position,
                     int32_t unitsFrom) {
        const int32_t group = style.unitSizeMinusOne;
        if (group > 0 && group < 32766)
            return uint16_t(TxCharacterClass(fGlobals, style, text + unitsFrom, length - unitsFrom,
                                             position - unitsFrom, 0xFFFF));
        uint32_t& known = fClasses[text[position]];
        if (known == kUnknown) known = TxCharacterClass(fGlobals, style, text, length, position, 0xFFFF);
        return uint16_t(known);
    }

    // The classes of [from, from + count) of the text into `classes`, as
    // ClassOf gives them, up to and with the first paragraph end: answers
    // how many were written.
    int32_t ClassesToParagraphEnd(const TxStyleInfo& style, const uint8_t* text, int32_t length, int32_t from,
                                  int32_t count, int32_t unitsFrom, uint16_t* classes) {
        const int32_t group = style.unitSizeMinusOne;
        if (group > 0 && group < 32766) {
            for (int32_t k = 0; k < count; ++k) {
                classes[k] = ClassOf(style, text, length, from + k, unitsFrom);
                if (classes[k] & kTxClassParagraphEnd) return k + 1;
            }
            return count;
        }
        // Classed by the byte alone: the table answers all but the first
        // of each byte.
        for (int32_t k = 0; k < count; ++k) {
            uint32_t& known = fClasses[text[from + k]];
            if (known == kUnknown) known = TxCharacterClass(fGlobals, style, text, length, from + k, 0xFFFF);
            classes[k] = uint16_t(known);
            if (classes[k] & kTxClassParagraphEnd) return k + 1;
        }
        return count;
    }

private:
    static constexpr uint32_t kUnknown = 0xFFFFFFFF;
    const TxGlobals* fGlobals;
    std::vector<std::pair<TxStyleInfo, int32_t>> fLimits;
    std::array<uint32_t, 256> fClasses;
};

// Measures [from, to) of the block's text, where `from` starts a sum (the
// block's start or just after a paragraph break), into the block's
// positions (continuing from positions[from]; those past it are 0) and
// classes. The running sum goes on from run to run and starts again only
// after each paragraph break: a change of style within a paragraph moves
// nothing after it (each run's fraction of a unit goes on into the next),
// and an edit moves the fractions of its own paragraph's text only. An
// embedded object's own measure places it in whole units; the sum starts
// again after it.
void MeasureSpan(TxDocRef document, const TxTextBlock& block, const uint8_t* text, int32_t length, int32_t from,
                 int32_t to, int32_t* positions, uint16_t* classes) {
    TxGlobals* globals = TxGetGlobals(document);
    bool collapse;
    {
        TxDocLock d(document);
        collapse = (d->attributes & kTxAttrHiddenCollapsed) != 0;
    }
    std::vector<int32_t> starts = RunStarts(document, block, length);
    PassMemo memo(globals);
    TxStyleWalker walker;
    TxInitStyleWalker(document, block.start + from, &walker, false);
    int32_t sumStart = from;  // where the running sum last started
    TxFixed carry = 0;        // the sum's fraction of a unit so far
    for (int32_t o = from; o < to;) {
        const auto next = std::upper_bound(starts.begin(), starts.end(), o);
        const int32_t runEnd = *next;
        TxWalkerSetOffset(&walker, block.start + o);
        const bool hidden = walker.style.attributes[kTxAttrHidden] != 0;
        const TxStyleInfo style = MeasuringStyle(document, walker);
        const int32_t limit = memo.ChunkLimitOf(document, style);
        // Chunks line up from where the sum started, as a fresh measure
        // makes them.
        const int32_t chunkEnd = std::min(runEnd, sumStart + ((o - sumStart) / limit + 1) * limit);
        int32_t n = std::min(chunkEnd, to) - o;
        int32_t* at = positions + o;
        const int32_t base = at[0];
        if (collapse && hidden) {
            std::fill(at + 1, at + n + 1, base);
            std::fill_n(classes + o, n, uint16_t(0));
            o += n;
            continue;
        }
        const int32_t unitsFrom = std::max(walker.styleRuns[walker.styleRun].offset - block.start, 0);
        const int32_t classed = memo.ClassesToParagraphEnd(style, text, length, o, n, unitsFrom, classes + o);
        const bool endsParagraph = classed > 0 && (classes[o + classed - 1] & kTxClassParagraphEnd) != 0;
        n = classed;
        // An empty slot measures as the default does, as it draws. The
        // procedure writes the chunk's own positions from 0 in place; they
        // then continue from the base. The procedure gets the zeroed buffer
        // it always had.
        auto measure = TxLookupProc<TxStyleProcTraits<kTxStyleProcMeasure>::Proc>(style.procs[kTxStyleProcMeasure]);
        at[0] = 0;
        if (measure == nullptr || measure == &TxDefaultMeasureProc) {
            TxMeasureText(document, &style, text + o, n, 0, at, nullptr, &carry);
        } else {
            measure(document, &style, text + o, n, at);
            carry = 0;
        }
        at[0] = base;
        for (int32_t k = 1; k <= n; ++k) at[k] += base;
        o += n;
        if (endsParagraph) {
            sumStart = o;
            carry = 0;
        }
    }
}

int32_t BlockLength(const TxTextBlock& block) {
    int32_t length = block.end - block.start;
    return block.text != 0 ? std::min(length, TxGetBlockCount(block.text)) : 0;
}

// The block's characters measured from `from` on, a sum start (0: all of
// them); the positions before it hold kUnmeasured, their classes 0.
Measures MeasureBlock(TxDocRef document, const TxTextBlock& block, int32_t from = 0) {
    int32_t length = BlockLength(block);
    from = std::clamp(from, 0, length);
    Measures out{std::vector<int32_t>(size_t(length + 1), 0), std::vector<uint16_t>(size_t(length), 0)};
    std::fill_n(out.positions.begin(), from, kUnmeasured);
    if (length > from) {
        TxBlockLock text(block.text);
        MeasureSpan(document, block, text.As<uint8_t>(), length, from, length, out.positions.data(),
                    out.classes.data());
    }
    return out;
}

// The start of the measuring sum that holds character `from` of the block:
// just after the last paragraph break before it, where a whole measure of
// the block starts its sum again too (the break is measured in a style
// that classes it by its byte alone and is not collapsed hidden text).
// Answers 0 (the block's start) where that cannot be told so.
int32_t SumStartOf(TxDocRef document, const TxTextBlock& block, int32_t from) {
    const int32_t length = BlockLength(block);
    from = std::min(from, length);
    if (from <= 0) return 0;
    TxGlobals* globals = TxGetGlobals(document);
    const uint8_t mark = uint8_t(globals->specialChars[kTxCharParagraph]);
    TxBlockReadLock text(block.text);
    const uint8_t* chars = text.As<uint8_t>();
    int32_t at = from - 1;
    while (at >= 0 && chars[at] != mark) --at;
    if (at < 0) return 0;
    TxStyleWalker walker;
    TxInitStyleWalker(document, block.start + at, &walker, false);
    bool collapse;
    {
        TxDocLock d(document);
        collapse = (d->attributes & kTxAttrHiddenCollapsed) != 0;
    }
    if (collapse && walker.style.attributes[kTxAttrHidden] != 0) return 0;
    const TxStyleInfo style = MeasuringStyle(document, walker);
    if (style.unitSizeMinusOne != 0) return 0;
    const uint32_t cls = TxCharacterClass(globals, style, chars, length, at, 0xFFFF);
    return (cls & kTxClassParagraphEnd) ? at + 1 : 0;
}

void Write(TxBlockRef positions, TxBlockRef classes, const Measures& m) {
    TxSetBlockCount(positions, int32_t(m.positions.size()));
    TxSetBlockCount(classes, int32_t(m.classes.size()));
    std::memcpy(TxGetElementPtr(positions, 0, 0, false), m.positions.data(), m.positions.size() * 4);
    if (!m.classes.empty()) std::memcpy(TxGetElementPtr(classes, 0, 0, false), m.classes.data(), m.classes.size() * 2);
}

TxMeasureCacheEntry* EntryFor(TxGlobals* globals, uint32_t id, int32_t start) {
    for (TxMeasureCacheEntry& entry : globals->measureCaches)
        if (entry.blockStart == start && entry.documentBlockId == id) return &entry;
    return nullptr;
}

// A free entry, else the idle one asked for longest ago (so that the few
// blocks a keystroke keeps coming back to keep theirs); null when every
// entry is in use.
TxMeasureCacheEntry* Claim(TxGlobals* globals) {
    TxMeasureCacheEntry* oldest = nullptr;
    for (TxMeasureCacheEntry& candidate : globals->measureCaches) {
        if (candidate.blockStart == kFree) return &candidate;
        if (candidate.useCount == 0 && (oldest == nullptr || candidate.lastUse < oldest->lastUse))
            oldest = &candidate;
    }
    return oldest;
}

uint32_t NextUse(TxGlobals* globals) {
    uint32_t latest = 0;
    for (const TxMeasureCacheEntry& entry : globals->measureCaches) latest = std::max(latest, entry.lastUse);
    return latest + 1;
}

void Free(TxMeasureCacheEntry& entry) {
    if (entry.useCount > 0) {
        entry.blockStart = kWithdrawn;
        return;
    }
    entry.blockStart = kFree;
    entry.useCount = 0;
    entry.documentBlockId = 0;
    entry.measuredFrom = 0;
}

// Makes room for `delta` more elements (fewer when negative) so that the
// element that stood at `movedTo - delta` comes to stand at `movedTo`.
void Resize(TxBlockRef block, int32_t movedTo, int32_t delta) {
    if (delta > 0) {
        TxInsertElements(block, movedTo - delta, delta);
        TxUnlockBlock(block);
    } else if (delta < 0) {
        TxDeleteElements(block, movedTo, -delta);
    }
}

// Whether the text at `offset` is measured in a style that groups its bytes
// into units: their classes count from the start of the style run.
bool GroupsUnits(TxDocRef document, int32_t offset) {
    TxStyleWalker walker;
    TxInitStyleWalker(document, offset, &walker, false);
    return MeasuringStyle(document, walker).unitSizeMinusOne != 0;
}

// The end of the stretch measured as one sum with the character at
// `offset` of the block, at the latest: just after the next paragraph
// break, or the block's end (the sum may start again sooner, after an
// embedded object).
int32_t SumEndAtLatest(TxDocRef document, const TxTextBlock& block, int32_t offset) {
    const int32_t length = BlockLength(block);
    if (offset >= length) return std::max(block.end - block.start, length);
    const uint8_t mark = uint8_t(TxGetGlobals(document)->specialChars[kTxCharParagraph]);
    TxBlockReadLock text(block.text);
    const uint8_t* chars = text.As<uint8_t>();
    const void* found = std::memchr(chars + std::max(offset, 0), mark, size_t(length - std::max(offset, 0)));
    return found ? int32_t(static_cast<const uint8_t*>(found) - chars) + 1 : block.end - block.start;
}

// The end of the last of [from, to) (new indexes) that an edit of `delta`
// characters left with another width or class than it had at its old index:
// `from` when none did.
int32_t LastChanged(const int32_t* positions, const uint16_t* classes, const std::vector<int32_t>& oldPositions,
                    const std::vector<uint16_t>& oldClasses, int32_t from, int32_t to) {
    for (int32_t j = to - 1; j >= from; --j) {
        const size_t k = size_t(j - from);
        if (positions[j + 1] - positions[j] != oldPositions[k + 1] - oldPositions[k] || classes[j] != oldClasses[k])
            return j + 1;
    }
    return from;
}

// Brings the entry of a block in step with an edit that replaced `removed`
// characters at `offset` by `inserted` ones, in place: the style runs around
// the edit are measured again and the entries after them move by the
// difference in count and shift by the difference in width. Answers how far
// the characters after the edit measure otherwise than before (see
// TxMeasureInsertion).
int32_t FollowEdit(TxDocRef document, int32_t blockIndex, int32_t offset, int32_t removed, int32_t inserted) {
    TxGlobals* globals = TxGetGlobals(document);
    TxTextBlock block = TxGetTextBlock(document, blockIndex);
    const int32_t editEnd = offset + inserted;
    TxMeasureCacheEntry* entry = EntryFor(globals, DocumentId(document), block.start);
    // Without the old measures to compare with, everything that may now
    // round otherwise counts as changed.
    if (entry == nullptr) return SumEndAtLatest(document, block, editEnd);
    // An entry measured in part has no widths before its start to follow.
    if (entry->measuredFrom != 0) {
        Free(*entry);
        return SumEndAtLatest(document, block, editEnd);
    }
    const int32_t length = BlockLength(block);
    const int32_t delta = inserted - removed;
    const int32_t oldLength = entry->blockEnd - entry->blockStart;
    const bool inStep = oldLength == length - delta && TxGetBlockCount(entry->positions) == oldLength + 1 &&
                        TxGetBlockCount(entry->classes) == oldLength && offset >= 0 && offset + removed <= oldLength;
    const bool idle = entry->useCount == 0 && TxGetLockCount(entry->positions) == 0 &&
                      TxGetLockCount(entry->classes) == 0;
    const auto classAt = [&](int32_t k) {
        return static_cast<const uint16_t*>(TxGetElementPtr(entry->classes, k, 0, false))[0];
    };
    const bool splitsCharacter = inStep && inserted > 0 && offset < oldLength && (classAt(offset) & kInsideMultiByte);
    if (!inStep || splitsCharacter || !idle) {
        Free(*entry);
        return SumEndAtLatest(document, block, editEnd);
    }
    // Whole style runs around the edit: a run of units counts them from its
    // start, so the classes of all of the run move with an edit inside it.
    const int32_t before = std::max(offset - 1, 0);
    const int32_t after = std::max(std::min(editEnd, length - 1), 0);
    int32_t from = 0;
    int32_t to = 0;
    const std::shared_ptr<const std::vector<TxStyleRun>> runs = TxShareRuns(document, TxRunKind::Style);
    if (length > 0 && runs->size() < 2) {
        to = length;
    } else if (length > 0) {
        from = std::max((*runs)[TxRunList::Holding(*runs, block.start + before)].offset - block.start, 0);
        to = std::min((*runs)[TxRunList::Holding(*runs, block.start + after) + 1].offset - block.start, length);
    }
    // The sums around the edit change: from the start of the one the edit
    // falls in (after the last paragraph break before it) to the end of the
    // one its end falls in. A text that groups bytes into units counts their
    // classes from the start of their style run: the whole runs around the
    // edit are measured again too.
    const bool grouped = length > 0 && (GroupsUnits(document, block.start + before) ||
                                        GroupsUnits(document, block.start + after));
    if (length > 0) {
        // Read in place: the scan may cross a whole long paragraph.
        TxBlockReadLock classesLock(entry->classes);
        const uint16_t* stored = classesLock.As<uint16_t>();
        const auto endsParagraph = [&](int32_t oldIndex) { return (stored[oldIndex] & kTxClassParagraphEnd) != 0; };
        int32_t sumStart = grouped ? std::min(from, offset) : offset;
        while (sumStart > 0 && !endsParagraph(sumStart - 1)) --sumStart;
        int32_t sumEnd = grouped ? std::max(to, editEnd) : editEnd;
        while (sumEnd < length && !endsParagraph(sumEnd - delta)) ++sumEnd;
        if (sumEnd < length) ++sumEnd;
        from = sumStart;
        to = sumEnd;
    }
    // [from, to) holds every changed character, so the entries that move lie
    // past it: positions from to + 1 and classes from `to` (new indexes).
    // The characters after the edit up to there are measured again; what
    // they measured before (old indexes) tells which now round otherwise.
    const int32_t compared = std::max(to - editEnd, 0);
    std::vector<int32_t> oldPositions(size_t(compared) + 1, 0);
    std::vector<uint16_t> oldClasses(size_t(compared), 0);
    if (compared > 0) {
        TxBlockReadLock positionsLock(entry->positions);
        TxBlockReadLock classesLock(entry->classes);
        std::copy_n(positionsLock.As<int32_t>() + editEnd - delta, compared + 1, oldPositions.begin());
        std::copy_n(classesLock.As<uint16_t>() + editEnd - delta, compared, oldClasses.begin());
    }
    const int32_t oldAtTo = static_cast<const int32_t*>(TxGetElementPtr(entry->positions, to - delta, 0, false))[0];
    int32_t changedEnd = editEnd;
    try {
        Resize(entry->positions, to + 1, delta);
        Resize(entry->classes, to, delta);
        TxBlockLock positionsLock(entry->positions);
        TxBlockLock classesLock(entry->classes);
        int32_t* positions = positionsLock.As<int32_t>();
        uint16_t* classes = classesLock.As<uint16_t>();
        if (to > from) {
            std::fill(positions + from + 1, positions + to + 1, 0);
            TxBlockLock text(block.text);
            MeasureSpan(document, block, text.As<uint8_t>(), length, from, to, positions, classes);
        }
        if (compared > 0) changedEnd = LastChanged(positions, classes, oldPositions, oldClasses, editEnd, to);
        const int32_t shift = positions[to] - oldAtTo;
        for (int32_t j = to + 1; j <= length; ++j) positions[j] += shift;
    } catch (...) {
        // Half followed is out of step: the next use measures afresh.
        Free(*entry);
        throw;
    }
    entry->blockEnd = block.end;
    return changedEnd;
}

}  // namespace

namespace {

// Measures the characters [from, entry.measuredFrom) of an idle entry
// measured in part, `from` a sum start: the positions from the entry's
// start on move by where the sum before it now ends, as in a measure from
// `from` (or a whole one, from 0). Answers false, measuring nothing, for
// an entry in use or out of step with the block.
bool MeasureBefore(TxDocRef document, TxMeasureCacheEntry& entry, const TxTextBlock& block, int32_t from) {
    const int32_t length = BlockLength(block);
    const int32_t part = entry.measuredFrom;
    if (entry.useCount != 0 || TxGetLockCount(entry.positions) != 0 || TxGetLockCount(entry.classes) != 0 ||
        TxGetBlockCount(entry.positions) != length + 1 || TxGetBlockCount(entry.classes) != length || from < 0 ||
        from >= part || part > length)
        return false;
    try {
        TxBlockLock positionsLock(entry.positions);
        TxBlockLock classesLock(entry.classes);
        TxBlockLock text(block.text);
        int32_t* positions = positionsLock.As<int32_t>();
        std::fill(positions + from, positions + part + 1, 0);
        MeasureSpan(document, block, text.As<uint8_t>(), length, from, part, positions, classesLock.As<uint16_t>());
        const int32_t shift = positions[part];
        for (int32_t j = part + 1; j <= length; ++j) positions[j] += shift;
    } catch (...) {
        Free(entry);
        throw;
    }
    entry.measuredFrom = from;
    return true;
}

// The measures of block `blockIndex` from character `from` on (0: whole).
int32_t* GetMeasures(TxDocRef document, int32_t blockIndex, int32_t from, TxBlockRef* positions,
                     TxBlockRef* classes) {
    TxGlobals* globals = TxGetGlobals(document);
    uint32_t id = DocumentId(document);
    TxCallHook<kTxHookLoadBlock>(document, blockIndex);
    TxTextBlock block = TxGetTextBlock(document, blockIndex);
    TxMeasureCacheEntry* entry = EntryFor(globals, id, block.start);
    // An entry made for a block of another extent is out of date. One
    // measured in part is measured on backwards for an ask that reads
    // before where it starts (measured afresh while another uses it).
    if (entry != nullptr && entry->blockEnd != block.end) {
        Free(*entry);
        entry = nullptr;
    }
    int32_t sumStart = 0;
    if (entry != nullptr && entry->measuredFrom != 0) {
        sumStart = from > 0 ? SumStartOf(document, block, from) : 0;
        if (sumStart < entry->measuredFrom && !MeasureBefore(document, *entry, block, sumStart)) {
            Free(*entry);
            entry = nullptr;
        }
    } else if (entry == nullptr && from > 0) {
        sumStart = SumStartOf(document, block, from);
    }
    if (entry == nullptr) {
        Measures fresh = MeasureBlock(document, block, sumStart);
        entry = Claim(globals);
        if (entry == nullptr) {
            // Every entry is in use: measure into a pair of our own.
            TxBlockOwner ownPositions(TxNewBlockWithId(globals->memory, 4, 0, 16, 0));
            TxBlockOwner ownClasses(TxNewBlockWithId(globals->memory, 2, 0, 16, 0));
            Write(ownPositions.Get(), ownClasses.Get(), fresh);
            if (globals->looseMeasures == 0) globals->looseMeasures = TxNewBlockWithId(globals->memory, 8, 0, 4, 0);
            TxBlockRef pair[2] = {ownPositions.Get(), ownClasses.Get()};
            std::memcpy(TxAppendElements(globals->looseMeasures, 1, false), pair, sizeof pair);
            TxUnlockBlock(globals->looseMeasures);
            *positions = ownPositions.Release();
            *classes = ownClasses.Release();
            return static_cast<int32_t*>(TxLockBlock(*positions));
        }
        Write(entry->positions, entry->classes, fresh);
        entry->blockStart = block.start;
        entry->blockEnd = block.end;
        entry->documentBlockId = id;
        entry->useCount = 0;
        entry->measuredFrom = sumStart;
    }
    ++entry->useCount;
    entry->lastUse = NextUse(globals);
    *positions = entry->positions;
    *classes = entry->classes;
    return static_cast<int32_t*>(TxLockBlock(entry->positions));
}

}  // namespace

int32_t* TxGetBlockMeasures(TxDocRef document, int32_t blockIndex, TxBlockRef* positions, TxBlockRef* classes) {
    return GetMeasures(document, blockIndex, 0, positions, classes);
}

int32_t* TxGetBlockMeasuresFrom(TxDocRef document, int32_t blockIndex, int32_t from, TxBlockRef* positions,
                                TxBlockRef* classes) {
    return GetMeasures(document, blockIndex, gMeasureFromSumStarts ? std::max(from, 0) : 0, positions, classes);
}

void TxMeasureFromSumStarts(bool on) { gMeasureFromSumStarts = on; }

void TxUnuseMeasures(TxDocRef document, TxBlockRef positions) {
    TxGlobals* globals = TxGetGlobals(document);
    for (TxMeasureCacheEntry& entry : globals->measureCaches)
        if (entry.positions == positions && entry.useCount > 0) {
            TxUnlockBlock(positions);
            if (--entry.useCount == 0 && entry.blockStart == kWithdrawn) Free(entry);
            return;
        }
    if (globals->looseMeasures == 0) return;
    int32_t count = TxGetBlockCount(globals->looseMeasures);
    for (int32_t i = 0; i < count; ++i) {
        TxBlockRef pair[2];
        TxGetElement(globals->looseMeasures, i, pair);
        if (pair[0] != positions) continue;
        TxDeleteElements(globals->looseMeasures, i, 1);
        TxUnlockCompletelyAndDispose(pair[0]);
        TxUnlockCompletelyAndDispose(pair[1]);
        return;
    }
}

void TxReleaseMeasureSlot(TxDocRef document, int32_t entry) {
    TxGlobals* globals = TxGetGlobals(document);
    if (entry >= 0 && entry < kTxMeasureCacheCount) Free(globals->measureCaches[entry]);
}

void TxForgetBlockMeasures(TxDocRef document, int32_t blockIndex) {
    TxGlobals* globals = TxGetGlobals(document);
    uint32_t id = DocumentId(document);
    int32_t start = TxGetTextBlock(document, blockIndex).start;
    for (TxMeasureCacheEntry& entry : globals->measureCaches)
        if (entry.documentBlockId == id && entry.blockStart == start) Free(entry);
}

void TxForgetDocumentMeasures(TxDocRef document) {
    TxGlobals* globals = TxGetGlobals(document);
    uint32_t id = DocumentId(document);
    for (TxMeasureCacheEntry& entry : globals->measureCaches)
        if (entry.documentBlockId == id && entry.blockStart != kFree) Free(entry);
}

int32_t TxMeasuredStretchEnd(TxDocRef document, int32_t offset) {
    const TxTextBlock block = TxGetTextBlock(document, TxFindTextBlock(document, offset, TxBlockFetch::Find));
    return block.start + SumEndAtLatest(document, block, offset - block.start);
}

int32_t TxMeasureInsertion(TxDocRef document, int32_t blockIndex, int32_t offset, int32_t count) {
    return count > 0 ? FollowEdit(document, blockIndex, offset, 0, count) : offset;
}

int32_t TxMeasureDeletion(TxDocRef document, int32_t blockIndex, int32_t offset, int32_t count) {
    return count > 0 ? FollowEdit(document, blockIndex, offset, count, 0) : offset;
}

TxBlockRef TxMeasurePiece(TxDocRef document, int32_t blockIndex, const TxLineRecord* line, int32_t count,
                          int32_t extra) {
    TxGlobals* globals = TxGetGlobals(document);
    TxCallHook<kTxHookLoadBlock>(document, blockIndex);
    TxTextBlock block = TxGetTextBlock(document, blockIndex);
    int32_t length = BlockLength(block);
    int32_t first = std::min<int32_t>(line->offset, length);
    count = std::clamp(count, 0, length - first);
    TxBlockOwner positions(TxNewBlockWithId(globals->memory, 4, count + 1, 16, 0, true));
    if (count == 0) return positions.Release();
    int32_t styleAt = block.start + first;
    // A piece never crosses a style run or a link's end: one style measures
    // it, the one drawing shows.
    TxStyleWalker walker;
    TxInitStyleWalker(document, styleAt, &walker, false);
    const bool hidden = walker.style.attributes[kTxAttrHidden] != 0;
    TxStyleInfo style = MeasuringStyle(document, walker);
    bool collapse;
    {
        TxDocLock d(document);
        collapse = (d->attributes & kTxAttrHiddenCollapsed) != 0;
    }
    TxBlockLock text(block.text);
    const uint8_t* chars = text.As<uint8_t>();
    int32_t measured = count;
    bool lastOfLine = (line->flags & kTxPieceLineEnd) && !(line->flags & kTxPieceParagraphEnd) &&
                      line[1].flags != kTxPieceTerminator;
    if (lastOfLine && ((line->flags & kTxPieceRightToLeft) ||
                       TxGetParRecord(document, TxParIndexAt(document, styleAt)).justification != 0)) {
        int32_t unit = style.unitSizeMinusOne + 1;
        while (measured >= unit &&
               TxCharacterClass(globals, style, chars, length, first + measured - unit, kTxClassBlank))
            measured -= unit;
    }
    TxBlockLock lock(positions.Get());
    int32_t* at = lock.As<int32_t>();
    if (measured > 0 && extra == 0) {
        // The places the layout gave the piece's characters: a piece that
        // starts inside its paragraph's sum rounds as the sum does there.
        struct Used {
            TxDocRef document;
            TxBlockRef positions = 0, classes = 0;
            ~Used() {
                if (positions != 0) TxUnuseMeasures(document, positions);
            }
        } used{document};
        const int32_t* x = TxGetBlockMeasures(document, blockIndex, &used.positions, &used.classes);
        const int32_t known = std::max(std::min(measured, TxGetBlockCount(used.positions) - 1 - first), 0);
        for (int32_t k = 0; k <= known; ++k) at[k] = x[first + k] - x[first];
        for (int32_t k = known + 1; k <= measured; ++k) at[k] = at[known];
    } else if (measured > 0 && !(collapse && hidden)) {
        TxMeasureText(document, &style, chars + first, measured, extra, at, nullptr);
    }
    for (int32_t k = measured + 1; k <= count; ++k) at[k] = at[measured];
    return positions.Release();
}

int32_t TxGetLineMaxHeight(TxDocRef document, int32_t blockStart, const TxLineRecord* line) {
    const TxLineRecord* last = line;
    while (!(last->flags & kTxPieceLineEnd) && last[1].flags != kTxPieceTerminator) ++last;
    int32_t from = blockStart + line->offset;
    int32_t to = std::max(blockStart + last[1].offset, from + 1);
    int32_t height = 0;
    const std::shared_ptr<const std::vector<TxStyleRun>> shared = TxShareRuns(document, TxRunKind::Style);
    const std::vector<TxStyleRun>& runs = *shared;
    // From the run holding the line's start to the last that starts in it.
    for (size_t i = TxRunList::Holding(runs, from); i + 1 < runs.size() && runs[i].offset < to; ++i) {
        if (runs[i + 1].offset <= from) continue;
        TxStyleInfo style = TxGetStyleRecord(document, runs[i].index);
        height = std::max(height, int32_t(style.ascent) + style.descent);
    }
    return height;
}
