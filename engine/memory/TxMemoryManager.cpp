/*
 * Gives each started manager a number from 1 to 255 and enters it in the manager table, the slot
 * table and the order of starting. That number is the high byte of every block reference and the
 * slot index plus one is the rest, so a reference alone leads to its manager and slot.
 * TxInitMemory makes the entries; TxDisposeMemory takes them back together with the blocks. The
 * calls that work by id share one walk over the blocks, ForEachBlock, and pass it the work to be
 * done on each.
 */
#include "TxMemory.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

#include "TxMemoryState_p.h"

// The memory managers: starting and disposing them, the newest one, and the
// blocks of a manager taken together by id.

namespace {

auto& gManagers = TxMemoryDetail::gManagerTable;
// The order of starting, so that TxCurrentMemory finds the newest manager.
std::vector<TxMemoryGlobals*> gStartOrder;

// Visits the blocks of `id` (every block for 0) in the order of their slots.
// The blocks are taken before the first visit, so a visit may free its block.
template <class Visit>
void ForEachBlock(TxMemoryGlobals& manager, uint32_t id, Visit&& visit) {
    TxMemoryState& state = manager.State();
    if (id != 0) {
        // The vector is complete before the loop starts, so a visit may take its block off the
        // id's chain, as TxChangeBlockId does, without disturbing the walk.
        for (TxBlock* block : TxMemoryDetail::BlocksWithId(state, id)) visit(TxBlockRef(block->header.masterSlot), *block);
        return;
    }
    for (size_t i = 0; i < state.slots.size(); ++i) {
        TxBlock* block = state.slots[i];
        // Slot index 0 of manager 2 gives 0x02000001. The plus one leaves reference 0 free to mean
        // no block.
        if (block != nullptr) visit(TxBlockRef((state.number << 24) | uint32_t(i + 1)), *block);
    }
}

}  // namespace

TxMemoryGlobals::TxMemoryGlobals() = default;

TxMemoryGlobals::~TxMemoryGlobals() {
    if (fState) TxDisposeMemory(this);
}

// The assignment destroys the old state, but its blocks and reserve are raw pointers that do not
// go with it. They must be freed first, as TxDisposeMemory does.
void TxMemoryGlobals::Reset(std::unique_ptr<TxMemoryState> state) { fState = std::move(state); }

void TxInitMemory(TxMemoryGlobals* manager, int32_t limit) {
    // Starting again ends the earlier run first, so a manager never holds two numbers or stands
    // twice in gStartOrder.
    if (manager->IsStarted()) TxDisposeMemory(manager);
    // Takes the lowest free number, so the number of a disposed manager is given out again. Entry
    // 0 is never used.
    uint32_t number = 1;
    while (number <= kTxMaxManagers && gManagers[number] != nullptr) ++number;
    if (number > kTxMaxManagers) throw TxCheckError("TxMemoryGlobals: more than 255 managers at once");

    manager->raiseProc = nullptr;
    manager->purgeProc = nullptr;
    manager->freeMemoryProc = nullptr;
    manager->noFrameProc = nullptr;
    manager->scratchFile = -1;
    manager->scratchFreeList = 0;
    manager->failureValue = manager->secondFailureValue = manager->lastError = 0;
    manager->failureChain = nullptr;
    auto state = std::make_unique<TxMemoryState>();
    state->number = number;
#ifndef NDEBUG
    state->checkLocks = true;
#endif
    manager->Reset(std::move(state));
    gManagers[number] = manager;
    gStartOrder.push_back(manager);

    manager->signature = 0x7777;
    // A failure outside every frame is handed on to the program's top-level
    // handler by TxRaiseFailure; the default procedure has nothing to add.
    manager->raiseProc = [](int32_t, int32_t) {};
    TxMemoryState& s = manager->State();
    s.slots.assign(kTxSlotsPerPage, nullptr);
    // The entry holds a raw pointer into the vector and is good only until the vector reallocates;
    // whoever grows the slots must set it again.
    TxMemoryDetail::gSlotTable[number] = {s.slots.data(), uint32_t(s.slots.size())};
    s.currentPage = 0;
    s.nextFreeSlot = 0;
    s.reserve = std::malloc(kTxReserveBytes);
    // Starts at 2048: 1024 bytes for the master page and 1024 for the reserve.
    manager->allocationTotal = kTxMasterPageBytes + kTxReserveBytes;
    manager->purgeExtra = 0x10000;
    manager->blockIdCounter = 1;
    manager->currentBlockId = 1;
    manager->limit = limit == 0 ? 0x7FFFFFFF : limit;
    // Tested only now, when the manager is fully entered in the tables, so that TxDisposeMemory
    // can undo everything. Freeing the null reserve there does nothing.
    if (s.reserve == nullptr) {
        TxDisposeMemory(manager);
        throw TxUnhandledFailure(kTxErrOutOfMemory, 0);
    }
}

void TxDisposeMemory(TxMemoryGlobals* manager) {
    if (!manager->IsStarted()) return;
    TxMemoryState& state = manager->State();
    for (TxBlock*& block : state.slots) {
        if (block != nullptr) {
            std::free(block->data);
            delete block;
            block = nullptr;
        }
    }
    state.idChains.clear();
    std::free(state.reserve);
    if (manager->scratchFile >= 0 && manager->purgeProc) manager->scratchFile = -1;
    // The tables are cleared before Reset, because the number is read from the state that Reset
    // destroys.
    gManagers[state.number] = nullptr;
    TxMemoryDetail::gSlotTable[state.number] = {};
    std::erase(gStartOrder, manager);
    manager->Reset(nullptr);
    manager->signature = 0;
    manager->scratchFreeList = 0;
    manager->failureChain = nullptr;
}

// When the newest manager is disposed, the one started before it becomes current again.
TxMemoryGlobals* TxCurrentMemory() { return gStartOrder.empty() ? nullptr : gStartOrder.back(); }

void TxSetPurgeProc(TxMemoryGlobals* manager, TxPurgeProc proc, int scratchFile) {
    manager->purgeProc = proc ? std::move(proc) : TxPurgeProc(&TxDefaultPurgeProc);
    manager->scratchFile = scratchFile;
    // The start call comes last and passes reference 0, as it concerns no block. The default
    // procedure reads scratchFile during it, so the descriptor must be in place.
    manager->purgeProc(0, manager, kTxPurgeStart);
}

uint32_t TxNewBlockId(TxMemoryGlobals* manager) {
    manager->currentBlockId = ++manager->blockIdCounter;
    return manager->currentBlockId;
}

void TxChangeBlockId(TxMemoryGlobals* manager, uint32_t id, uint32_t newId) {
    TxMemoryState& state = manager->State();
    ForEachBlock(*manager, id, [&](TxBlockRef, TxBlock& block) {
        // The block leaves its old chain while the header still carries the old id, and joins the
        // new chain only after the change.
        TxMemoryDetail::UnlinkId(state, block);
        block.header.blockId = newId;
        TxMemoryDetail::LinkId(state, block);
    });
}

int32_t TxGetMemoryUsed(TxMemoryGlobals* manager, uint32_t id, bool inBytes) {
    int64_t sum = 0;
    ForEachBlock(*manager, id, [&](TxBlockRef, TxBlock& block) {
        // Widened to 64 bits before multiplying. A block of 100 elements of 8 bytes adds 800 in
        // bytes, or else 100; the total is capped at the largest int32_t.
        sum += inBytes ? int64_t(block.header.elementSize) * block.header.count : block.header.count;
    });
    return int32_t(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
}

void TxDisposeBlocksById(TxMemoryGlobals* manager, uint32_t id, bool plain) {
    ForEachBlock(*manager, id, [&](TxBlockRef ref, TxBlock& block) {
        if (!plain) block.header.lockCount = 0;
        TxMemoryDetail::FreeBlock(ref, block);
    });
}

void TxUnlockBlocksById(TxMemoryGlobals* manager, uint32_t id, bool completely) {
    ForEachBlock(*manager, id, [&](TxBlockRef ref, TxBlock&) {
        if (completely) TxUnlockCompletely(ref);
        else TxUnlockBlock(ref);
    });
}

// A linear search through every manager that matches only the exact start of a block's data. A
// pointer into the middle of a block gives 0, and so does an address the block had before its
// storage moved.
TxBlockRef TxHandleFromData(const void* data) {
    for (TxMemoryGlobals* manager : gStartOrder) {
        TxMemoryState& state = manager->State();
        for (size_t i = 0; i < state.slots.size(); ++i)
            if (state.slots[i] != nullptr && state.slots[i]->data == data) return (state.number << 24) | uint32_t(i + 1);
    }
    return 0;
}
