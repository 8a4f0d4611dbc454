/*
 * Implements the life of a block: taking a master slot, sizing its storage, editing its elements
 * and giving everything back. Storage changes run through Reallocate, which checks the byte size,
 * lets ResizeData find the memory, updates allocationTotal and then enforces the limit. ResizeData
 * may spend the reserve and purge other blocks, so an unlocked block can lose its storage during a
 * call that grows another one. Slots, id chains and the reserve sit in the manager's
 * TxMemoryState, while gSlotTable mirrors the slot vector for Resolve. The manager must be started
 * before its first block is made, because every reference carries the manager's number.
 */
#include "TxMemory.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "TxMemoryState_p.h"

namespace {

// Managers by number (1..255); a reference's high byte picks one.
auto& gManagers = TxMemoryDetail::gManagerTable;

// Slots count from 1, so users of this value subtract 1 to index the vector. For 0x02000005 the
// slot is 5, at index 4, and the manager is number 2.
uint32_t SlotOf(TxBlockRef ref) { return ref & 0x00FFFFFFu; }
uint32_t ManagerNumberOf(TxBlockRef ref) { return ref >> 24; }

// With no hook installed this answers false and the real allocator decides.
bool FailsAllocation(TxMemoryState& state, size_t bytes) {
    return state.failAllocation && state.failAllocation(bytes);
}

// Byte size of n elements, or a raise of 256 when it cannot be held.
size_t CheckedBytes(TxMemoryGlobals& manager, int32_t elementSize, int64_t n, TxBlockRef block) {
    // The product is taken in 64 bits, so it cannot wrap before the test. With 8-byte elements,
    // 268435447 of them (2147483576 bytes) pass, while one more gives 2147483584, above the cap of
    // 2147483583, and raises.
    int64_t bytes = int64_t(elementSize) * n;
    if (n < 0 || bytes > std::numeric_limits<int32_t>::max() - 64) TxRaiseFailure(&manager, kTxErrOutOfMemory, int32_t(block));
    return size_t(bytes);
}

// A count of 10 with a quantum of 4 gives room for 14. A negative quantum adds nothing, and the
// sum stops at the int32 maximum instead of wrapping.
int32_t RoomFor(const TxBlockHeader& header, int32_t count) {
    int64_t room = int64_t(count) + std::max<int32_t>(header.growQuantum, 0);
    return int32_t(std::min<int64_t>(room, std::numeric_limits<int32_t>::max()));
}

// This throws a TxCheckError and not a TxFailure, so a broken rule passes straight through
// TxCatchFailure to an outer handler.
void RequireIndex(bool ok, const char* rule) {
    if (!ok) throw TxCheckError(std::string("TxBlock: ") + rule);
}

// Puts a new block into a free master slot (adding a master page when all
// are taken) and returns its reference.
TxBlockRef RegisterHandle(TxMemoryGlobals& manager, TxBlock* block) {
    // nextFreeSlot is relative to currentPage, and a negative value means that no free slot is
    // known.
    TxMemoryState& state = manager.State();
    if (state.nextFreeSlot < 0) {
        // The search covers all pages, so slots cleared by FreeBlock are used again before the
        // table grows.
        auto free = std::find(state.slots.begin(), state.slots.end(), nullptr);
        if (free != state.slots.end()) {
            size_t index = size_t(free - state.slots.begin());
            state.currentPage = int32_t(index / kTxSlotsPerPage);
            state.nextFreeSlot = int32_t(index % kTxSlotsPerPage);
        } else {
            // A slot number has to fit the low 24 bits of a reference, so the table may not grow
            // past them.
            if (state.slots.size() + kTxSlotsPerPage >= 0x00FFFFFFu) TxRaiseFailure(&manager, kTxErrOutOfMemory, 0);
            state.slots.resize(state.slots.size() + kTxSlotsPerPage, nullptr);
            // Resizing can move the vector's storage. Resolve reads only this mirror, so it has to
            // be renewed before anyone resolves a reference again.
            TxMemoryDetail::gSlotTable[state.number] = {state.slots.data(), uint32_t(state.slots.size())};
            manager.allocationTotal += kTxMasterPageBytes;
            state.currentPage = int32_t(state.slots.size() / kTxSlotsPerPage) - 1;
            state.nextFreeSlot = 0;
        }
    }
    size_t pageStart = size_t(state.currentPage) * kTxSlotsPerPage;
    size_t slot = pageStart + size_t(state.nextFreeSlot);
    state.slots[slot] = block;
    // The slot is stored plus one, which keeps 0 free to mean no block. Index 0 of manager 1
    // becomes 0x01000001.
    TxBlockRef ref = (state.number << 24) | uint32_t(slot + 1);
    block->header.masterSlot = ref;
    // Advance to the next empty slot of the same page, else search next time.
    state.nextFreeSlot = -1;
    // Only later slots of this page are looked at. A slot freed earlier in the page is found by
    // the full search once nextFreeSlot is negative.
    for (size_t i = slot + 1; i < pageStart + kTxSlotsPerPage; ++i) {
        if (state.slots[i] == nullptr) {
            state.nextFreeSlot = int32_t(i - pageStart);
            break;
        }
    }
    return ref;
}
}  // namespace

// ---------------------------------------------------------------------------
// Internals shared with the manager and the purge code.

std::array<TxMemoryGlobals*, kTxMaxManagers + 1> TxMemoryDetail::gManagerTable{};
std::array<TxMemoryDetail::SlotTable, kTxMaxManagers + 1> TxMemoryDetail::gSlotTable{};
uint64_t TxMemoryDetail::gLastChangeStamp = 0;

void TxMemoryDetail::NoLiveBlock(TxBlockRef ref) {
    throw TxCheckError("TxBlock: reference " + std::to_string(ref) + " names no live block");
}

void TxMemoryDetail::LockCountOverflow() { throw TxCheckError("TxBlock: lock count overflow"); }

void TxMemoryDetail::ElementIndexOutOfRange() { throw TxCheckError("TxBlock: element index out of range"); }

// The lookup is unchecked: it relies on the block being live and its manager still being in the
// table.
TxMemoryGlobals& TxMemoryDetail::ManagerOf(const TxBlock& block) { return *gManagers[block.header.manager]; }

// Adds the owed amount to the int32 that opens each element from owed.from on, leaving the
// element's other bytes alone. With from 2 and amount 5, the values 10, 20, 30, 40 become 10, 20,
// 35, 45. The record and its flag are cleared together, so the same shift is not paid twice. The
// change stamp stays, since the values a reader sees are the same before and after.
void TxMemoryDetail::PayOwedShift(TxBlock& block) {
    const TxOwedShift owed = block.owed;
    block.owed = TxOwedShift{};
    block.header.flags &= uint16_t(~kTxBlockOwing);
    const size_t size = block.header.elementSize;
    for (int32_t i = owed.from; i < block.header.count; ++i) {
        std::byte* at = block.data + size * size_t(i);
        int32_t value;
        // Elements may have a size that is no multiple of four, so the value is copied out and
        // back instead of being read through an int32 pointer.
        std::memcpy(&value, at, sizeof value);
        value += owed.amount;
        std::memcpy(at, &value, sizeof value);
    }
}

// The reload comes first because paying writes into block.data.
void TxMemoryDetail::LoadAndPay(TxBlockRef ref, TxBlock& block) {
    if (block.header.flags & kTxBlockPurged) ReloadBlock(ref, block);
    if (block.owed.from >= 0) PayOwedShift(block);
}

// The order matters: the purge procedure is called while the slot still names the block, and the
// accounting and the id chain both read the header before it is deleted. Clearing the slot makes
// old references fail in Resolve until a new block takes the slot. Locks are not looked at here;
// callers decide about them.
void TxMemoryDetail::FreeBlock(TxBlockRef ref, TxBlock& block) {
    TxMemoryGlobals& manager = ManagerOf(block);
    if ((block.header.flags & kTxBlockPurged) && manager.purgeProc) manager.purgeProc(ref, &manager, kTxPurgeDiscard);
    manager.allocationTotal -= AccountedBytes(block);
    std::free(block.data);
    UnlinkId(manager.State(), block);
    manager.State().slots[SlotOf(ref) - 1] = nullptr;
    delete &block;
}

// The block goes in at the head, under the id already in its header. Looking up a new id creates
// an empty chain.
void TxMemoryDetail::LinkId(TxMemoryState& state, TxBlock& block) {
    TxBlock*& head = state.idChains[block.header.blockId];
    block.idPrev = nullptr;
    block.idNext = head;
    if (head != nullptr) head->idPrev = &block;
    head = &block;
}

// The chain is found through header.blockId, so this has to run before the id changes.
void TxMemoryDetail::UnlinkId(TxMemoryState& state, TxBlock& block) {
    if (block.idPrev != nullptr) {
        block.idPrev->idNext = block.idNext;
    } else {
        auto head = state.idChains.find(block.header.blockId);
        // A block that was never linked has no idPrev either. Comparing it with the head keeps
        // such a block from disturbing a chain it is not in.
        if (head == state.idChains.end() || head->second != &block) return;
        // An emptied chain loses its map entry, so the map does not keep ids without blocks.
        if (block.idNext != nullptr) head->second = block.idNext;
        else state.idChains.erase(head);
    }
    if (block.idNext != nullptr) block.idNext->idPrev = block.idPrev;
    block.idPrev = block.idNext = nullptr;
}

// Chains run from the newest link to the oldest, so the result is sorted into slot order. The
// vector holds plain pointers, which dangle once their blocks are freed.
std::vector<TxBlock*> TxMemoryDetail::BlocksWithId(TxMemoryState& state, uint32_t id) {
    std::vector<TxBlock*> blocks;
    auto head = state.idChains.find(id);
    if (head == state.idChains.end()) return blocks;
    for (TxBlock* block = head->second; block != nullptr; block = block->idNext) blocks.push_back(block);
    std::sort(blocks.begin(), blocks.end(),
              [](const TxBlock* a, const TxBlock* b) { return SlotOf(a->header.masterSlot) < SlotOf(b->header.masterSlot); });
    return blocks;
}

// Counts the allocated room, not the elements in use: 4-byte elements with room for 10 cost the
// header plus 40 bytes. Code that changes the room or element size measures before and after and
// adds the difference to allocationTotal.
int32_t TxMemoryDetail::AccountedBytes(const TxBlock& block) {
    if (block.header.flags & kTxBlockPurged) return kTxPurgedStubBytes;
    return kTxBlockHeaderBytes + int32_t(block.header.elementSize) * block.header.allocatedCount;
}

// A failed malloc is not reported; the reserve stays null and is tried again after the next
// successful resize. A shortage before then raises at once.
void TxMemoryDetail::RecreateReserve(TxMemoryGlobals& manager) {
    TxMemoryState& state = manager.State();
    if (state.reserve == nullptr) state.reserve = std::malloc(kTxReserveBytes);
}

void TxMemoryDetail::SpendReserveAndPurge(TxMemoryGlobals& manager, int32_t bytes, TxBlockRef ref) {
    TxMemoryState& state = manager.State();
    // A reserve that is already spent ends the retry loop in ResizeData, since the raise leaves
    // it.
    if (state.reserve == nullptr) TxRaiseFailure(&manager, kTxErrOutOfMemory, int32_t(ref));
    std::free(state.reserve);
    state.reserve = nullptr;
    manager.allocationTotal -= kTxReserveBytes;
    const int32_t code = TxPurgeMemory(&manager, bytes + manager.purgeExtra, ref);
    if (code != 0) TxRaiseFailure(&manager, code, int32_t(ref));
}

// With a total of 1000, a limit of 900 and an extra of 50, the purge is asked for 150 bytes. Its
// result is not used, so a purge that reports too little freed does not by itself fail the
// caller's resize, which is already done.
void TxMemoryDetail::EnforceLimit(TxMemoryGlobals& manager, TxBlockRef excluded) {
    if (manager.allocationTotal > manager.limit) {
        int64_t amount = int64_t(manager.allocationTotal) - manager.limit + manager.purgeExtra;
        TxPurgeMemory(&manager, int32_t(std::min<int64_t>(amount, std::numeric_limits<int32_t>::max())), excluded);
    }
}

// The memory-finding loop: try the platform; when it fails, spend the
// reserve once and purge, then try again. A failed attempt leaves the
// block's storage as it was.
void TxMemoryDetail::ResizeData(TxMemoryGlobals& manager, TxBlock& block, size_t bytes) {
    TxMemoryState& state = manager.State();
    TxBlockRef ref = block.header.masterSlot;
    for (;;) {
        // At least one byte is requested, because realloc with size 0 may return null, which would
        // look like a failure here. When realloc fails, the old storage remains valid and
        // block.data still points to it.
        void* data = FailsAllocation(state, bytes) ? nullptr : std::realloc(block.data, std::max<size_t>(bytes, 1));
        if (data != nullptr) {
            block.data = static_cast<std::byte*>(data);
            break;
        }
        SpendReserveAndPurge(manager, int32_t(bytes), ref);
        // The shortage has been dealt with, so a code left by the purge must not remain as the
        // last error after a retry that succeeds.
        manager.lastError = 0;
    }
    RecreateReserve(manager);
}

namespace {

// Gives the block room for `allocated` elements and accounts for it.
void Reallocate(TxMemoryGlobals& manager, TxBlock& block, int32_t allocated) {
    // The block must be loaded, since a purged one is accounted as a stub. If ResizeData raises,
    // neither the room nor the total has changed. The limit is enforced last and spares this
    // block, because callers write to its data right afterwards.
    size_t bytes = CheckedBytes(manager, block.header.elementSize, allocated, block.header.masterSlot);
    int32_t before = TxMemoryDetail::AccountedBytes(block);
    TxMemoryDetail::ResizeData(manager, block, bytes);
    block.header.allocatedCount = allocated;
    manager.allocationTotal += TxMemoryDetail::AccountedBytes(block) - before;
    TxMemoryDetail::EnforceLimit(manager, block.header.masterSlot);
}

using TxMemoryDetail::Loaded;
using TxMemoryDetail::Touch;
using TxMemoryDetail::LoadedForReading;

// The block loaded, as its stored bytes stand.
TxBlock& LoadedOwing(TxBlockRef ref) {
    // Unlike Loaded, this neither pays an owed shift nor renews the change stamp.
    TxBlock& block = TxMemoryDetail::Resolve(ref);
    if (block.header.flags & kTxBlockPurged) [[unlikely]]
        TxMemoryDetail::ReloadBlock(ref, block);
    return block;
}

std::byte* ElementAt(TxBlock& block, int32_t index) {
    return block.data + size_t(block.header.elementSize) * size_t(index);
}

// Grows the count by n without touching the lock count.
std::byte* GrowBy(TxBlockRef ref, TxBlock& block, int32_t n) {
    // Without this test a negative n would quietly shrink the block through TxSetBlockCount. The
    // address is worked out after the count is set, as growing may have moved the storage.
    RequireIndex(n >= 0, "negative element count");
    int32_t old = block.header.count;
    TxSetBlockCount(ref, old + n);
    return ElementAt(block, old);
}

// A block that is already locked gains no further lock, so repeated appends do not pile up locks.
void LockOnceIfUnlocked(TxBlockRef ref, TxBlock& block) {
    if (block.header.lockCount == 0) TxLockBlock(ref);
}

}  // namespace


// ---------------------------------------------------------------------------
// Allocation.

TxBlockRef TxNewBlockWithId(TxMemoryGlobals* manager, int32_t elementSize, int32_t count, int32_t growQuantum,
                            uint32_t id, bool zeroFill) {
    // These are the ranges of the header's 16-bit fields. Without the test the casts below would
    // cut values, turning an element size of 65536 into 0.
    if (elementSize < 0 || elementSize > 0xFFFF || count < 0 || growQuantum < -0x8000 || growQuantum > 0x7FFF)
        throw TxCheckError("TxBlock: element size, count or grow quantum out of range");
    auto* block = new TxBlock;
    block->header.elementSize = uint16_t(elementSize);
    block->header.growQuantum = int16_t(growQuantum);
    block->header.flags = kTxDefaultPurgeLevel;
    block->header.blockId = id;
    block->header.manager = manager->State().number;
    Touch(*block);
    TxBlockRef ref = 0;
    // Until the data exists, a failure must take the half-made block back.
    struct Undo {
        TxBlock* block;
        TxBlockRef* ref;
        ~Undo() {
            if (block == nullptr) return;
            // Once a reference exists, the slot table points to the block, so it has to leave
            // through FreeBlock. Before that, deleting the object is enough.
            if (*ref != 0) TxMemoryDetail::FreeBlock(*ref, *block);
            else delete block;
        }
    } undo{block, &ref};
    // Registration precedes the allocation because Reallocate needs the reference to name the
    // block in failures and to spare it from purges.
    ref = RegisterHandle(*manager, block);
    TxMemoryDetail::LinkId(manager->State(), *block);
    // Reallocate adds only the growth in room, as the header already counts in its first
    // measurement. With 4-byte elements, a count of 10 and a quantum of 2, it adds 48 bytes on top
    // of this.
    manager->allocationTotal += kTxBlockHeaderBytes;
    Reallocate(*manager, *block, RoomFor(block->header, count));
    block->header.count = count;
    // The fill covers the spare room too, not only the counted elements.
    if (zeroFill) std::memset(block->data, 0, size_t(elementSize) * size_t(block->header.allocatedCount));
    undo.block = nullptr;
    return ref;
}

TxBlockRef TxNewBlock(TxMemoryGlobals* manager, int32_t elementSize, int32_t count, int32_t growQuantum,
                      bool zeroFill) {
    return TxNewBlockWithId(manager, elementSize, count, growQuantum, manager->currentBlockId, zeroFill);
}

// Allocating may purge other blocks, so data that points into a block needs that block locked.
// With a count of 0, data is not read and may be null.
TxBlockRef TxNewBlockFromData(TxMemoryGlobals* manager, const void* data, int32_t elementSize, int32_t count) {
    TxBlockRef ref = TxNewBlock(manager, elementSize, count, 0, false);
    if (count > 0) std::memcpy(TxMemoryDetail::Resolve(ref).data, data, size_t(elementSize) * size_t(count));
    return ref;
}

// The copy takes the manager's current block id, not the source's, and starts unlocked at the
// default purge level.
TxBlockRef TxDuplicateBlock(TxBlockRef source) {
    // Locked, the source cannot be purged while the copy is allocated.
    TxBlockLock lock(source);
    TxBlock& from = TxMemoryDetail::Resolve(source);
    TxMemoryGlobals& manager = TxMemoryDetail::ManagerOf(from);
    TxBlockRef copy = TxNewBlock(&manager, from.header.elementSize, from.header.count, from.header.growQuantum, false);
    std::memcpy(TxMemoryDetail::Resolve(copy).data, from.data, size_t(from.header.elementSize) * size_t(from.header.count));
    return copy;
}

TxBlockRef TxDuplicateBlockIfAny(TxBlockRef block) { return block == 0 ? 0 : TxDuplicateBlock(block); }

// With lock checks off, a locked block is freed all the same, and addresses taken through its
// locks become invalid.
void TxDisposeBlock(TxBlockRef ref) {
    TxBlock& block = TxMemoryDetail::Resolve(ref);
    if (block.header.lockCount != 0 && TxMemoryDetail::ManagerOf(block).State().checkLocks)
        throw TxCheckError("TxBlock: block " + std::to_string(ref) + " disposed while locked " +
                           std::to_string(block.header.lockCount) + " times");
    TxMemoryDetail::FreeBlock(ref, block);
}

void TxDisposeBlockIfAny(TxBlockRef block) {
    if (block != 0) TxDisposeBlock(block);
}

// Suits a block locked once. If more locks remain and lock checks are on, the disposal throws
// after one lock has been given up.
void TxUnlockAndDisposeBlock(TxBlockRef block) {
    TxUnlockBlock(block);
    TxDisposeBlock(block);
}

void TxUnlockCompletelyAndDispose(TxBlockRef block) {
    TxUnlockCompletely(block);
    TxDisposeBlock(block);
}

void TxUnlockCompletelyAndDisposeIfAny(TxBlockRef block) {
    if (block != 0) TxUnlockCompletelyAndDispose(block);
}

// Only counted elements are copied, without the spare room, and an owed shift is paid first. The
// copy is made before the block is touched further, so a failed vector allocation leaves the block
// alive.
std::vector<std::byte> TxDetachBlockHandle(TxBlockRef ref) {
    TxBlock& block = Loaded(ref);
    std::vector<std::byte> bytes(block.data, block.data + size_t(block.header.elementSize) * size_t(block.header.count));
    block.header.lockCount = 0;
    TxMemoryDetail::FreeBlock(ref, block);
    return bytes;
}

// ---------------------------------------------------------------------------
// Locking.

TxOwedShift TxGetOwedShift(TxBlockRef ref) { return TxMemoryDetail::Resolve(ref).owed; }

void* TxPeekOwedBlock(TxBlockRef ref, int32_t* count, TxOwedShift* owed) {
    TxBlock& block = LoadedOwing(ref);
    *count = block.header.count;
    *owed = block.owed;
    return block.data;
}

// The new record replaces the old one without paying it, so the caller must already have brought
// the stored elements into step.
void TxSetOwedShift(TxBlockRef ref, TxOwedShift owed) {
    TxBlock& block = LoadedOwing(ref);
    if (owed.from >= 0) {
        RequireIndex(block.header.elementSize >= sizeof(int32_t), "an owed shift needs elements that open with an int32");
        // A start equal to the count is allowed and owes nothing to any present element.
        RequireIndex(owed.from <= block.header.count, "owed shift past the elements");
    } else {
        // Every negative start becomes the default record, so two records that owe nothing compare
        // equal.
        owed = TxOwedShift{};
    }
    block.owed = owed;
    // The flag has to follow the record, because LoadedForReading tests only the flag; without it
    // readers would get unpaid values.
    if (owed.from >= 0)
        block.header.flags |= kTxBlockOwing;
    else
        block.header.flags &= uint16_t(~kTxBlockOwing);
    Touch(block);
}

void TxUnlockCompletely(TxBlockRef ref) {
    TxBlock& block = TxMemoryDetail::Resolve(ref);
    block.header.lockCount = 0;
    Touch(block);
}

// ---------------------------------------------------------------------------
// Header access.

int32_t TxGetElementSize(TxBlockRef ref) { return TxMemoryDetail::Resolve(ref).header.elementSize; }
int32_t TxGetBlockByteSize(TxBlockRef ref) {
    const TxBlockHeader& h = TxMemoryDetail::Resolve(ref).header;
    return int32_t(h.elementSize) * h.count;
}
int32_t TxGetGrowQuantum(TxBlockRef ref) { return TxMemoryDetail::Resolve(ref).header.growQuantum; }
// Out-of-range values are clamped here, whereas creating a block with them throws. The storage is
// not resized; the new quantum counts from the next growth on.
void TxSetGrowQuantum(TxBlockRef ref, int32_t growQuantum) {
    TxMemoryDetail::Resolve(ref).header.growQuantum = int16_t(std::clamp(growQuantum, -0x8000, 0x7FFF));
}
uint16_t TxGetBlockFlags(TxBlockRef ref) { return TxMemoryDetail::Resolve(ref).header.flags; }
uint32_t TxGetBlockId(TxBlockRef ref) { return TxMemoryDetail::Resolve(ref).header.blockId; }
void TxSetBlockId(TxBlockRef ref, uint32_t id) {
    TxBlock& block = TxMemoryDetail::Resolve(ref);
    TxMemoryState& state = TxMemoryDetail::ManagerOf(block).State();
    // Unlinking has to come before the id changes, since it finds the chain through the old id.
    TxMemoryDetail::UnlinkId(state, block);
    block.header.blockId = id;
    TxMemoryDetail::LinkId(state, block);
}
TxMemoryGlobals* TxGetBlockManager(TxBlockRef ref) { return &TxMemoryDetail::ManagerOf(TxMemoryDetail::Resolve(ref)); }
TxBlockHeader TxGetBlockHeader(TxBlockRef ref) { return TxMemoryDetail::Resolve(ref).header; }

// Only the level byte and the disposable bit are replaced, so the purged, owing and reload bits
// survive. A level of 300 is stored as 255.
void TxSetPurgeLevel(TxBlockRef ref, int32_t level, bool disposable) {
    TxBlockHeader& h = TxMemoryDetail::Resolve(ref).header;
    h.flags = uint16_t((h.flags & ~(kTxPurgeLevelMask | kTxBlockDisposable)) | uint16_t(std::clamp(level, 0, 255)) |
                       (disposable ? kTxBlockDisposable : 0));
}


// Tells whether the slot is occupied, without throwing. A reference kept after disposal answers
// true again once a new block has taken its slot.
bool TxIsValidBlock(TxBlockRef ref) {
    uint32_t number = ManagerNumberOf(ref);
    uint32_t slot = SlotOf(ref);
    TxMemoryGlobals* manager = number <= kTxMaxManagers ? gManagers[number] : nullptr;
    return manager != nullptr && slot != 0 && slot <= manager->State().slots.size() &&
           manager->State().slots[slot - 1] != nullptr;
}

// ---------------------------------------------------------------------------
// Contents.

void TxSetBlockCount(TxBlockRef ref, int32_t count) {
    // Shrinking keeps the storage, and added elements are not cleared. The address of the data may
    // change only when the room is exceeded.
    TxBlock& block = TxMemoryDetail::Resolve(ref);
    // The elements kept are paid what they are owed; new ones owe nothing.
    if (block.owed.from >= 0) [[unlikely]]
        LoadedForReading(ref);
    Touch(block);
    TxMemoryGlobals& manager = TxMemoryDetail::ManagerOf(block);
    manager.lastError = 0;
    RequireIndex(count >= 0, "negative element count");
    TxBlockHeader& h = block.header;
    if (count == h.count) return;
    // A purged block is not reloaded for this. Its accounted size is a fixed stub, so the total
    // needs no correction.
    if (h.flags & kTxBlockPurged) {
        h.count = h.allocatedCount = count;
        return;
    }
    // With room for 14, going from 10 to 13 elements changes only the count. Going to 15 with a
    // quantum of 4 reallocates for 19.
    if (h.allocatedCount >= count) {
        h.count = count;
        return;
    }
    Reallocate(manager, block, RoomFor(h, count));
    // Set last, so a failed growth leaves the old count and elements in place.
    h.count = count;
}

void* TxAppendElements(TxBlockRef ref, int32_t n, bool zeroFill) {
    // Callers expect the block to end locked at least once. Storage here may
    // move while locked, so growing needs no unlock and relock around it.
    TxBlock& block = Loaded(ref);
    std::byte* first = GrowBy(ref, block, n);
    if (zeroFill) std::memset(first, 0, size_t(block.header.elementSize) * size_t(n));
    // The lock is added only if there was none, so the caller has an extra unlock to make only in
    // that case. Locking a loaded block moves nothing, so the address stays right.
    LockOnceIfUnlocked(ref, block);
    return first;
}

void* TxInsertElements(TxBlockRef ref, int32_t index, int32_t n) {
    TxBlock& block = Loaded(ref);
    int32_t old = block.header.count;
    RequireIndex(index >= 0 && index <= old, "insertion index out of range");
    GrowBy(ref, block, n);
    size_t size = block.header.elementSize;
    // Inserting 2 elements at index 1 of 5 moves elements 1 to 4 up to 3 to 6. The opened gap
    // still holds old bytes, which the caller has to overwrite.
    std::memmove(ElementAt(block, index + n), ElementAt(block, index), size * size_t(old - index));
    LockOnceIfUnlocked(ref, block);
    return ElementAt(block, index);
}

void TxDeleteElements(TxBlockRef ref, int32_t index, int32_t n) {
    if (n == 0) return;
    TxBlock& block = Loaded(ref);
    int32_t count = block.header.count;
    // Comparing with count - n avoids a sum of index and n that could overflow. A count of 0 has
    // already returned, whatever the index.
    RequireIndex(n > 0 && index >= 0 && index <= count - n, "deletion range out of range");
    size_t size = block.header.elementSize;
    // Deleting 2 elements at index 1 of 5 moves the last 2 down to indexes 1 and 2. The room is
    // kept for later growth.
    std::memmove(ElementAt(block, index), ElementAt(block, index + n), size * size_t(count - index - n));
    block.header.count = count - n;
}

int32_t TxDropLastElement(TxBlockRef ref) {
    int32_t count = TxGetBlockCount(ref);
    if (count > 0) TxDeleteElements(ref, count - 1, 1);
    return TxGetBlockCount(ref);
}

// Each call moves all remaining elements down, so emptying a long block this way costs far more
// than dropping from the end.
int32_t TxDropFirstElement(TxBlockRef ref) {
    if (TxGetBlockCount(ref) > 0) TxDeleteElements(ref, 0, 1);
    return TxGetBlockCount(ref);
}

// Unlike TxAppendElements this adds no lock, and it answers the new element's index instead of an
// address.
int32_t TxAppendZeroElement(TxBlockRef ref) {
    TxBlock& block = Loaded(ref);
    std::byte* first = GrowBy(ref, block, 1);
    std::memset(first, 0, block.header.elementSize);
    return block.header.count - 1;
}

void TxCompactBlock(TxBlockRef ref) {
    TxBlock& block = TxMemoryDetail::Resolve(ref);
    Touch(block);
    if (block.header.flags & kTxBlockPurged) return;
    TxMemoryGlobals& manager = TxMemoryDetail::ManagerOf(block);
    // Whatever failure code the resize raises is caught here and reported as 256. The block then
    // still has its old storage.
    int32_t code = TxCatchFailure(&manager, [&] { Reallocate(manager, block, block.header.count); });
    if (code != 0) TxRaiseFailure(&manager, kTxErrOutOfMemory, int32_t(ref));
}

void TxResetBlock(TxBlockRef ref, int32_t elementSize, int32_t growQuantum) {
    TxBlock& block = TxMemoryDetail::Resolve(ref);
    Touch(block);
    // The old elements are being discarded, so what they are owed is dropped without being paid.
    block.owed = TxOwedShift{};
    block.header.flags &= uint16_t(~kTxBlockOwing);
    TxMemoryGlobals& manager = TxMemoryDetail::ManagerOf(block);
    TxBlockHeader& h = block.header;
    if (elementSize < 0 || elementSize > 0xFFFF || growQuantum < -0x8000 || growQuantum > 0x7FFF)
        throw TxCheckError("TxBlock: element size or grow quantum out of range");
    if (h.flags & kTxBlockPurged) {
        // The saved copy is dropped; the block stays purged and reloads empty.
        if (manager.purgeProc) manager.purgeProc(ref, &manager, kTxPurgeDiscard);
        h.elementSize = uint16_t(elementSize);
        h.growQuantum = int16_t(growQuantum);
        h.count = h.allocatedCount = 0;
        return;
    }
    // Empty the block first in a form that stays consistent if the resize
    // fails: the old storage, measured in the new element size.
    int32_t before = TxMemoryDetail::AccountedBytes(block);
    int64_t oldBytes = int64_t(h.elementSize) * h.allocatedCount;
    h.count = 0;
    h.elementSize = uint16_t(elementSize);
    h.growQuantum = int16_t(growQuantum);
    // Room for 10 elements of 8 bytes is 80 bytes, which holds 6 elements of 12. Rounding down
    // keeps the claimed room inside the real storage, and size 0 avoids the division.
    h.allocatedCount = elementSize == 0 ? 0 : int32_t(oldBytes / elementSize);
    manager.allocationTotal += TxMemoryDetail::AccountedBytes(block) - before;
    // A failure here leaves the block empty on its old storage and reaches
    // the caller's frame with its code, so the caller cannot mistake it for
    // success.
    Reallocate(manager, block, std::max(growQuantum, 0));
}

// Copying a block onto itself has to stop here, because the destination is emptied before the
// copy. The destination keeps its own id and grow quantum.
void TxCopyBlockContents(TxBlockRef source, TxBlockRef destination) {
    if (source == destination) return;
    TxBlockLock lock(source);
    TxBlock& from = TxMemoryDetail::Resolve(source);
    TxBlock& to = Loaded(destination);
    TxMemoryGlobals& manager = TxMemoryDetail::ManagerOf(to);
    int64_t capacity = int64_t(to.header.elementSize) * to.header.allocatedCount;
    int32_t before = TxMemoryDetail::AccountedBytes(to);
    to.header.elementSize = from.header.elementSize;
    to.header.count = 0;
    // The existing storage is measured in the source's element size, so it is reused when large
    // enough: 80 bytes take 15 elements of 4 without reallocating. If growing fails, the
    // destination is left empty but consistent.
    to.header.allocatedCount = from.header.elementSize == 0 ? 0 : int32_t(capacity / from.header.elementSize);
    manager.allocationTotal += TxMemoryDetail::AccountedBytes(to) - before;
    TxSetBlockCount(destination, from.header.count);
    std::memcpy(to.data, from.data,
                size_t(from.header.elementSize) * size_t(from.header.count));
}

// Compares bytes, not shape: four 2-byte elements can equal two 4-byte ones. The writing locks
// renew both change stamps, although nothing is changed.
bool TxBlocksEqual(TxBlockRef a, TxBlockRef b) {
    TxBlockLock lockA(a);
    TxBlockLock lockB(b);
    TxBlock& x = TxMemoryDetail::Resolve(a);
    TxBlock& y = TxMemoryDetail::Resolve(b);
    int64_t bytes = int64_t(x.header.elementSize) * x.header.count;
    if (bytes != int64_t(y.header.elementSize) * y.header.count) return false;
    return bytes == 0 || std::memcmp(x.data, y.data, size_t(bytes)) == 0;
}

// Reads the data as a row of int32 values whatever the element size, ignoring leftover bytes. For
// 3, 7, 7 it answers true with byte offset 4; when nothing matches, the offset is left untouched.
bool TxFindAdjacentEqual(TxBlockRef ref, int32_t* offset) {
    TxBlock& block = Loaded(ref);
    int32_t values = int32_t(int64_t(block.header.elementSize) * block.header.count / 4);
    for (int32_t i = 0; i + 1 < values; ++i) {
        int32_t a, b;
        std::memcpy(&a, block.data + 4 * i, 4);
        std::memcpy(&b, block.data + 4 * (i + 1), 4);
        if (a == b) {
            if (offset) *offset = 4 * i;
            return true;
        }
    }
    return false;
}

void TxMoveBytes(const void* source, void* destination, int32_t length) {
    if (length > 0) {
        std::memmove(destination, source, size_t(length));
    } else if (length < 0) {
        // A negative length names the ends of the two ranges.
        size_t n = size_t(-int64_t(length));
        // With a length of -4, the four bytes just before source go to the four just before
        // destination. Negating in 64 bits also handles the smallest int32.
        std::memmove(static_cast<std::byte*>(destination) - n, static_cast<const std::byte*>(source) - n, n);
    }
}

int32_t TxElementBytes(int32_t elementSize, int32_t n) { return elementSize * n; }

int32_t TxBlockToPascalString(TxBlockRef ref) {
    TxBlock& block = Loaded(ref);
    RequireIndex(block.header.elementSize == 1, "a length-prefixed string needs a byte block");
    int32_t length = block.header.count;
    // A length byte cannot say more than 255; going on would cut the string.
    if (length > 255) TxRaiseFailure(&TxMemoryDetail::ManagerOf(block), kTxErrStringTooLong, int32_t(ref));
    // The insertion leaves a lock behind only if the block had none. Comparing with the earlier
    // count returns exactly that lock.
    uint16_t locks = block.header.lockCount;
    // The bytes of "abc" become 3, a, b, c, and the block's count rises to 4. A second call would
    // put another length byte in front, so convert a block once.
    unsigned char* bytes = static_cast<unsigned char*>(TxInsertElements(ref, 0, 1));
    bytes[0] = static_cast<unsigned char>(length);
    if (block.header.lockCount > locks) TxUnlockBlock(ref);
    return length;
}

// Converts the block on every call and leaves it with one more lock, which the caller has to
// release.
unsigned char* TxLockPascalString(TxBlockRef ref) {
    TxBlockToPascalString(ref);
    return static_cast<unsigned char*>(TxLockBlock(ref));
}
