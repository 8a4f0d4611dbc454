#include "TxTextBlock.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "TxBlockLayout.h"
#include "TxDocument.h"
#include "TxDocumentRecord_p.h"
#include "TxFontInfo.h"
#include "TxGeometry.h"
#include "TxGlobals.h"
#include "TxMeasure.h"
#include "TxMeasureCache.h"
#include "TxRecords.h"
#include "TxRunList_p.h"
#include "TxRuns.h"
#include "TxSelectionList.h"
#include "TxShape.h"

namespace {

constexpr int32_t kTextGrowQuantum = 32;
constexpr int32_t kTextPurgeLevel = 32;
constexpr int32_t kLinesPurgeLevel = 64;
constexpr uint16_t kInsideMultiByte = 0x3000;

TxBlockRef BlockList(TxDocRef document) {
    return TxDocPeek(document).textBlocks;
}

// The low 16 class bits of character `i` of a block's text in `style`, the
// style of the run that holds it, `intoRun` characters past that run's
// start. A style's fixed-size unit (an embedded object's two brackets)
// counts from the start of its run, not of the block: counted from the
// block, a unit that starts an odd number of characters into it read as
// its last byte first, and a split fell inside the object.
uint16_t ClassInRun(TxGlobals* globals, const TxStyleInfo& style, const uint8_t* text, int32_t length, int32_t i,
                    int32_t intoRun) {
    if (TxStyleHasUnits(style) && i >= 0 && i < length) return uint16_t(TxUnitClass(style, intoRun, 0xFFFF));
    return uint16_t(TxCharacterClass(globals, style, text, length, i, 0xFFFF));
}

// The low 16 class bits of every character of a block's text, each in the
// style in force at it.
std::vector<uint16_t> BlockClasses(TxDocRef document, const TxTextBlock& block, const uint8_t* text, int32_t length) {
    TxGlobals* globals = TxGetGlobals(document);
    std::vector<uint16_t> classes(size_t(std::max(length, 0)));
    if (length <= 0) return classes;
    // The style runs are stepped through along the block, not looked up
    // for every character.
    int32_t first = 0;
    TxRunList::RunHolding(document, TxRunKind::Style, block.start, &first);
    const std::shared_ptr<const std::vector<TxStyleRun>> shared = TxShareRuns(document, TxRunKind::Style);
    const std::vector<TxStyleRun>& runs = *shared;
    size_t run = size_t(first);
    int32_t styleIndex = -1;
    TxStyleInfo style{};
    for (int32_t i = 0; i < length; ++i) {
        // The run holding the offset; never the terminator.
        while (run + 2 < runs.size() && runs[run + 1].offset <= block.start + i) ++run;
        const int32_t index = runs[run].index;
        if (index != styleIndex) {
            style = TxGetStyleRecord(document, index);
            styleIndex = index;
        }
        classes[size_t(i)] = ClassInRun(globals, style, text, length, i, block.start + i - runs[run].offset);
    }
    return classes;
}

// The classes of a block's characters as SplitPointOf reads them: each
// worked out once, over one stretch that starts at the first character
// asked for and grows to take in any asked for later, before or after it,
// the style runs stepped through along it as in BlockClasses. Splitting a
// block looks only at its middle half (and the continuation bytes after
// it), and mostly finds a paragraph end a few characters into its second
// quarter: a long insertion is split again and again, and classifying all
// of every block it is split from made its balancing cost grow with the
// text times the splits.
class TxSplitClasses {
public:
    TxSplitClasses(TxDocRef document, const TxTextBlock& block, const uint8_t* text, int32_t length)
        : fDocument(document), fGlobals(TxGetGlobals(document)), fBlockStart(block.start), fText(text),
          fLength(length), fRuns(TxShareRuns(document, TxRunKind::Style)) {
        int32_t first = 0;
        TxRunList::RunHolding(document, TxRunKind::Style, block.start, &first);
        fFirstRun = size_t(first);
    }

    int32_t Length() const { return fLength; }

    // The class of character `i`.
    uint16_t At(int32_t i) {
        if (fFrom < 0) {
            fFrom = fNext = i;
            fRun = RunAt(fFirstRun, i);
            // Room for the rest of the block, and for the stretch growing
            // back as far as SplitPointOf asks (an eighth of the block).
            fClasses.reserve(size_t(fLength - i + fLength / 8 + 1));
        } else if (i < fFrom) {
            // The stretch grows back to `i`: the characters before it are
            // classified in one walk, in front.
            fClasses.insert(fClasses.begin(), size_t(fFrom - i), uint16_t(0));
            size_t run = RunAt(fFirstRun, i);
            for (int32_t k = i; k < fFrom; ++k) {
                run = RunAt(run, k);
                fClasses[size_t(k - i)] = Classify(run, k);
            }
            fFrom = i;
        }
        while (fNext <= i) {
            fRun = RunAt(fRun, fNext);
            fClasses.push_back(Classify(fRun, fNext++));
        }
        return fClasses[size_t(i - fFrom)];
    }

private:
    // The run holding character `i`, stepping on from `run` (which starts
    // at or before it); never the terminator.
    size_t RunAt(size_t run, int32_t i) const {
        const std::vector<TxStyleRun>& runs = *fRuns;
        while (run + 2 < runs.size() && runs[run + 1].offset <= fBlockStart + i) ++run;
        return run;
    }

    uint16_t Classify(size_t run, int32_t i) {
        const int32_t index = (*fRuns)[run].index;
        if (index != fStyleIndex) {
            fStyle = TxGetStyleRecord(fDocument, index);
            fStyleIndex = index;
        }
        return ClassInRun(fGlobals, fStyle, fText, fLength, i, fBlockStart + i - (*fRuns)[run].offset);
    }

    TxDocRef fDocument;
    TxGlobals* fGlobals;
    int32_t fBlockStart;
    const uint8_t* fText;
    int32_t fLength;
    std::shared_ptr<const std::vector<TxStyleRun>> fRuns;
    size_t fFirstRun = 0;  // the run holding the block's start
    int32_t fFrom = -1;    // the first character classified; -1: none yet
    int32_t fNext = 0;     // the character after the last classified
    size_t fRun = 0;       // the run holding the last classified
    int32_t fStyleIndex = -1;
    TxStyleInfo fStyle{};
    std::vector<uint16_t> fClasses;  // [fFrom, fNext)
};

// The first character in [from, to) whose class has `mask`, answered as the
// offset past it and past any continuation bytes that follow; 0 when none,
// or when that offset is not inside the stretch.
int32_t ScanFor(TxSplitClasses& classes, int32_t from, int32_t to, uint16_t mask) {
    int32_t length = classes.Length();
    for (int32_t i = std::max(from, 0); i < std::min(to, length); ++i) {
        if (!(classes.At(i) & mask)) continue;
        int32_t past = i + 1;
        while (past < length && (classes.At(past) & kInsideMultiByte)) ++past;
        if (past < to) return past;
    }
    return 0;
}

// A paragraph end in the middle half, nearest its second half first; else
// a word break; else the middle.
int32_t SplitPointOf(TxDocRef document, const TxTextBlock& block, const uint8_t* text, int32_t length) {
    length = std::max(length, 0);
    int32_t q = length / 4;
    int32_t h = q / 2;
    TxSplitClasses classes(document, block, text, length);
    if (int32_t at = ScanFor(classes, q + h, q + h + (2 * q - h), kTxClassParagraphEnd)) return at;
    if (int32_t at = ScanFor(classes, q, q + 2 * q, kTxClassParagraphEnd)) return at;
    if (int32_t at = ScanFor(classes, q + h, q + h + (2 * q - h), kTxClassWordBreak)) return at;
    int32_t middle = length / 2;
    while (middle < length && (classes.At(middle) & kInsideMultiByte)) ++middle;
    return middle >= length ? 0 : middle;
}

// Selection points must locate themselves again once blocks change: the
// pieces they name are another block's, or numbered anew.
void MarkSelectionsForLocating(TxDocRef document) { TxMarkSelectionToLocate(document, 0); }

void DisposeBlockStorage(const TxTextBlock& block) {
    for (TxBlockRef ref : {block.text, block.lines, block.auxiliary})
        if (ref != 0 && TxIsValidBlock(ref)) TxUnlockCompletelyAndDispose(ref);
}

void RemoveBlock(TxDocRef document, int32_t index) {
    TxForgetBlockMeasures(document, index);
    DisposeBlockStorage(TxGetTextBlock(document, index));
    TxDeleteElements(BlockList(document), index, 1);
    if (index < TxGetTextBlockCount(document)) {
        TxTextBlock next = TxGetTextBlock(document, index);
        next.flags = kTxBlockNew;
        TxSetTextBlock(document, index, next);
    } else if (index > 0) {
        // The block before now ends the text, which changes how its lines
        // end (a final break gets its empty line, no line runs on).
        TxTextBlock previous = TxGetTextBlock(document, index - 1);
        previous.flags |= kTxBlockNew;
        TxSetTextBlock(document, index - 1, previous);
    }
}

// Moves block `index`'s characters in front of the following block's.
void MergeIntoNext(TxDocRef document, int32_t index) {
    TxCallHook<kTxHookLoadBlock>(document, index);
    TxCallHook<kTxHookLoadBlock>(document, index + 1);
    TxTextBlock block = TxGetTextBlock(document, index);
    TxTextBlock next = TxGetTextBlock(document, index + 1);
    TxForgetBlockMeasures(document, index + 1);
    int32_t count = block.end - block.start;
    if (count > 0 && block.text != 0 && next.text != 0) {
        void* at = TxInsertElements(next.text, 0, count);
        TxBlockLock from(block.text);
        std::memcpy(at, from.Data(), size_t(count));
        TxUnlockBlock(next.text);
    }
    next.start = block.start;
    TxUnionRect(block.bounds, next.bounds, &next.bounds);
    next.flags = kTxBlockNew;
    TxSetTextBlock(document, index + 1, next);
    TxForgetBlockMeasures(document, index);
    DisposeBlockStorage(block);
    TxDeleteElements(BlockList(document), index, 1);
}

// Splits block `index` at `at` characters from its start.
void SplitBlock(TxDocRef document, int32_t index, int32_t at) {
    TxTextBlock block = TxGetTextBlock(document, index);
    int32_t length = block.end - block.start;
    TxForgetBlockMeasures(document, index);
    TxBlockRef moved;
    {
        TxBlockLock text(block.text);
        uint32_t id;
        {
            TxDocLock d(document);
            id = d->blockId;
        }
        moved = TxNewBlockWithId(TxGetBlockManager(block.text), 1, length - at, kTextGrowQuantum, id);
        std::memcpy(TxLockBlock(moved), text.As<uint8_t>() + at, size_t(length - at));
        TxUnlockBlock(moved);
    }
    TxSetBlockCount(block.text, at);
    // The first half gives back the storage of the part that moved: a long
    // insert splits its block again and again, and each first half would
    // otherwise keep the whole insert's room for the rest of the session.
    if (TxGetBlockHeader(block.text).allocatedCount > at + kTextGrowQuantum) TxCompactBlock(block.text);
    block.end = block.start + at;
    block.flags = kTxBlockNew;
    block.stateFlags &= uint16_t(~kTxBlockLoadedForSplit);
    TxSetTextBlock(document, index, block);
    TxTextBlock tail;
    TxInitTextBlock(document, block.end, moved, &tail, false);
    tail.bounds.top = tail.bounds.bottom = block.bounds.bottom;
    void* slot = TxInsertElements(BlockList(document), index + 1, 1);
    std::memcpy(slot, &tail, sizeof tail);
    TxUnlockBlock(BlockList(document));
}

// Where an oversized block splits: the hook's answer, or, when the block
// would outgrow its 16-bit line offsets, the default point even though the
// hook declined (falling back on the middle).
int32_t ChooseSplit(TxDocRef document, int32_t index, int32_t length) {
    int32_t at = TxCallHook<kTxHookSplitPoint>(document, index, length / 2);
    if (at <= 0 || at >= length) at = 0;
    if (at == 0 && length > kTxMaxTextBlockLength) {
        at = TxDefaultSplitPointProc(document, index, length / 2);
        if (at <= 0 || at >= length) at = length / 2;
    }
    return at;
}

}  // namespace

void TxInitTextBlock(TxDocRef document, int32_t start, TxBlockRef text, TxTextBlock* out, bool noText) {
    TxMemoryGlobals* memory;
    uint32_t id;
    {
        TxDocLock d(document);
        memory = d->globals->memory;
        id = d->blockId;
    }
    TxTextBlock block{};
    block.start = block.end = start;
    block.textForm = kTxTextFormMemory;
    if (text != 0) {
        block.text = text;
        block.end = start + TxGetBlockCount(text);
    } else if (!noText) {
        block.text = TxNewBlockWithId(memory, 1, 0, kTextGrowQuantum, id);
    }
    TxBlockOwner ownText(text == 0 ? block.text : 0);
    block.lines = TxNewBlockWithId(memory, sizeof(TxLineRecord), 2, 4, id, true);
    {
        TxBlockLock lock(block.lines);
        auto* lines = lock.As<TxLineRecord>();
        lines[0].flags = kTxPieceLineEnd | kTxPieceLineStart;
        lines[1].flags = kTxPieceTerminator;
        lines[1].offset = uint16_t(std::min(block.end - block.start, kTxMaxTextBlockLength));
    }
    if (block.text != 0) TxSetPurgeLevel(block.text, kTextPurgeLevel, false);
    TxSetPurgeLevel(block.lines, kLinesPurgeLevel, false);
    block.flags = kTxBlockNew;
    ownText.Release();
    *out = block;
}

int32_t TxGetTextBlockCount(TxDocRef document) { return TxGetBlockCount(BlockList(document)); }

TxTextBlock TxGetTextBlock(TxDocRef document, int32_t index) {
    // A copy of the record, as TxGetElement makes it, but of a size known
    // here: layout and drawing ask for block records many times a line.
    int32_t count = 0;
    const auto* blocks = static_cast<const TxTextBlock*>(TxPeekBlock(BlockList(document), &count));
    if (index < 0 || index >= count) [[unlikely]]
        TxMemoryDetail::ElementIndexOutOfRange();
    return blocks[index];
}

void TxSetTextBlock(TxDocRef document, int32_t index, const TxTextBlock& block) {
    TxBlockLock lock(BlockList(document));
    std::memcpy(lock.As<TxTextBlock>() + index, &block, sizeof block);
}

int32_t TxNextBlockWithFlags(TxDocRef document, int32_t from, uint16_t mask) {
    TxBlockRef list = BlockList(document);
    const int32_t count = TxGetBlockCount(list);
    if (from >= count) return -1;
    TxBlockReadLock lock(list);
    const auto* blocks = lock.As<TxTextBlock>();
    for (int32_t i = std::max(from, 0); i < count; ++i)
        if (blocks[i].flags & mask) return i;
    return -1;
}

int32_t TxFirstBlockWithFlags(TxDocRef document, int32_t before, uint16_t mask) {
    TxBlockRef list = BlockList(document);
    const int32_t end = std::min(before, TxGetBlockCount(list));
    if (end <= 0) return -1;
    TxBlockReadLock lock(list);
    const auto* blocks = lock.As<TxTextBlock>();
    for (int32_t i = 0; i < end; ++i)
        if (blocks[i].flags & mask) return i;
    return -1;
}

namespace {

// What the page walk learnt of a block list in one state: whether a block
// waits for layout, and whether the blocks' last containers never go back
// (which lets the walk be a binary search). Keyed by the list's change
// stamp, which no other block and no other state of this one answers, and
// which every write to the list renews: printing asks for every page's
// range of a text that does not change between the pages, and reading the
// whole list for each made that grow with the square of the pages.
struct EndStateSummary {
    uint64_t stamp = 0;  // 0: none (no block answers 0)
    bool anyChanged = false;
    bool ordered = false;
};
EndStateSummary gEndStates;

EndStateSummary Summarize(const TxTextBlock* blocks, int32_t count, uint64_t stamp) {
    EndStateSummary summary{stamp, false, true};
    for (int32_t i = 0; i < count; ++i) {
        if (blocks[i].flags & kTxBlockChangedMask) summary.anyChanged = true;
        if (i > 0 && blocks[i].endState.container < blocks[i - 1].endState.container) summary.ordered = false;
    }
    return summary;
}

}  // namespace

int32_t TxFirstBlockEndingIn(TxDocRef document, int32_t from, int32_t container) {
    TxBlockRef list = BlockList(document);
    const int32_t count = TxGetBlockCount(list);
    if (count <= 0) return -1;
    // A list someone holds locked may be half written: it is read afresh
    // and what is read is not kept.
    const bool settled = TxGetLockCount(list) == 0;
    TxBlockReadLock lock(list);
    const auto* blocks = lock.As<TxTextBlock>();
    const uint64_t stamp = TxGetChangeStamp(list);
    EndStateSummary summary = gEndStates;
    if (!settled || summary.stamp != stamp) {
        summary = Summarize(blocks, count, stamp);
        if (settled) gEndStates = summary;
    }
    if (summary.anyChanged) return -1;
    int32_t i = std::max(from, 0);
    if (i >= count - 1) return count - 1;
    if (summary.ordered) {
        // The first block from `from` on that ends in `container` or
        // later; the last block when none before it does.
        const TxTextBlock* hit = std::lower_bound(
            blocks + i, blocks + count - 1, container,
            [](const TxTextBlock& b, int32_t c) { return b.endState.container < c; });
        return int32_t(hit - blocks);
    }
    while (i + 1 < count && blocks[i].endState.container < container) ++i;
    return i;
}

int32_t TxFindTextBlock(TxDocRef document, int32_t offset, TxBlockFetch fetch) {
    TxBlockRef list = BlockList(document);
    int32_t index;
    {
        TxBlockReadLock lock(list);
        const auto* blocks = lock.As<TxTextBlock>();
        int32_t count = lock.Count();
        const TxTextBlock* hit =
            std::upper_bound(blocks, blocks + count, offset, [](int32_t o, const TxTextBlock& b) { return o < b.end; });
        index = std::min(int32_t(hit - blocks), count - 1);
    }
    if (fetch != TxBlockFetch::Find) TxCallHook<kTxHookLoadBlock>(document, index);
    if (fetch == TxBlockFetch::LoadAndUpdate) TxUpdateTextBlock(document, index, nullptr, true);
    return index;
}

int32_t TxCopyTextBlockRecord(TxDocRef document, int32_t offset, TxTextBlock* out) {
    if (offset < 0) offset = TxGetSelectionRange(document).start;
    int32_t index = TxFindTextBlock(document, offset, TxBlockFetch::Find);
    *out = TxGetTextBlock(document, index);
    return index;
}

const uint8_t* TxLocateText(TxDocRef document, int32_t offset, TxBlockRef* locked, int32_t* count) {
    *locked = 0;
    if (count != nullptr) *count = 0;
    if (offset < 0 || offset >= TxGetTextLength(document)) return nullptr;
    int32_t index = TxFindTextBlock(document, offset, TxBlockFetch::Load);
    TxTextBlock block = TxGetTextBlock(document, index);
    if (block.text == 0 || offset >= block.end) return nullptr;
    *locked = block.text;
    if (count != nullptr) *count = block.end - offset;
    return static_cast<const uint8_t*>(TxLockBlock(block.text)) + (offset - block.start);
}

int32_t TxDefaultSplitPointProc(TxDocRef document, int32_t blockIndex, int32_t) {
    TxTextBlock block = TxGetTextBlock(document, blockIndex);
    if (block.text == 0) return 0;
    int32_t length = std::min(block.end - block.start, TxGetBlockCount(block.text));
    TxBlockLock text(block.text);
    return SplitPointOf(document, block, text.As<uint8_t>(), length);
}

namespace {

int32_t TextBlockLimit(TxDocRef document) {
    TxGlobals* globals = TxGetGlobals(document);
    return std::min(globals->textBlockLimit > 0 ? globals->textBlockLimit : kTxDefaultTextBlockLimit,
                    kTxMaxTextBlockLength);
}

// Splits block i in two when it is longer than the limit; whether it did.
bool SplitIfOversized(TxDocRef document, int32_t i, int32_t limit) {
    TxTextBlock block = TxGetTextBlock(document, i);
    int32_t length = block.end - block.start;
    if (length <= limit) return false;
    TxCallHook<kTxHookLoadBlock>(document, i);
    block = TxGetTextBlock(document, i);
    if (block.text == 0 || TxGetBlockCount(block.text) < length) return false;
    block.stateFlags |= kTxBlockLoadedForSplit;
    TxSetTextBlock(document, i, block);
    int32_t at = ChooseSplit(document, i, length);
    if (at == 0) return false;
    MarkSelectionsForLocating(document);
    SplitBlock(document, i, at);
    return true;
}

}  // namespace

bool TxBalanceTextBlockAt(TxDocRef document, int32_t offset) {
    if (TxGetTextBlockCount(document) == 0) return false;
    int32_t limit = TextBlockLimit(document);
    bool changed = false;
    // A split leaves the offset in one of the two halves; each is split
    // again until both fit.
    for (int32_t i = TxFindTextBlock(document, offset, TxBlockFetch::Find); i < TxGetTextBlockCount(document);) {
        if (SplitIfOversized(document, i, limit)) {
            changed = true;
            continue;
        }
        const TxTextBlock block = TxGetTextBlock(document, i);
        if (block.end > offset || i + 1 == TxGetTextBlockCount(document)) break;
        ++i;
    }
    return changed;
}

namespace {

// The first block from `from` on that balancing acts on: one to merge into
// the next, an empty block beside others, or one over the limit; the count
// when there is none. Every edit through the whole-text path asks for a
// balance and a balanced list is the usual answer, so the records are read
// in place here instead of copied out one by one: the blocks it passes over
// are the ones the balancing loop would look at and leave alone.
int32_t NextToBalance(TxDocRef document, int32_t from, int32_t limit) {
    TxBlockReadLock lock(BlockList(document));
    const TxTextBlock* blocks = lock.As<TxTextBlock>();
    const int32_t count = lock.Count();
    for (int32_t i = std::max(from, 0); i < count; ++i) {
        const TxTextBlock& block = blocks[i];
        if ((i + 1 < count && (block.flags & kTxBlockMergeNext)) || (block.start == block.end && count > 1) ||
            block.end - block.start > limit)
            return i;
    }
    return count;
}

}  // namespace

bool TxBalanceTextBlocks(TxDocRef document) {
    int32_t limit = TextBlockLimit(document);
    bool changed = false;
    for (int32_t i = NextToBalance(document, 0, limit); i < TxGetTextBlockCount(document);
         i = NextToBalance(document, i, limit)) {
        TxTextBlock block = TxGetTextBlock(document, i);
        bool last = i + 1 == TxGetTextBlockCount(document);
        if (!last && (block.flags & kTxBlockMergeNext)) {
            MarkSelectionsForLocating(document);
            MergeIntoNext(document, i);
            changed = true;
            continue;
        }
        if (block.start == block.end && TxGetTextBlockCount(document) > 1) {
            MarkSelectionsForLocating(document);
            RemoveBlock(document, i);
            changed = true;
            continue;
        }
        if (SplitIfOversized(document, i, limit)) changed = true;
        ++i;
    }
    if (changed) TxCompactBlock(BlockList(document));
    return changed;
}

void TxCountBlockLines(TxDocRef document, int32_t blockIndex) {
    TxTextBlock block = TxGetTextBlock(document, blockIndex);
    block.firstLineNumber = block.firstParagraphNumber = 0;
    if (blockIndex > 0) {
        TxTextBlock previous = TxGetTextBlock(document, blockIndex - 1);
        block.firstLineNumber = previous.firstLineNumber + previous.lineCount;
        block.firstParagraphNumber = previous.firstParagraphNumber + previous.paragraphCount;
    }
    block.lineCount = block.paragraphCount = 0;
    bool empty = block.start == block.end || (block.flags & kTxBlockNoVisibleLine);
    if (!empty && (block.flags & (kTxBlockTextChanged | kTxBlockNotLaidOut))) {
        // Not laid out: every paragraph break starts one line.
        if (block.text != 0) {
            int32_t length = std::min(block.end - block.start, TxGetBlockCount(block.text));
            TxBlockLock text(block.text);
            std::vector<uint16_t> classes = BlockClasses(document, block, text.As<uint8_t>(), length);
            int32_t breaks = int32_t(std::count_if(classes.begin(), classes.end(),
                                                   [](uint16_t c) { return (c & kTxClassParagraphEnd) != 0; }));
            block.lineCount = block.paragraphCount = uint16_t(breaks);
        }
    } else if (!empty && block.lines != 0) {
        TxBlockLock lock(block.lines);
        const auto* lines = lock.As<TxLineRecord>();
        int32_t count = TxGetBlockCount(block.lines);
        for (int32_t k = 0; k + 1 < count && lines[k].flags != kTxPieceTerminator; ++k) {
            const TxLineRecord& piece = lines[k];
            if (!(piece.flags & (kTxPieceLineStart | kTxPieceParagraphStart))) continue;
            if ((piece.flags & kTxPieceHidden) || piece.offset >= lines[k + 1].offset) continue;
            ++block.lineCount;
            if (piece.flags & kTxPieceParagraphStart) ++block.paragraphCount;
        }
    }
    block.flags &= uint16_t(~kTxBlockNeedsLayout);
    TxSetTextBlock(document, blockIndex, block);
}

uint32_t TxTextFormClass(uint32_t word) {
    switch (word & uint32_t(kTxCharacterSetBits)) {
    case 0: return 1;
    case kTxCharacterSetThisCodePage: return 2;
    case 0x100000: return 3;
    default: return 2;
    }
}

void TxUpdateDocumentBounds(TxDocRef document, bool) {
    // FIXME: with the finish flag the last block is laid out first, once
    // layout exists; until then blocks keep the bounds they were given.
    TxBlockRef list, pageArea, exclusions;
    uint32_t infoFlags, attributes;
    {
        TxDocLock d(document);
        list = d->textBlocks;
        pageArea = d->pageArea;
        exclusions = d->exclusionArea;
        infoFlags = d->info.flags;
        attributes = d->attributes;
    }
    int32_t count = TxGetBlockCount(list);
    TxTextBlock first = TxGetTextBlock(document, 0);
    TxTextBlock last = TxGetTextBlock(document, count - 1);
    int32_t bottom = last.bounds.bottom;
    if (TxGetShapeFlags(pageArea) & 0x1E)
        for (int32_t i = 0; i < count; ++i) bottom = std::max(bottom, TxGetTextBlock(document, i).bounds.bottom);
    TxRect bounds;
    {
        TxDocLock d(document);
        d->textBottom = bottom;
        d->textBounds.top = first.bounds.top;
        d->textBounds.bottom = bottom;
        bounds = d->textBounds;
    }
    if (!(infoFlags & kTxInfoFixedPageArea)) {
        std::vector<TxRect> rects = TxGetShapeRects(pageArea);
        if (!rects.empty()) {
            TxRect& area = rects.back();
            int32_t wanted = std::max(bottom, area.top + 1);
            if (area.bottom != wanted) {
                area.bottom = wanted;
                TxSetShapeRects(pageArea, rects);
                TxRecomputeShapeBounds(pageArea);
            }
        }
    }
    if ((attributes & kTxAttrBoundsTakeExclusions) && !TxIsShapeEmpty(exclusions)) {
        TxUnionRect(bounds, TxGetShapeBounds(exclusions), &bounds);
        TxDocLock d(document);
        d->textBounds = bounds;
    }
}

std::vector<TxLineRecord> TxCopyLineRecords(const TxTextBlock& block) {
    std::vector<TxLineRecord> lines;
    if (!block.lines) return lines;
    const int32_t count = TxGetBlockCount(block.lines);
    TxBlockReadLock lock(block.lines);
    const TxLineRecord* records = lock.As<TxLineRecord>();
    int32_t n = 0;
    while (n < count && records[n++].flags != kTxPieceTerminator) {
    }
    lines.assign(records, records + n);
    return lines;
}
