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

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// A shift owed to the tail of a block whose elements open with an int32
// (the run lists): the elements from `from` on hold `amount` less than
// their values say. A run of inserts into a long list then moves only the
// elements between one insert and the next instead of every element after
// each. Every access through this header's functions (locks, peeks, copies,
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

// One block: its header and its element data. The data lives in one malloc
// allocation so that growth can use realloc; the header stays in this
// object, which never moves while the block exists. Only the engine's memory
// code makes and changes these; they are here so that the reads below, done
// many times a line, are inline.
struct TxBlock {
    TxBlockHeader header;
    std::byte* data = nullptr;
    // While purged: the start and end offsets of the saved bytes in the
    // scratch file.
    int32_t savedStart = 0;
    int32_t savedEnd = 0;
    // Renewed whenever the contents may change (see TxGetChangeStamp).
    uint64_t changeStamp = 0;
    // The other blocks of the same id (TxMemoryState::idChains), so that the
    // blocks of one document are found without walking every slot.
    TxBlock* idPrev = nullptr;
    TxBlock* idNext = nullptr;
    // What the elements from owed.from on are owed (TxSetOwedShift).
    TxOwedShift owed;
};

inline constexpr uint32_t kTxMaxManagers = 255;

namespace TxMemoryDetail {
// The master slots of each manager by its number (1..255; a reference's high
// byte picks one): the manager's slot vector, mirrored here whenever it is
// made, grown or dropped, so that resolving a reference is two loads.
struct SlotTable {
    TxBlock* const* blocks = nullptr;
    uint32_t size = 0;
};
extern std::array<SlotTable, kTxMaxManagers + 1> gSlotTable;
// The last change stamp handed out; every stamp is new.
extern uint64_t gLastChangeStamp;
[[noreturn]] void NoLiveBlock(TxBlockRef block);
[[noreturn]] void LockCountOverflow();
[[noreturn]] void ElementIndexOutOfRange();
// Raises the reload of a purged block; does nothing for a loaded one.
void ReloadBlock(TxBlockRef ref, TxBlock& block);
// Reloads a purged block and pays what its elements are owed: the rare
// cases of every access, kept out of line.
void LoadAndPay(TxBlockRef ref, TxBlock& block);

// The block behind a reference; a TxCheckError for a dead or foreign one.
inline TxBlock& Resolve(TxBlockRef ref) {
    const SlotTable& table = gSlotTable[ref >> 24];
    const uint32_t slot = ref & 0x00FFFFFFu;
    if (slot == 0 || slot > table.size) [[unlikely]]
        NoLiveBlock(ref);
    TxBlock* block = table.blocks[slot - 1];
    if (block == nullptr) [[unlikely]]
        NoLiveBlock(ref);
    return *block;
}

inline void Touch(TxBlock& block) { block.changeStamp = ++gLastChangeStamp; }

// The block loaded, for reading only: a purged block is reloaded first and
// what its elements are owed is paid.
inline TxBlock& LoadedForReading(TxBlockRef ref) {
    TxBlock& block = Resolve(ref);
    if (block.header.flags & (kTxBlockPurged | kTxBlockOwing)) [[unlikely]]
        LoadAndPay(ref, block);
    return block;
}

// The block loaded; whoever asks may write it, so its stamp is renewed.
inline TxBlock& Loaded(TxBlockRef ref) {
    TxBlock& block = LoadedForReading(ref);
    Touch(block);
    return block;
}
}  // namespace TxMemoryDetail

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

// Locking. The reads and locks are inline: the engine reaches its blocks
// many times a line.
inline void* TxLockBlock(TxBlockRef ref) {
    TxBlock& block = TxMemoryDetail::Loaded(ref);
    if (block.header.lockCount == 0xFFFF) [[unlikely]]
        TxMemoryDetail::LockCountOverflow();
    ++block.header.lockCount;
    ++block.header.accessCount;
    return block.data;
}
inline void TxUnlockBlock(TxBlockRef ref) {
    TxBlock& block = TxMemoryDetail::Resolve(ref);
    // An unmatched unlock is a caller's slip; the count never wraps around.
    if (block.header.lockCount > 0) --block.header.lockCount;
    // What was written through the lock is now all there.
    TxMemoryDetail::Touch(block);
}
void TxUnlockCompletely(TxBlockRef block);
inline int32_t TxGetLockCount(TxBlockRef ref) { return TxMemoryDetail::Resolve(ref).header.lockCount; }
// The address of element `index` (the count itself allowed: one past the
// last); locks the block once more when `lock` is set. The address may be
// written through, so the block's change stamp is renewed.
inline void* TxGetElementPtr(TxBlockRef ref, int32_t index, int32_t /*ignored*/, bool lock) {
    TxBlock& block = TxMemoryDetail::Loaded(ref);
    if (index < 0 || index > block.header.count) [[unlikely]]
        TxMemoryDetail::ElementIndexOutOfRange();
    if (lock) TxLockBlock(ref);
    return block.data + size_t(block.header.elementSize) * size_t(index);
}

// Reading without writing: locks and unlocks the block like TxLockBlock
// and TxUnlockBlock but keeps its change stamp; answers the block's element
// count too.
inline const void* TxLockBlockForReading(TxBlockRef ref, int32_t* count) {
    TxBlock& block = TxMemoryDetail::LoadedForReading(ref);
    if (block.header.lockCount == 0xFFFF) [[unlikely]]
        TxMemoryDetail::LockCountOverflow();
    ++block.header.lockCount;
    ++block.header.accessCount;
    *count = block.header.count;
    return block.data;
}
inline const void* TxLockBlockForReading(TxBlockRef ref) {
    int32_t count;
    return TxLockBlockForReading(ref, &count);
}
inline void TxUnlockBlockForReading(TxBlockRef ref) {
    TxBlock& block = TxMemoryDetail::Resolve(ref);
    if (block.header.lockCount > 0) --block.header.lockCount;
}
// The block's data for one read on the spot: reloads a purged block but
// takes no lock, so the address is good only until the next call into the
// engine. For getters that copy a field out at once.
inline const void* TxPeekBlock(TxBlockRef ref) { return TxMemoryDetail::LoadedForReading(ref).data; }
// The same, answering the block's element count too.
inline const void* TxPeekBlock(TxBlockRef ref, int32_t* count) {
    const TxBlock& block = TxMemoryDetail::LoadedForReading(ref);
    *count = block.header.count;
    return block.data;
}
// A number that changes whenever the block's contents may have changed:
// renewed by every lock and unlock for writing, access to an element's
// place (TxGetElementPtr) and change of count; kept by reading locks,
// peeks and copies of an element out (TxGetElement).
// No two blocks, nor two states of one block, share a stamp, so a copy
// taken under one stamp stays exact while the block answers the same one.
inline uint64_t TxGetChangeStamp(TxBlockRef ref) { return TxMemoryDetail::Resolve(ref).changeStamp; }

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
inline int32_t TxGetBlockCount(TxBlockRef ref) { return TxMemoryDetail::Resolve(ref).header.count; }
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
// Copies element `index` out; a read: the change stamp is kept.
inline void TxGetElement(TxBlockRef ref, int32_t index, void* buffer) {
    const TxBlock& block = TxMemoryDetail::LoadedForReading(ref);
    if (index < 0 || index >= block.header.count) [[unlikely]]
        TxMemoryDetail::ElementIndexOutOfRange();
    std::memcpy(buffer, block.data + size_t(block.header.elementSize) * size_t(index), block.header.elementSize);
}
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
