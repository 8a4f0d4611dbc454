#pragma once

// Private to the engine: the memory manager's internals. Nothing outside
// engine/ (apart from the engine's own tests) includes this header.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "TxMemory.h"

inline constexpr int32_t kTxSlotsPerPage = 255;
inline constexpr int32_t kTxMasterPageBytes = 1024;
inline constexpr int32_t kTxReserveBytes = 1024;
inline constexpr int32_t kTxBlockHeaderBytes = 32;
inline constexpr int32_t kTxPurgedStubBytes = 40;

struct TxMemoryState {
    uint32_t number = 0;                 // the high byte of every reference
    std::vector<TxBlock*> slots;         // kTxSlotsPerPage per master page
    int32_t currentPage = 0;
    int32_t nextFreeSlot = 0;            // index in the current page, -1: search
    void* reserve = nullptr;             // kTxReserveBytes, null while released
    // Disposing a block that is still locked is a programming error; it is
    // reported as a TxCheckError when this is on (debug builds by default).
    bool checkLocks = false;
    // Test seam: when set and answering true, the next platform allocation
    // of that many bytes fails as if the heap were exhausted.
    std::function<bool(size_t bytes)> failAllocation;
    // The first block of each id; the rest follow through TxBlock::idNext.
    std::unordered_map<uint32_t, TxBlock*> idChains;
};

namespace TxMemoryDetail {
// Managers by number (1..255); a reference's high byte picks one.
extern std::array<TxMemoryGlobals*, kTxMaxManagers + 1> gManagerTable;
TxMemoryGlobals& ManagerOf(const TxBlock& block);
// Frees a block and its slot. The lock count is the caller's business.
void FreeBlock(TxBlockRef ref, TxBlock& block);
// Puts a registered block on the chain of its id, and takes it off (a block
// on no chain is left alone).
void LinkId(TxMemoryState& state, TxBlock& block);
void UnlinkId(TxMemoryState& state, TxBlock& block);
// The blocks of one id in the order of their slots.
std::vector<TxBlock*> BlocksWithId(TxMemoryState& state, uint32_t id);
// The allocation size the manager accounts for a block.
int32_t AccountedBytes(const TxBlock& block);
// Resizes a block's data to `bytes` through the memory-finding loop; the
// block keeps its old storage when this raises.
void ResizeData(TxMemoryGlobals& manager, TxBlock& block, size_t bytes);
// Adds what a loaded block's elements are owed to them and forgets it;
// keeps the change stamp (the contents stay what they were).
void PayOwedShift(TxBlock& block);
void EnforceLimit(TxMemoryGlobals& manager, TxBlockRef excluded);
// The last resort of a failed allocation: spends the reserve and purges
// `bytes` (and the manager's extra), sparing `ref`. Raises out of memory when
// the reserve is spent already, and the purge's code when it fails.
void SpendReserveAndPurge(TxMemoryGlobals& manager, int32_t bytes, TxBlockRef ref);
// Allocates the reserve again once it was spent.
void RecreateReserve(TxMemoryGlobals& manager);
}  // namespace TxMemoryDetail
