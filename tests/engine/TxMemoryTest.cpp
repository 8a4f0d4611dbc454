/*
 * These tests drive a block memory manager in which callers hold numeric references instead of
 * pointers. A reference leads through a table of slots to a block with a header and elements, and
 * a block's bytes are reached by locking, peeking or asking for an element's address. Failures
 * travel as codes through linked frames, which TxCatchFailure sets up and TxRaiseFailure unwinds.
 * Hooks in the manager's state make allocation fail or switch on lock checks, so error paths run
 * on demand. Each test gets a fresh manager from the fixture, so slot numbers, totals and ids do
 * not depend on test order.
 */
#include "TxMemory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "TxMemoryState_p.h"

namespace {

// Owns one manager for the length of a test. Blocks a test leaves behind are not disposed one by
// one; TearDown disposes the manager as a whole.
class TxMemoryTest : public ::testing::Test {
protected:
    void SetUp() override { TxInitMemory(&fManager, 0); }
    void TearDown() override { TxDisposeMemory(&fManager); }

    // Makes a block of one-byte elements, so count and byte size are the same number and the tests
    // can use either. No terminating zero is stored.
    TxBlockRef Bytes(const std::string& text) {
        return TxNewBlockFromData(&fManager, text.data(), 1, int32_t(text.size()));
    }
    // Copies the bytes out while the lock is held and releases it on return, so calling this
    // leaves the lock count as it was. Because it locks, it also brings a purged block back.
    std::string Text(TxBlockRef block) {
        TxBlockLock lock(block);
        return std::string(lock.As<char>(), size_t(TxGetBlockByteSize(block)));
    }

    TxMemoryGlobals fManager;
};

TEST_F(TxMemoryTest, StartsWithThePagesAndReserveCounted) {
    EXPECT_EQ(fManager.signature, 0x7777);
    EXPECT_EQ(fManager.allocationTotal, 2048);
    EXPECT_EQ(fManager.limit, 0x7FFFFFFF);
    EXPECT_EQ(fManager.currentBlockId, 1u);
}

// The quantum is spare room added on top of the requested count whenever storage has to grow. With
// count 3 and quantum 5 the block starts with room for 8 elements.
TEST_F(TxMemoryTest, SetCountKeepsAllocationWhenShrinkingAndAddsQuantumWhenGrowing) {
    TxBlockRef block = TxNewBlock(&fManager, 4, 3, 5, true);
    EXPECT_EQ(TxGetBlockHeader(block).allocatedCount, 8);
    // Taken after creation, so the later comparison measures only what the resize adds.
    int32_t total = fManager.allocationTotal;
    TxSetBlockCount(block, 3);  // unchanged
    EXPECT_EQ(fManager.allocationTotal, total);
    TxSetBlockCount(block, 1);
    EXPECT_EQ(TxGetBlockCount(block), 1);
    EXPECT_EQ(TxGetBlockHeader(block).allocatedCount, 8);
    // 20 elements do not fit in 8, so the storage becomes 20 + 5 = 25. The total rises by 17
    // elements of 4 bytes, which is 68.
    TxSetBlockCount(block, 20);
    EXPECT_EQ(TxGetBlockHeader(block).allocatedCount, 25);
    EXPECT_EQ(fManager.allocationTotal, total + (25 - 8) * 4);
    TxDisposeBlock(block);
    // Disposal gives back the grown size, not the size at creation; otherwise the total would not
    // return to its starting value.
    EXPECT_EQ(fManager.allocationTotal, 2048);
}

TEST_F(TxMemoryTest, InsertAtTheEndAppendsAndDeleteNothingIsANoOp) {
    TxBlockRef block = Bytes("abc");
    // Position 3 equals the count, which is allowed and means append. The block comes back locked
    // so that the pointer stays usable, and the caller owes one unlock.
    char* at = static_cast<char*>(TxInsertElements(block, 3, 2));
    std::memcpy(at, "de", 2);
    TxUnlockBlock(block);
    EXPECT_EQ(Text(block), "abcde");
    at = static_cast<char*>(TxInsertElements(block, 1, 1));
    *at = 'X';
    TxUnlockBlock(block);
    EXPECT_EQ(Text(block), "aXbcde");
    TxDeleteElements(block, 2, 0);
    EXPECT_EQ(Text(block), "aXbcde");
    // Takes out the two elements at positions 1 and 2, 'X' and 'b'. Unlike insertion, deletion
    // hands out no pointer and leaves no lock.
    TxDeleteElements(block, 1, 2);
    EXPECT_EQ(Text(block), "acde");
    EXPECT_EQ(TxGetLockCount(block), 0);
}

// Growing may move the storage, so a pointer obtained from an earlier lock must be replaced by the
// one the append returns. The caller's single lock carries over: the count is 1 afterwards, not 2.
TEST_F(TxMemoryTest, AppendToABlockLockedOnceLeavesOneLockForTheCaller) {
    TxBlockRef block = Bytes("ab");
    TxLockBlock(block);
    char* at = static_cast<char*>(TxAppendElements(block, 2, true));
    // The last argument asks for the new elements to be zeroed. With false their contents should
    // not be relied on.
    EXPECT_EQ(at[0], 0);
    at[0] = 'c';
    EXPECT_EQ(TxGetLockCount(block), 1);
    TxUnlockBlock(block);
    EXPECT_EQ(TxGetLockCount(block), 0);

    TxAppendElements(block, 1, false);  // unlocked: comes back locked once
    EXPECT_EQ(TxGetLockCount(block), 1);
    TxUnlockBlock(block);
    EXPECT_EQ(TxGetLockCount(block), 0);
    EXPECT_EQ(TxGetBlockCount(block), 5);
}

// Each lock needs its own unlock, while TxUnlockCompletely drops all that remain in one call.
TEST_F(TxMemoryTest, LocksNestAndUnlockCompletelyClearsThem) {
    TxBlockRef block = Bytes("x");
    TxLockBlock(block);
    TxLockBlock(block);
    EXPECT_EQ(TxGetLockCount(block), 2);
    TxUnlockBlock(block);
    EXPECT_EQ(TxGetLockCount(block), 1);
    TxLockBlock(block);
    TxUnlockCompletely(block);
    EXPECT_EQ(TxGetLockCount(block), 0);
    // The access count goes up with each of the three lock calls and is not lowered by unlocking,
    // so it differs from the lock count.
    EXPECT_EQ(TxGetBlockHeader(block).accessCount, 3u);
}

// A Pascal string keeps its length in one leading byte, so 255 characters is the most it can hold.
TEST_F(TxMemoryTest, PascalStringAtTheLimitAndOnePast) {
    TxBlockRef ok = Bytes(std::string(255, 'a'));
    // On success the text comes back locked with the length in front, and a single unlock ends the
    // use.
    unsigned char* text = TxLockPascalString(ok);
    EXPECT_EQ(text[0], 255);
    EXPECT_EQ(text[1], 'a');
    TxUnlockBlock(ok);
    EXPECT_EQ(TxGetLockCount(ok), 0);

    TxBlockRef tooLong = Bytes(std::string(256, 'a'));
    EXPECT_EQ(TxCatchFailure(&fManager, [&] { TxLockPascalString(tooLong); }), kTxErrStringTooLong);
    EXPECT_EQ(TxGetBlockCount(tooLong), 256);  // untouched
    // A refused conversion must not leave a lock behind, since the caller never received a pointer
    // to release.
    EXPECT_EQ(TxGetLockCount(tooLong), 0);
    EXPECT_EQ(TxCatchFailure(&fManager, [&] { TxBlockToPascalString(tooLong); }), kTxErrStringTooLong);
}

TEST_F(TxMemoryTest, NestedFramesUnwindEveryLock) {
    TxBlockRef a = Bytes("outer");
    TxBlockRef b = Bytes("inner");
    int32_t innerCode = 0;
    int32_t outer = TxCatchFailure(&fManager, [&] {
        TxBlockLock lockA(a);
        innerCode = TxCatchFailure(&fManager, [&] {
            TxBlockLock lockB(b);
            TxLockBlock(b);  // the pattern of a routine that unlocks in its frame
            // Adopt takes over the lock made on the line before without adding one, so the count
            // stays at 2: one for lockB and one for this object. Both are released when the
            // failure unwinds the scope.
            TxBlockLock again = TxBlockLock::Adopt(b, nullptr);
            EXPECT_EQ(TxGetLockCount(b), 2);
            TxRaiseFailure(&fManager, 1234, 7);
        });
        EXPECT_EQ(TxGetLockCount(b), 0);
        // Only the inner frame has ended here. The lock on the outer block belongs to a scope that
        // is still running and must survive until the second raise.
        EXPECT_EQ(TxGetLockCount(a), 1);
        TxRaiseFailure(&fManager, innerCode, 8);  // pass it on
    });
    EXPECT_EQ(innerCode, 1234);
    EXPECT_EQ(outer, 1234);
    // The second raise passes on the same code but a new value, so the manager remembers 1234
    // together with 8 and no longer the 7.
    EXPECT_EQ(fManager.lastError, 1234);
    EXPECT_EQ(fManager.failureValue, 8);
    // Both frames must be unlinked by now; one left in the chain would point into a scope that has
    // ended.
    EXPECT_EQ(fManager.failureChain, nullptr);
    EXPECT_EQ(TxGetLockCount(a), 0);
    EXPECT_EQ(TxGetLockCount(b), 0);
}

TEST_F(TxMemoryTest, FailureWithNoFrameReachesTheTopLevelHandler) {
    int32_t raisedWith = 0;
    // The handler just records the code and returns. Returning from it does not resume the caller,
    // because the exception is still thrown.
    fManager.raiseProc = [&](int32_t code, int32_t) { raisedWith = code; };
    try {
        TxRaiseFailure(&fManager, 256, 0);
        FAIL() << "a failure without a frame must not return";
    } catch (const TxUnhandledFailure& failure) {
        // The exception carries two codes: the missing frame is the failure being reported, and
        // the code first raised, 256, is kept beside it.
        EXPECT_EQ(failure.GetCode(), kTxErrNoFrame);
        EXPECT_EQ(failure.GetFailureCode(), 256);
    }
    EXPECT_EQ(raisedWith, kTxErrNoFrame);

    // Popping with no frame linked is the same kind of failure; a no-frame
    // procedure, when set, is told instead of the raise procedure.
    int noFrameCalls = 0;
    // Cleared so that the zero checked at the end proves the raise procedure was not called a
    // second time.
    raisedWith = 0;
    fManager.noFrameProc = [&](TxMemoryGlobals*) { ++noFrameCalls; };
    EXPECT_THROW(TxPopFailureFrame(&fManager), QMException);
    EXPECT_EQ(noFrameCalls, 1);
    EXPECT_EQ(raisedWith, 0);
}

// A result of 0 or the expected code is returned to the caller, and another code is raised. With 5
// expected, 0 and 5 come back while 6 ends up in the frame.
TEST_F(TxMemoryTest, RaiseUnlessExpected) {
    EXPECT_EQ(TxRaiseUnlessExpected(&fManager, 5, 0), 0);
    EXPECT_EQ(TxRaiseUnlessExpected(&fManager, 5, 5), 5);
    EXPECT_EQ(TxCatchFailure(&fManager, [&] { TxRaiseUnlessExpected(&fManager, 5, 6); }), 6);
    EXPECT_EQ(TxIoResult(0x12340005), 5);
}

TEST_F(TxMemoryTest, OutOfMemorySpendsTheReserveThenRaises256AndLeavesTheBlockAlone) {
    TxBlockRef block = Bytes("keep");
    // Refuses only requests above 1000 bytes, so small allocations still work while the growth to
    // 5000 bytes fails.
    fManager.State().failAllocation = [](size_t bytes) { return bytes > 1000; };
    int32_t code = TxCatchFailure(&fManager, [&] { TxSetBlockCount(block, 5000); });
    EXPECT_EQ(code, kTxErrOutOfMemory);
    // The count may change only once the new storage exists. If it were set earlier, the block
    // would claim 5000 elements while holding 4.
    EXPECT_EQ(TxGetBlockCount(block), 4);
    EXPECT_EQ(Text(block), "keep");
    fManager.State().failAllocation = nullptr;
    TxSetBlockCount(block, 5000);  // the next attempt resizes the same block
    EXPECT_EQ(TxGetBlockCount(block), 5000);
}

// A reset discards the old contents even when it fails, unlike a failed resize, which keeps them.
// The block must still be usable afterwards, with its new element size and no elements.
TEST_F(TxMemoryTest, FailedResetRaisesAndLeavesAnEmptyConsistentBlock) {
    TxBlockRef block = TxNewBlock(&fManager, 4, 10, 0, true);
    fManager.State().failAllocation = [](size_t) { return true; };
    int32_t code = TxCatchFailure(&fManager, [&] { TxResetBlock(block, 8, 100); });
    // Switched off before the checks, so that nothing called from here on fails because of the
    // hook.
    fManager.State().failAllocation = nullptr;
    EXPECT_EQ(code, kTxErrOutOfMemory);
    EXPECT_EQ(fManager.lastError, kTxErrOutOfMemory);
    EXPECT_EQ(TxGetBlockCount(block), 0);
    EXPECT_EQ(TxGetElementSize(block), 8);
    EXPECT_EQ(TxGetBlockHeader(block).allocatedCount, 5);  // the old 40 bytes in 8-byte elements
    TxSetBlockCount(block, 5);  // fits the old storage
    EXPECT_EQ(TxGetBlockCount(block), 5);
}

TEST_F(TxMemoryTest, DisposingALockedBlockIsCaughtWhenLockChecksAreOn) {
    fManager.State().checkLocks = true;
    TxBlockRef block = Bytes("x");
    TxLockBlock(block);
    // The check comes before anything is released, so the block is still valid and can be disposed
    // of properly below.
    EXPECT_THROW(TxDisposeBlock(block), TxCheckError);
    EXPECT_TRUE(TxIsValidBlock(block));
    TxUnlockAndDisposeBlock(block);
    EXPECT_FALSE(TxIsValidBlock(block));
    // A dead reference is reported by an exception, not by a count of zero.
    EXPECT_THROW(TxGetBlockCount(block), TxCheckError);
}

TEST_F(TxMemoryTest, BlockIdsGroupBlocksForCountingAndDisposal) {
    // The new id becomes the current one, and blocks created afterwards carry it until the next
    // call. That puts a and b in one group and the later block in another.
    uint32_t id = TxNewBlockId(&fManager);
    TxBlockRef a = TxNewBlock(&fManager, 2, 3, 0, false);
    TxBlockRef b = TxNewBlock(&fManager, 1, 5, 0, false);
    TxNewBlockId(&fManager);
    TxBlockRef other = TxNewBlock(&fManager, 1, 7, 0, false);
    EXPECT_EQ(TxGetBlockId(a), id);
    // With true the sum is in bytes, 2 * 3 + 1 * 5 = 11. With false it counts elements, 3 + 5 = 8.
    EXPECT_EQ(TxGetMemoryUsed(&fManager, id, true), 11);
    EXPECT_EQ(TxGetMemoryUsed(&fManager, id, false), 8);
    // Disposal by id takes locked blocks too, so a lock does not keep a block alive here.
    TxLockBlock(a);
    TxDisposeBlocksById(&fManager, id, false);
    EXPECT_FALSE(TxIsValidBlock(a));
    EXPECT_FALSE(TxIsValidBlock(b));
    EXPECT_EQ(TxGetMemoryUsed(&fManager, id, true), 0);
    EXPECT_TRUE(TxIsValidBlock(other));
}

// The blocks of an id are found through a chain kept beside the slots; after
// every kind of change it must name exactly the live blocks that carry the
// id, and the by-id operations must reach those and no others.
TEST_F(TxMemoryTest, BlockIdsStayRightThroughRetaggingReuseAndDisposal) {
    const uint32_t first = TxNewBlockId(&fManager);
    const uint32_t second = TxNewBlockId(&fManager);
    std::vector<TxBlockRef> blocks;
    uint32_t seed = 7;
    // A small generator with a fixed seed, so a failing step can be reached again by running the
    // test once more. The comma makes the seed advance before its upper bits are taken.
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    // The reference answer: a plain walk over all slots, independent of the chain being tested. A
    // reference holds the manager's number in its top byte and the slot index plus one below, so
    // index 4 gives a low part of 5.
    auto slotsWith = [&](uint32_t id) {
        std::vector<TxBlockRef> refs;
        const TxMemoryState& state = fManager.State();
        for (size_t i = 0; i < state.slots.size(); ++i)
            if (state.slots[i] != nullptr && state.slots[i]->header.blockId == id)
                refs.push_back((state.number << 24) | uint32_t(i + 1));
        return refs;
    };
    // The same list read through the chain. The vectors are compared element by element, so the
    // chain has to run in ascending slot order as well as hold the right blocks.
    auto chained = [&](uint32_t id) {
        std::vector<TxBlockRef> refs;
        for (TxBlock* block : TxMemoryDetail::BlocksWithId(fManager.State(), id)) refs.push_back(block->header.masterSlot);
        return refs;
    };
    auto bytesWith = [&](uint32_t id) {
        int32_t sum = 0;
        for (TxBlockRef ref : slotsWith(id)) sum += TxGetBlockByteSize(ref);
        return sum;
    };
    // Of ten choices five create, three dispose and two retag, so the population grows by about
    // one block in five steps and freed slots are taken up again along the way.
    for (int step = 0; step < 2000; ++step) {
        const uint32_t choice = next() % 10;
        if (choice < 5 || blocks.empty()) {
            // Sizes run from 0 to 8 bytes. An empty block adds nothing to the memory used but must
            // still appear in its chain.
            blocks.push_back(TxNewBlockWithId(&fManager, 1, int32_t(next() % 9), 0, next() % 3 + first, false));
        } else if (choice < 8) {
            const size_t at = next() % blocks.size();
            TxDisposeBlock(blocks[at]);
            blocks.erase(blocks.begin() + std::ptrdiff_t(at));
        } else {
            TxSetBlockId(blocks[next() % blocks.size()], next() % 3 + first);
        }
        // Moves a whole group at once, at steps 0, 97, 194 and so on. The source chain must end up
        // empty and its blocks must merge into the other in slot order.
        if (step % 97 == 0) TxChangeBlockId(&fManager, second, first + 2);
        for (uint32_t id = first; id <= first + 2; ++id) {
            ASSERT_EQ(chained(id), slotsWith(id)) << "step " << step << ", id " << id;
            ASSERT_EQ(TxGetMemoryUsed(&fManager, id, true), bytesWith(id));
        }
    }
    // Noted before the disposals, to show that removing the other two groups does not touch this
    // one.
    const std::vector<TxBlockRef> kept = slotsWith(first + 2);
    TxDisposeBlocksById(&fManager, first, false);
    TxDisposeBlocksById(&fManager, second, false);
    EXPECT_TRUE(slotsWith(first).empty());
    EXPECT_TRUE(chained(second).empty());
    for (TxBlockRef ref : kept) EXPECT_TRUE(TxIsValidBlock(ref));
    EXPECT_EQ(chained(first + 2), slotsWith(first + 2));
}

TEST_F(TxMemoryTest, MasterPagesGrowAndFreedSlotsAreReused) {
    std::vector<TxBlockRef> blocks;
    for (int i = 0; i < 300; ++i) blocks.push_back(TxNewBlock(&fManager, 1, 0, 0, false));
    EXPECT_EQ(fManager.State().slots.size(), 510u);
    TxBlockRef freed = blocks[10];
    TxDisposeBlock(freed);
    // 300 of 510 slots were in use and one was freed, leaving 211. Taking 210 leaves a single
    // slot, so the next block has to land in it.
    for (int i = 0; i < 510 - 300; ++i) blocks.push_back(TxNewBlock(&fManager, 1, 0, 0, false));
    EXPECT_EQ(fManager.State().slots.size(), 510u);
    TxBlockRef reused = TxNewBlock(&fManager, 1, 0, 0, false);
    // The freed slot is handed out last and gives the same reference as before. A stale copy of
    // that reference would now reach the new block, so holders must drop it on disposal.
    EXPECT_EQ(reused, freed);
    // References on the first master page and on the one added later both
    // still find their blocks once the slots grew.
    TxSetBlockCount(blocks.front(), 3);
    TxSetBlockCount(blocks.back(), 4);
    EXPECT_EQ(TxGetBlockCount(blocks.front()), 3);
    EXPECT_EQ(TxGetBlockCount(blocks.back()), 4);
    // All 510 slots are occupied now, so this number can only be refused for lying beyond the
    // table.
    EXPECT_THROW(TxGetBlockCount(blocks.back() + 1), TxCheckError);
}

TEST_F(TxMemoryTest, ContentsOperations) {
    TxBlockRef a = Bytes("hello");
    TxBlockRef b = TxDuplicateBlock(a);
    EXPECT_TRUE(TxBlocksEqual(a, b));
    EXPECT_EQ(TxDuplicateBlockIfAny(0), 0u);
    TxBlockRef c = TxNewBlock(&fManager, 4, 1, 0, true);
    // The source comes first. The target takes over the element size along with the bytes, so its
    // former 4-byte elements become 1-byte ones.
    TxCopyBlockContents(a, c);
    EXPECT_EQ(TxGetElementSize(c), 1);
    EXPECT_EQ(Text(c), "hello");
    EXPECT_EQ(TxDropFirstElement(c), 4);
    EXPECT_EQ(TxDropLastElement(c), 3);
    EXPECT_EQ(Text(c), "ell");
    // The result is the position of the new element, 3, whereas the two drop calls return the
    // count that remains. No lock is left, unlike with TxAppendElements.
    EXPECT_EQ(TxAppendZeroElement(c), 3);
    EXPECT_EQ(TxGetLockCount(c), 0);

    int32_t values[] = {1, 2, 3, 3, 4};
    TxBlockRef words = TxNewBlockFromData(&fManager, values, 1, sizeof values);
    int32_t offset = -1;
    // The block is made of single bytes, but the search compares 4-byte values. The equal pair
    // starts at index 2, which is reported as byte offset 8.
    EXPECT_TRUE(TxFindAdjacentEqual(words, &offset));
    EXPECT_EQ(offset, 8);
    TxBlockRef single = TxNewBlockFromData(&fManager, values, 1, 4);
    EXPECT_FALSE(TxFindAdjacentEqual(single, &offset));

    char text[] = "abcdef";
    // The source comes first, then the destination. Copying upwards byte by byte would overwrite
    // 'c' before it was read, so the overlap has to be handled.
    TxMoveBytes(text, text + 2, 3);  // forward over an overlap
    EXPECT_STREQ(text, "ababcf");
    char back[] = "abcdef";
    TxMoveBytes(back + 5, back + 4, -4);  // ends: moves "bcde" one to the left
    EXPECT_STREQ(back, "bcdeef");

    std::vector<std::byte> detached = TxDetachBlockHandle(a);
    EXPECT_EQ(detached.size(), 5u);
    EXPECT_FALSE(TxIsValidBlock(a));
    // Finding a reference from a data address needs an address that is current, so the block stays
    // locked during the lookup.
    TxBlockLock lock(b);
    EXPECT_EQ(TxHandleFromData(lock.Data()), b);
}

TEST_F(TxMemoryTest, PurgingSkipsSmallHighLevelAndLockedBlocksAndReloadsOnUse) {
    std::FILE* scratch = std::tmpfile();
    ASSERT_NE(scratch, nullptr);
    TxSetPurgeProc(&fManager, nullptr, fileno(scratch));
    TxBlockRef small = Bytes(std::string(255, 's'));
    TxBlockRef kept = Bytes(std::string(300, 'k'));
    TxSetPurgeLevel(kept, 225, false);
    TxBlockRef locked = Bytes(std::string(300, 'l'));
    TxLockBlock(locked);
    TxBlockRef victim = Bytes(std::string(300, 'v'));
    // Asks for 100 bytes, and zero means enough was freed. Only the 300-byte victim qualifies, so
    // it goes out whole.
    EXPECT_EQ(TxPurgeMemory(&fManager, 100, 0), 0);
    EXPECT_FALSE(TxGetBlockFlags(small) & kTxBlockPurged);
    EXPECT_FALSE(TxGetBlockFlags(kept) & kTxBlockPurged);
    EXPECT_FALSE(TxGetBlockFlags(locked) & kTxBlockPurged);
    // Reading the flags must not reload the block, or a purged state could never be observed.
    EXPECT_TRUE(TxGetBlockFlags(victim) & kTxBlockPurged);
    EXPECT_EQ(TxPurgeMemory(&fManager, 100000, 0), kTxErrPurgeShort);
    EXPECT_EQ(Text(victim), std::string(300, 'v'));  // reloaded from the scratch file
    EXPECT_FALSE(TxGetBlockFlags(victim) & kTxBlockPurged);
    TxUnlockBlock(locked);
    // The file may be closed only after the purged block has been read back, since it held the
    // only copy of the contents.
    std::fclose(scratch);
}

// Every quick way in to a block (the peeks, the locks, the element copy
// and address) reloads it first when it was purged.
TEST_F(TxMemoryTest, EveryWayInReloadsAPurgedBlock) {
    std::FILE* scratch = std::tmpfile();
    ASSERT_NE(scratch, nullptr);
    TxSetPurgeProc(&fManager, nullptr, fileno(scratch));
    const std::vector<std::pair<std::string, std::function<char(TxBlockRef)>>> ways = {
        {"peek", [](TxBlockRef b) { return static_cast<const char*>(TxPeekBlock(b))[7]; }},
        {"peek with count",
         [](TxBlockRef b) {
             int32_t count = 0;
             const char* data = static_cast<const char*>(TxPeekBlock(b, &count));
             EXPECT_EQ(count, 300);
             return data[7];
         }},
        {"read lock", [](TxBlockRef b) { TxBlockReadLock lock(b); return lock.As<char>()[7]; }},
        {"lock", [](TxBlockRef b) { TxBlockLock lock(b); return lock.As<char>()[7]; }},
        {"element", [](TxBlockRef b) { char c = 0; TxGetElement(b, 7, &c); return c; }},
        {"element address", [](TxBlockRef b) { return *static_cast<const char*>(TxGetElementPtr(b, 7, 0, false)); }},
    };
    // Each round has a single block, so the purge must choose it, and disposing of it at the end
    // keeps the next round the same.
    for (const auto& [name, read] : ways) {
        std::string text(300, 'p');
        text[7] = 'q';
        TxBlockRef block = Bytes(text);
        ASSERT_EQ(TxPurgeMemory(&fManager, 100, 0), 0) << name;
        ASSERT_TRUE(TxGetBlockFlags(block) & kTxBlockPurged) << name;
        EXPECT_EQ(read(block), 'q') << name;
        EXPECT_FALSE(TxGetBlockFlags(block) & kTxBlockPurged) << name;
        // Temporary locks are gone by now, and the ways that return a bare pointer must not leave
        // one behind.
        EXPECT_EQ(TxGetLockCount(block), 0) << name;
        EXPECT_EQ(Text(block), text) << name;
        TxDisposeBlock(block);
    }
    std::fclose(scratch);
}

}  // namespace

namespace {

// A copy taken under a change stamp is exact while the block answers it:
// reading keeps the stamp, every way of writing renews it, and a new block
// in a freed slot never answers an old block's stamp.
TEST_F(TxMemoryTest, ChangeStampIsRenewedByEveryWriteAndKeptByReads) {
    TxBlockRef block = Bytes("abc");
    uint64_t stamp = TxGetChangeStamp(block);
    {
        TxBlockReadLock read(block);
        EXPECT_EQ(read.As<char>()[1], 'b');
        EXPECT_EQ(read.Count(), 3);
    }
    EXPECT_EQ(static_cast<const char*>(TxPeekBlock(block))[2], 'c');
    char copied = 0;
    TxGetElement(block, 0, &copied);
    EXPECT_EQ(copied, 'a');
    EXPECT_EQ(TxGetBlockCount(block), 3);
    EXPECT_EQ(TxGetChangeStamp(block), stamp);
    EXPECT_EQ(TxGetLockCount(block), 0);
    // The order matters: the element address needs an element 0 to exist, and the reset comes last
    // because it empties the block.
    const std::vector<std::function<void()>> writes = {
        [&] { TxBlockLock lock(block); lock.As<char>()[0] = 'x'; },
        [&] { TxSetBlockCount(block, 2); },
        [&] { TxInsertElements(block, 0, 1); TxUnlockBlock(block); },
        [&] { TxDeleteElements(block, 0, 1); },
        [&] { char c = 'y'; std::memcpy(TxGetElementPtr(block, 0, 0, false), &c, 1); },
        [&] { TxResetBlock(block, 1, 0); },
    };
    for (size_t i = 0; i < writes.size(); ++i) {
        writes[i]();
        EXPECT_NE(TxGetChangeStamp(block), stamp) << "write " << i;
        // Each write is compared with the stamp left by the one before, so a single early renewal
        // cannot hide a later write that fails to renew.
        stamp = TxGetChangeStamp(block);
    }
    TxDisposeBlock(block);
    // A dead reference is refused, also when only peeked at.
    EXPECT_THROW(TxPeekBlock(block), TxCheckError);
    EXPECT_THROW(TxBlockReadLock{block}, TxCheckError);
    const TxBlockRef reused = Bytes("abc");
    EXPECT_NE(TxGetChangeStamp(reused), stamp);
    TxDisposeBlock(reused);
}

}  // namespace
