// Purging: moving the bytes of unlocked blocks to a scratch file when memory
// runs short, and reloading them on their next use. Off unless a purge
// procedure is installed (TxSetPurgeProc).

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "TxMemory.h"
#include "TxMemoryState_p.h"

namespace {

constexpr int32_t kMinPurgeBytes = 256;
constexpr int32_t kLevelStep = 32;

bool IsCandidate(const TxBlock& block, TxBlockRef ref, TxBlockRef excluded, int32_t level) {
    const TxBlockHeader& h = block.header;
    // The product is taken in 64 bits so that a large block cannot overflow. A locked block is
    // refused whatever its level.
    return ref != excluded && int64_t(h.elementSize) * h.count >= kMinPurgeBytes && (h.flags & 0x8F00) == 0 &&
           h.lockCount == 0 && (h.flags & kTxPurgeLevelMask) <= level;
}

// The first block that may be purged at `level`, walking the master slots in order.
TxBlockRef FindPurgeCandidate(TxMemoryGlobals& manager, TxBlockRef excluded, int32_t level, uint32_t id) {
    // No position is kept between calls. The callers' loops therefore rely on a purged block no
    // longer passing IsCandidate.
    TxMemoryState& state = manager.State();
    for (size_t i = 0; i < state.slots.size(); ++i) {
        TxBlock* block = state.slots[i];
        TxBlockRef ref = (state.number << 24) | uint32_t(i + 1);
        if (block != nullptr && (id == 0 || block->header.blockId == id) && IsCandidate(*block, ref, excluded, level))
            return ref;
    }
    return 0;
}

// Calls the purge procedure for one block and accounts for the size change.
int32_t RunPurgeVerb(TxMemoryGlobals& manager, TxBlockRef ref, int32_t verb) {
    TxBlock& block = TxMemoryDetail::Resolve(ref);
    // The size is measured on both sides of the call, so a purge procedure need not adjust
    // allocationTotal itself. If the accounted size goes from 5000 to 40, the total falls by 4960;
    // a reload raises it the same way.
    int32_t before = TxMemoryDetail::AccountedBytes(block);
    int32_t code = manager.purgeProc(ref, &manager, verb);
    manager.allocationTotal += TxMemoryDetail::AccountedBytes(block) - before;
    return code;
}

// --- the scratch file's free list: sorted (start, end) pairs ---

std::vector<int32_t> ReadFreeList(TxBlockRef list) {
    // The list is a block of one-byte elements holding 4-byte numbers: 16 bytes are four numbers,
    // or two extents.
    std::vector<int32_t> pairs(size_t(TxGetBlockByteSize(list)) / 4);
    if (!pairs.empty()) std::memcpy(pairs.data(), TxGetElementPtr(list, 0, 0, false), pairs.size() * 4);
    return pairs;
}

void WriteFreeList(TxBlockRef list, const std::vector<int32_t>& pairs) {
    // The count is set before the pointer is fetched, because resizing may move the data.
    TxSetBlockCount(list, int32_t(pairs.size() * 4));
    if (!pairs.empty()) std::memcpy(TxGetElementPtr(list, 0, 0, false), pairs.data(), pairs.size() * 4);
}

// Drops empty extents and joins touching ones.
void TidyFreeList(std::vector<int32_t>& pairs) {
    // Needs the pairs sorted by start. From (0,100) (100,100) (100,300) the middle one is dropped
    // as empty and the last extends the first, leaving (0,300).
    std::vector<int32_t> out;
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
        if (pairs[i] >= pairs[i + 1]) continue;
        if (!out.empty() && out.back() == pairs[i]) out.back() = pairs[i + 1];
        else out.insert(out.end(), {pairs[i], pairs[i + 1]});
    }
    pairs.swap(out);
}

// First fit: the start of the first extent long enough, or -1.
int32_t AllocScratchSpace(TxMemoryGlobals& manager, int32_t length) {
    std::vector<int32_t> pairs = ReadFreeList(manager.scratchFreeList);
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
        if (int64_t(pairs[i + 1]) - pairs[i] >= length) {
            int32_t start = pairs[i];
            // Space is cut from the front. With (0,100) (200,900) free, a length of 300 returns
            // 200 and leaves (500,900). An extent used up entirely becomes empty, and TidyFreeList
            // drops it.
            pairs[i] += length;
            TidyFreeList(pairs);
            WriteFreeList(manager.scratchFreeList, pairs);
            return start;
        }
    }
    return -1;
}

void FreeScratchSpace(TxMemoryGlobals& manager, int32_t start, int32_t end) {
    std::vector<int32_t> pairs = ReadFreeList(manager.scratchFreeList);
    size_t at = 0;
    while (at + 1 < pairs.size() && pairs[at] < start) at += 2;
    // Inserted in order of start so that TidyFreeList can join it on both sides: freeing 100 to
    // 300 between (0,100) and (300,400) leaves the single extent (0,400).
    pairs.insert(pairs.begin() + ptrdiff_t(at), {start, end});
    TidyFreeList(pairs);
    WriteFreeList(manager.scratchFreeList, pairs);
}

// Shrinks or grows a block's storage without the memory-finding loop.
bool ResizeStorage(TxBlock& block, size_t bytes) {
    // At least one byte is asked for, since realloc with size 0 may free the storage and return
    // null. When realloc fails, the block still owns its old storage.
    void* data = std::realloc(block.data, std::max<size_t>(bytes, 1));
    if (data == nullptr) return false;
    block.data = static_cast<std::byte*>(data);
    return true;
}

int32_t PurgeOne(TxMemoryGlobals& manager, TxBlockRef ref, TxBlock& block) {
    TxBlockHeader& h = block.header;
    // Saved as the elements are, what they owe paid.
    if (block.owed.Owed()) TxMemoryDetail::PayOwedShift(block);
    size_t bytes = size_t(h.elementSize) * size_t(h.count);
    // A disposable block is not written out: its contents are given up, and the empty saved range
    // tells a later reload that there is nothing to read.
    if (!(h.flags & kTxBlockDisposable) && bytes > 0) {
        int32_t start = AllocScratchSpace(manager, int32_t(bytes));
        if (start < 0 || ::lseek(manager.scratchFile, start, SEEK_SET) < 0) return kTxErrSeek;
        h.allocatedCount = h.count;
        ssize_t written = ::write(manager.scratchFile, block.data, bytes);
        if (written != ssize_t(bytes)) {
            // The block is neither shrunk nor marked as purged at this point, so after a failed
            // write its data is still in memory and only the extent is handed back.
            FreeScratchSpace(manager, start, start + int32_t(bytes));
            return TxIoResult(written < 0 ? errno : kTxErrSeek);
        }
        block.savedStart = start;
        block.savedEnd = start + int32_t(bytes);
    } else {
        block.savedStart = block.savedEnd = 0;
    }
    // Only now are the bytes let go. The count in the header stays as it was, and ReloadOne
    // computes the size to allocate from it.
    ResizeStorage(block, 1);
    h.flags |= kTxBlockPurged;
    (void)ref;
    return 0;
}

int32_t ReloadOne(TxMemoryGlobals& manager, TxBlock& block) {
    TxBlockHeader& h = block.header;
    size_t bytes = size_t(h.elementSize) * size_t(h.count);
    // Storage comes before any change to the flags. When memory is short the block still counts as
    // purged, and ReloadBlock can make room and call again.
    if (!ResizeStorage(block, bytes)) return kTxErrOutOfMemory;
    h.flags &= uint16_t(~kTxBlockPurged);
    h.allocatedCount = h.count;
    if ((h.flags & kTxBlockDisposable) || bytes == 0 || block.savedEnd <= block.savedStart) return 0;
    // Reads no more than was saved and no more than now fits: with 1000 bytes saved and room for
    // 600, it reads 600.
    size_t saved = std::min<size_t>(size_t(block.savedEnd - block.savedStart), bytes);
    if (::lseek(manager.scratchFile, block.savedStart, SEEK_SET) < 0) return kTxErrSeek;
    ssize_t got = ::read(manager.scratchFile, block.data, saved);
    FreeScratchSpace(manager, block.savedStart, block.savedEnd);
    block.savedStart = block.savedEnd = 0;
    return got == ssize_t(saved) ? 0 : TxIoResult(got < 0 ? errno : kTxErrSeek);
}

}  // namespace

int32_t TxPurgeMemory(TxMemoryGlobals* manager, int32_t amount, TxBlockRef excluded) {
    int32_t freed = 0;
    // The program's own procedure is asked first. What it reports as freed is taken off the total,
    // and if that covers the amount no block is purged.
    if (manager->freeMemoryProc) {
        freed = manager->freeMemoryProc(manager, excluded, amount);
        manager->allocationTotal -= freed;
        if (freed >= amount) return 0;
    }
    if (!manager->purgeProc) return freed > 0 ? kTxErrPurgeShort : 0;
    // The levels tried are 0, 32, 64 and so on up to 224, so blocks with low levels go first and a
    // block above 224 is not taken here.
    for (int32_t level = 0; level < 255; level += kLevelStep) {
        while (TxBlockRef candidate = FindPurgeCandidate(*manager, excluded, level, 0)) {
            int32_t before = manager->allocationTotal;
            int32_t code = RunPurgeVerb(*manager, candidate, kTxPurgeBlock);
            if (code != 0) return code;
            freed += before - manager->allocationTotal;
            if (freed >= amount) return 0;
        }
    }
    return kTxErrPurgeShort;
}

int32_t TxPurgeBlocksById(TxMemoryGlobals* manager, uint32_t id) {
    if (!manager->purgeProc) return 0;
    // One pass at level 255 is enough, since no amount has to be reached. An id of 0 takes in the
    // blocks of every id, and the excluded reference 0 matches no block.
    while (TxBlockRef candidate = FindPurgeCandidate(*manager, 0, 255, id)) {
        int32_t code = RunPurgeVerb(*manager, candidate, kTxPurgeBlock);
        if (code != 0) return code;
    }
    return 0;
}

int32_t TxDefaultPurgeProc(TxBlockRef ref, TxMemoryGlobals* manager, int32_t verb) {
    if (verb == kTxPurgeStart) {
        if (manager->scratchFile >= 0 && manager->scratchFreeList == 0) {
            // Created once, and only when there is a scratch file. The elements are one byte each
            // because WriteFreeList sets the count in bytes.
            manager->scratchFreeList = TxNewBlock(manager, 1, 8, 64, false);
            // Level 255 is above the 224 at which TxPurgeMemory stops, which keeps the list in
            // memory there; PurgeOne needs it to place other blocks.
            TxSetPurgeLevel(manager->scratchFreeList, 255, false);
            WriteFreeList(manager->scratchFreeList, {0, 0x7FFFFFFF});
        }
        return 0;
    }
    if (manager->scratchFile < 0) return kTxErrNoScratchFile;
    // The verbs run inside the catch, and a nonzero code is raised at its end, so returned codes
    // and failures raised by the calls within take the same way out.
    return TxCatchFailure(manager, [&] {
        TxBlock& block = TxMemoryDetail::Resolve(ref);
        int32_t code = 0;
        switch (verb) {
        case kTxPurgeBlock: code = PurgeOne(*manager, ref, block); break;
        case kTxPurgeReload: code = ReloadOne(*manager, block); break;
        case kTxPurgeDiscard:
            if (!(block.header.flags & kTxBlockDisposable) && block.savedEnd > block.savedStart)
                FreeScratchSpace(*manager, block.savedStart, block.savedEnd);
            // Clearing the range keeps the same extent from being freed a second time.
            block.savedStart = block.savedEnd = 0;
            break;
        default: break;
        }
        if (code != 0) TxRaiseFailure(manager, code, int32_t(ref));
    });
}

void TxMemoryDetail::ReloadBlock(TxBlockRef ref, TxBlock& block) {
    if (!(block.header.flags & kTxBlockPurged)) return;
    TxMemoryGlobals& manager = ManagerOf(block);
    if (!manager.purgeProc) throw TxCheckError("TxBlock: purged block without a purge procedure");
    // The nesting is a counter inside the flags word, so it is added and subtracted rather than
    // set and cleared. Lower takes back its own step on every way out, an exception included.
    block.header.flags = uint16_t(block.header.flags + kTxReloadNesting);
    struct Lower {
        TxBlock& block;
        ~Lower() { block.header.flags = uint16_t(block.header.flags - kTxReloadNesting); }
    } lower{block};
    for (;;) {
        int32_t code = RunPurgeVerb(manager, ref, kTxPurgeReload);
        if (code == 0) break;
        if (code != kTxErrOutOfMemory) TxRaiseFailure(&manager, code, int32_t(ref));
        // Only a shortage of memory is worth another try. This call raises when the reserve is
        // already spent, so the loop cannot go on without end.
        SpendReserveAndPurge(manager, TxGetBlockByteSize(ref), ref);
    }
    RecreateReserve(manager);
    // The reload has raised the total, so the limit is applied again. The block itself is
    // excluded, or it could be purged before its caller has used it.
    EnforceLimit(manager, ref);
}
