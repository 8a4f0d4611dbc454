// The file and memory I/O procedures over real files and memory blocks.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "TxEngineFixture.h"
#include "TxFileIO.h"
#include "TxMemory.h"

namespace {

// Gives each test an empty temporary file, reachable both through the raw handle and through a
// store made on it. The tests write through the store's procedures and check the result through
// the handle.
class TxFileIOTest : public ::testing::Test {
protected:
    void SetUp() override {
        char path[] = "/tmp/txfileioXXXXXX";
        fHandle = mkstemp(path);
        ASSERT_GE(fHandle, 0);
        // The file needs no name from here on; the open handle keeps it alive until TearDown
        // closes it.
        unlink(path);
        fStore = TxNewFileStore(&fEngine.memory, fHandle);
    }
    void TearDown() override {
        // The store goes before the handle it was made from; closing the handle then frees the
        // nameless file.
        TxDisposeBlock(fStore);
        close(fHandle);
    }
    std::string FileBytes() {
        // Seeking to the end yields the size but also moves the handle's own offset. The pread
        // that follows reads from 0 without using or changing that offset.
        std::string out(size_t(lseek(fHandle, 0, SEEK_END)), '\0');
        pread(fHandle, out.data(), out.size(), 0);
        return out;
    }
    std::string BlockBytes(TxBlockRef block) {
        TxBlockLock lock(block);
        return std::string(lock.As<char>(), size_t(TxGetBlockByteSize(block)));
    }
    // Passes the length through a local copy, so a count that the procedure writes back is lost
    // here. The position goes through as a pointer, and the tests can see it advance.
    uint16_t Call(TxIOProc proc, void* data, uint16_t verb, int32_t* position, int32_t length, TxBlockRef store) {
        int32_t count = length;
        return proc(data, verb, position, &count, store);
    }

    TxEngineFixture fEngine;
    int fHandle = -1;
    TxBlockRef fStore = 0;
};

TEST_F(TxFileIOTest, AFileIsWrittenReadAndCut) {
    int32_t position = 0;
    EXPECT_EQ(Call(&TxFileWriteProc, const_cast<char*>("hello world"), kTxIOTransfer, &position, 11, fStore), 0);
    EXPECT_EQ(position, 11);
    // Five bytes from 6 end at 11, so the old word is replaced and the file keeps its length.
    position = 6;
    EXPECT_EQ(Call(&TxFileWriteProc, const_cast<char*>("WORLD"), kTxIOTransfer, &position, 5, fStore), 0);
    EXPECT_EQ(FileBytes(), "hello WORLD");

    int32_t end = 0;
    // For the report calls the data pointer leads to an integer that receives the answer, and the
    // length is 0.
    EXPECT_EQ(Call(&TxFileReadProc, &end, kTxIOReportEnd, &position, 0, fStore), 0);
    EXPECT_EQ(end, 11);
    int32_t handle = -1;
    EXPECT_EQ(Call(&TxFileReadProc, &handle, kTxIOReportStore, &position, 0, fStore), 0);
    EXPECT_EQ(handle, fHandle);

    // The block starts empty and must hold exactly the five bytes asked for after the read,
    // without the caller setting its size.
    TxBlockRef block = TxNewBlock(&fEngine.memory, 1, 0, 4, false);
    position = 6;
    EXPECT_EQ(Call(&TxFileReadProc, TxIOBlockArg(block), kTxIOTransferBlock, &position, 5, fStore), 0);
    EXPECT_EQ(BlockBytes(block), "WORLD");
    EXPECT_EQ(position, 11);
    TxDisposeBlock(block);

    position = 5;
    // Cuts at the position given: of the 11 bytes the first 5 stay.
    EXPECT_EQ(Call(&TxFileWriteProc, nullptr, kTxIOCut, &position, 0, fStore), 0);
    EXPECT_EQ(FileBytes(), "hello");
    EXPECT_EQ(TxSetFileEnd(fHandle, 0), 0);
    EXPECT_EQ(FileBytes(), "");
}

// A read that delivers nothing, or fewer bytes than asked, is an error:
// the caller never takes bytes that were not read for data.
TEST_F(TxFileIOTest, AShortReadIsAnError) {
    int32_t position = 0;
    Call(&TxFileWriteProc, const_cast<char*>("abcd"), kTxIOTransfer, &position, 4, fStore);
    char buffer[10] = {};
    // The file holds 4 bytes, so position 4 is its end and not even one byte can be delivered.
    position = 4;
    EXPECT_EQ(Call(&TxFileReadProc, buffer, kTxIOTransfer, &position, 1, fStore), kTxIOFailed) << "at the end";
    position = 0;
    EXPECT_EQ(Call(&TxFileReadProc, buffer, kTxIOTransfer, &position, 10, fStore), kTxIOFailed) << "short";
    int32_t count = 10;
    // TxReadFileBytes takes no position and reads from the handle's own offset, so that is set
    // first. From 2 there are 2 of the 10 bytes left; the call fails, yet count tells how many
    // came.
    lseek(fHandle, 2, SEEK_SET);
    EXPECT_EQ(TxReadFileBytes(fHandle, &count, buffer), kTxIOFailed);
    EXPECT_EQ(count, 2);
}

TEST_F(TxFileIOTest, MemoryWritesOverwriteInsideAndAppendPastTheEnd) {
    TxBlockRef store = TxNewBlock(&fEngine.memory, 1, 0, 16, false);
    int32_t position = 0;
    Call(&TxMemoryWriteProc, const_cast<char*>("abcdef"), kTxIOTransfer, &position, 6, store);
    // Three bytes from 4 in a block of 6: two replace "ef" and the third makes the block 7 long.
    position = 4;
    Call(&TxMemoryWriteProc, const_cast<char*>("XYZ"), kTxIOTransfer, &position, 3, store);
    EXPECT_EQ(BlockBytes(store), "abcdXYZ") << "overwrites, and grows where it runs past the end";
    // The block has 7 bytes, so the new one lands at index 7, while the position counts on from
    // the 100 that was passed in. Afterwards the position no longer tells where the byte went.
    position = 100;
    Call(&TxMemoryWriteProc, const_cast<char*>("!"), kTxIOTransfer, &position, 1, store);
    EXPECT_EQ(BlockBytes(store), "abcdXYZ!") << "a position past the end appends at the end";
    EXPECT_EQ(position, 101);

    TxBlockRef source = TxNewBlockFromData(&fEngine.memory, "12", 1, 2);
    position = 0;
    // The same write with a block as its source; two bytes at 0 change and the rest stays.
    Call(&TxMemoryWriteProc, TxIOBlockArg(source), kTxIOTransferBlock, &position, 2, store);
    EXPECT_EQ(BlockBytes(store), "12cdXYZ!");
    TxDisposeBlock(source);

    position = 0;
    Call(&TxMemoryWriteProc, nullptr, kTxIOCut, &position, 0, store);
    EXPECT_EQ(TxGetBlockByteSize(store), 0) << "cut at 0 empties the block";
    TxDisposeBlock(store);
}

TEST_F(TxFileIOTest, MemoryReadsStopAtTheBlocksEnd) {
    TxBlockRef store = TxNewBlockFromData(&fEngine.memory, "abcdefgh", 1, 8);
    int32_t end = 0, position = 0;
    Call(&TxMemoryReadProc, &end, kTxIOReportEnd, &position, 0, store);
    EXPECT_EQ(end, 8);
    std::string read;
    char buffer[3];
    while (position < end) {
        // Asks for 3, 3 and then 2 bytes. Without the limit the last request would run past the
        // end, and such a read fails as a whole instead of giving the 2 that are there.
        const int32_t want = std::min(3, end - position);
        ASSERT_EQ(Call(&TxMemoryReadProc, buffer, kTxIOTransfer, &position, want, store), 0);
        read.append(buffer, size_t(want));
    }
    EXPECT_EQ(read, "abcdefgh");
    // 6 + 3 is 9, one more than the block holds. The position must stay at 6 after the failure.
    position = 6;
    EXPECT_EQ(Call(&TxMemoryReadProc, buffer, kTxIOTransfer, &position, 3, store), kTxIOFailed)
        << "never past the block";
    EXPECT_EQ(position, 6);
    TxBlockRef into = TxNewBlock(&fEngine.memory, 1, 0, 4, false);
    // Three bytes from offset 2 are "cde"; the receiving block starts empty and takes its size
    // from the read.
    position = 2;
    EXPECT_EQ(Call(&TxMemoryReadProc, TxIOBlockArg(into), kTxIOTransferBlock, &position, 3, store), 0);
    EXPECT_EQ(BlockBytes(into), "cde");
    TxDisposeBlock(into);
    TxDisposeBlock(store);
}

}  // namespace
