#pragma once

// Relocatable memory blocks: arrays of fixed-size elements behind stable
// 32-bit references. A block's storage may move whenever it is resized or
// reloaded; an address into a block is valid only while the block is locked
// and no operation resizes it. Every TxLockBlock is matched by exactly one
// TxUnlockBlock (TxBlockLock does it by RAII); lock counts are observable.
//
// The manager (TxMemoryGlobals) owns every block. A reference holds the
// manager's number in its high 8 bits and the 1-based master slot in the low
// 24 bits, so a block is found from its reference alone. Disposing a block
// clears its slot, which the next new block may reuse.
//
// Purging (moving unlocked blocks to a scratch file when memory runs short)
// is complete but off unless a purge procedure is installed.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "TxFailure.h"
#include "TxTypes.h"

struct TxMemoryState;

// The 32-byte block header, in the documented order.
struct TxBlockHeader {
    uint16_t elementSize = 0;
    int16_t growQuantum = 0;
    int32_t count = 0;
    int32_t allocatedCount = 0;
    uint32_t masterSlot = 0;   // the block's own reference
    uint16_t lockCount = 0;
    uint16_t flags = 0;
    uint32_t blockId = 0;
    uint32_t accessCount = 0;
    uint32_t manager = 0;      // the manager's number
};
static_assert(sizeof(TxBlockHeader) == 32);

// Header flag bits.
inline constexpr uint16_t kTxPurgeLevelMask = 0x00FF;
inline constexpr uint16_t kTxReloadNesting = 0x0100;
inline constexpr uint16_t kTxReloadNestingMask = 0x0F00;
inline constexpr uint16_t kTxBlockDisposable = 0x2000;
// The elements owe a shift not yet paid (TxOwedShift below).
inline constexpr uint16_t kTxBlockOwing = 0x4000;
inline constexpr uint16_t kTxBlockPurged = 0x8000;
inline constexpr uint16_t kTxDefaultPurgeLevel = 0x0080;

// Purge procedure verbs.
enum TxPurgeVerb : int32_t { kTxPurgeStart = 0, kTxPurgeBlock = 1, kTxPurgeReload = 2, kTxPurgeDiscard = 3 };

using TxPurgeProc = std::function<int32_t(TxBlockRef block, TxMemoryGlobals* manager, int32_t verb)>;
using TxFreeMemoryProc = std::function<int32_t(TxMemoryGlobals* manager, TxBlockRef excluded, int32_t amount)>;
using TxRaiseProc = std::function<void(int32_t code, int32_t value)>;
using TxNoFrameProc = std::function<void(TxMemoryGlobals* manager)>;

// The memory manager. The caller owns the storage; TxInitMemory fills it.
class TxMemoryGlobals {
public:
    TxMemoryGlobals();
    ~TxMemoryGlobals();
    TxMemoryGlobals(const TxMemoryGlobals&) = delete;
    TxMemoryGlobals& operator=(const TxMemoryGlobals&) = delete;

    uint16_t signature = 0;           // 0x7777 once started
    int32_t allocationTotal = 0;      // bytes held (see TxInitMemory)
    int32_t limit = 0;                // purge above this total
    int32_t purgeExtra = 0;           // purges free this much beyond the need
    TxRaiseProc raiseProc;            // a failure with no frame
    TxPurgeProc purgeProc;            // empty: purging off
    TxFreeMemoryProc freeMemoryProc;  // asked first when memory must be found
    int scratchFile = -1;             // file descriptor of the default purge procedure
    TxBlockRef scratchFreeList = 0;   // sorted (start, end) pairs of free scratch extents
    uint32_t blockIdCounter = 0;
    uint32_t currentBlockId = 0;
    int32_t failureValue = 0;
    TxFailureFrame* failureChain = nullptr;
    int32_t secondFailureValue = 0;
    TxNoFrameProc noFrameProc;
    int32_t lastError = 0;

    // Engine internals (master slots, the reserve, test seams).
    TxMemoryState& State() { return *fState; }
    bool IsStarted() const { return fState != nullptr; }
    void Reset(std::unique_ptr<TxMemoryState> state);

private:
    std::unique_ptr<TxMemoryState> fState;
};

// Manager.
void TxInitMemory(TxMemoryGlobals* manager, int32_t limit);
void TxDisposeMemory(TxMemoryGlobals* manager);
void TxSetPurgeProc(TxMemoryGlobals* manager, TxPurgeProc proc, int scratchFile);
uint32_t TxNewBlockId(TxMemoryGlobals* manager);
void TxChangeBlockId(TxMemoryGlobals* manager, uint32_t id, uint32_t newId);
int32_t TxGetMemoryUsed(TxMemoryGlobals* manager, uint32_t id, bool inBytes);
void TxDisposeBlocksById(TxMemoryGlobals* manager, uint32_t id, bool plain);
void TxUnlockBlocksById(TxMemoryGlobals* manager, uint32_t id, bool completely);
int32_t TxPurgeBlocksById(TxMemoryGlobals* manager, uint32_t id);
// The purge routine: frees at least `amount` bytes, sparing `excluded`.
int32_t TxPurgeMemory(TxMemoryGlobals* manager, int32_t amount, TxBlockRef excluded);
// The default purge procedure over the manager's scratch file.
int32_t TxDefaultPurgeProc(TxBlockRef block, TxMemoryGlobals* manager, int32_t verb);

// Allocation.
TxBlockRef TxNewBlock(TxMemoryGlobals* manager, int32_t elementSize, int32_t count, int32_t growQuantum,
                      bool zeroFill);
TxBlockRef TxNewBlockWithId(TxMemoryGlobals* manager, int32_t elementSize, int32_t count, int32_t growQuantum,
                            uint32_t id, bool zeroFill = false);
TxBlockRef TxNewBlockFromData(TxMemoryGlobals* manager, const void* data, int32_t elementSize, int32_t count);
TxBlockRef TxDuplicateBlock(TxBlockRef block);
TxBlockRef TxDuplicateBlockIfAny(TxBlockRef block);
void TxDisposeBlock(TxBlockRef block);
void TxDisposeBlockIfAny(TxBlockRef block);
void TxUnlockAndDisposeBlock(TxBlockRef block);
void TxUnlockCompletelyAndDispose(TxBlockRef block);
void TxUnlockCompletelyAndDisposeIfAny(TxBlockRef block);
// Takes the block's bytes out of the manager; the block ceases to exist.
std::vector<std::byte> TxDetachBlockHandle(TxBlockRef block);

// Locking.
void* TxLockBlock(TxBlockRef block);
void TxUnlockBlock(TxBlockRef block);
void TxUnlockCompletely(TxBlockRef block);
int32_t TxGetLockCount(TxBlockRef block);
void* TxGetElementPtr(TxBlockRef block, int32_t index, int32_t ignored, bool lock);

// Reading without writing: locks and unlocks the block like TxLockBlock
// and TxUnlockBlock but keeps its change stamp.
const void* TxLockBlockForReading(TxBlockRef block);
// The same, answering the block's element count too.
const void* TxLockBlockForReading(TxBlockRef block, int32_t* count);
void TxUnlockBlockForReading(TxBlockRef block);
// The block's data for one read on the spot: reloads a purged block but
// takes no lock, so the address is good only until the next call into the
// engine. For getters that copy a field out at once.
const void* TxPeekBlock(TxBlockRef block);
// The same, answering the block's element count too.
const void* TxPeekBlock(TxBlockRef block, int32_t* count);
// A number that changes whenever the block's contents may have changed:
// renewed by every lock and unlock for writing, access to an element's
// place (TxGetElementPtr) and change of count; kept by reading locks,
// peeks and copies of an element out (TxGetElement).
// No two blocks, nor two states of one block, share a stamp, so a copy
// taken under one stamp stays exact while the block answers the same one.
uint64_t TxGetChangeStamp(TxBlockRef block);

// A shift owed to the tail of a block whose elements open with an int32
// (the run lists): the elements from `from` on hold `amount` less than
// their values say. A run of inserts into a long list then moves only the
// elements between one insert and the next instead of every element after
// each. Every access through the functions above (locks, peeks, copies,
// element and count changes, purging) pays what is owed first, without a
// new change stamp, so only code that asks for the owed form below ever
// sees it.
struct TxOwedShift {
    int32_t from = -1;  // none when negative
    int32_t amount = 0;
    bool Owed() const { return from >= 0; }
    // What element `index` is owed.
    int32_t At(size_t index) const { return from >= 0 && index >= size_t(from) ? amount : 0; }
    friend bool operator==(const TxOwedShift&, const TxOwedShift&) = default;
};
TxOwedShift TxGetOwedShift(TxBlockRef block);
// The stored elements as they stand and what they owe, not paid; reloads a
// purged block, takes no lock and keeps the change stamp. Whoever writes
// through it keeps the elements and the owed shift together in step.
void* TxPeekOwedBlock(TxBlockRef block, int32_t* count, TxOwedShift* owed);
// Records the shift the elements now owe (none: from < 0), as a change of
// the contents: the block takes a new change stamp. The element size must
// hold an int32 and `from` an element or the count.
void TxSetOwedShift(TxBlockRef block, TxOwedShift owed);

// Header access.
int32_t TxGetBlockCount(TxBlockRef block);
int32_t TxGetElementSize(TxBlockRef block);
int32_t TxGetBlockByteSize(TxBlockRef block);
int32_t TxGetGrowQuantum(TxBlockRef block);
void TxSetGrowQuantum(TxBlockRef block, int32_t growQuantum);
uint16_t TxGetBlockFlags(TxBlockRef block);
uint32_t TxGetBlockId(TxBlockRef block);
void TxSetBlockId(TxBlockRef block, uint32_t id);
TxMemoryGlobals* TxGetBlockManager(TxBlockRef block);
TxBlockHeader TxGetBlockHeader(TxBlockRef block);
void TxSetPurgeLevel(TxBlockRef block, int32_t level, bool disposable);
// The block whose data begins at `data`, or 0.
TxBlockRef TxHandleFromData(const void* data);
// Whether a reference names a live block.
bool TxIsValidBlock(TxBlockRef block);

// Contents.
void TxSetBlockCount(TxBlockRef block, int32_t count);
void* TxAppendElements(TxBlockRef block, int32_t n, bool zeroFill);
void* TxInsertElements(TxBlockRef block, int32_t index, int32_t n);
void TxDeleteElements(TxBlockRef block, int32_t index, int32_t n);
int32_t TxDropLastElement(TxBlockRef block);
int32_t TxDropFirstElement(TxBlockRef block);
int32_t TxAppendZeroElement(TxBlockRef block);
void TxGetElement(TxBlockRef block, int32_t index, void* buffer);
void TxCompactBlock(TxBlockRef block);
void TxResetBlock(TxBlockRef block, int32_t elementSize, int32_t growQuantum);
void TxCopyBlockContents(TxBlockRef source, TxBlockRef destination);
bool TxBlocksEqual(TxBlockRef a, TxBlockRef b);
bool TxFindAdjacentEqual(TxBlockRef block, int32_t* offset);
void TxMoveBytes(const void* source, void* destination, int32_t length);
int32_t TxElementBytes(int32_t elementSize, int32_t n);
int32_t TxBlockToPascalString(TxBlockRef block);
unsigned char* TxLockPascalString(TxBlockRef block);

// Scoped lock: locks on construction, unlocks once on destruction, also
// while a failure passes.
class TxBlockLock {
public:
    explicit TxBlockLock(TxBlockRef block) : fBlock(block), fData(TxLockBlock(block)) {}
    ~TxBlockLock() {
        if (fBlock != 0) TxUnlockBlock(fBlock);
    }
    TxBlockLock(const TxBlockLock&) = delete;
    TxBlockLock& operator=(const TxBlockLock&) = delete;

    void* Data() const { return fData; }
    template <class T>
    T* As() const { return static_cast<T*>(fData); }
    // Takes over an unlock the callee left to the caller (TxAppendElements).
    static TxBlockLock Adopt(TxBlockRef block, void* data) { return TxBlockLock(block, data); }
    TxBlockLock(TxBlockLock&& other) noexcept : fBlock(other.fBlock), fData(other.fData) { other.fBlock = 0; }

private:
    TxBlockLock(TxBlockRef block, void* data) : fBlock(block), fData(data) {}
    TxBlockRef fBlock;
    void* fData;
};

// Scoped read-only lock: keeps the block's change stamp.
class TxBlockReadLock {
public:
    explicit TxBlockReadLock(TxBlockRef block) : fBlock(block), fData(TxLockBlockForReading(block, &fCount)) {}
    ~TxBlockReadLock() { TxUnlockBlockForReading(fBlock); }
    TxBlockReadLock(const TxBlockReadLock&) = delete;
    TxBlockReadLock& operator=(const TxBlockReadLock&) = delete;
    template <class T>
    const T* As() const { return static_cast<const T*>(fData); }
    // The element count when locked (reading cannot change it).
    int32_t Count() const { return fCount; }

private:
    TxBlockRef fBlock;
    int32_t fCount = 0;
    const void* fData;
};

// Owns a block until released: disposes it when a failure passes.
class TxBlockOwner {
public:
    explicit TxBlockOwner(TxBlockRef block = 0) : fBlock(block) {}
    ~TxBlockOwner() { TxUnlockCompletelyAndDisposeIfAny(fBlock); }
    TxBlockOwner(const TxBlockOwner&) = delete;
    TxBlockOwner& operator=(const TxBlockOwner&) = delete;
    TxBlockRef Get() const { return fBlock; }
    TxBlockRef Release() { TxBlockRef b = fBlock; fBlock = 0; return b; }

private:
    TxBlockRef fBlock;
};
