/*
 * Moves bytes between memory and a store, which is either an open file descriptor or a memory
 * block. The file procedures take the descriptor out of the store block, answer the report verbs,
 * seek to the caller's *position and hand the transfer to the two looping primitives. The memory
 * procedures check the range against the block and copy directly. The caller's *position is the
 * only position that counts: a descriptor's own offset is set again before each transfer. The file
 * procedures also set *length to the bytes moved, while the memory procedures leave it alone.
 */
#include "TxFileIO.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "TxMemory.h"

namespace {

// The size is tested before the copy, so a null or short store gives -1, which both file
// procedures turn into kTxIOFailed.
int HandleOf(TxBlockRef reference) {
    if (reference == 0 || TxGetBlockByteSize(reference) < int32_t(sizeof(int32_t))) return -1;
    int32_t handle = -1;
    std::memcpy(&handle, TxGetElementPtr(reference, 0, 0, false), sizeof handle);
    return handle;
}

bool SeekTo(int handle, int32_t position) {
    // lseek answers the new offset, or -1 on failure, so comparing it with the request catches
    // both an error and a wrong place.
    return position >= 0 && lseek(handle, off_t(position), SEEK_SET) == off_t(position);
}

// Verbs 2 and 5 of both file procedures.
bool Report(uint16_t verb, int handle, void* data, uint16_t* result) {
    // Reporting needs neither position nor length, so the file procedures come here before they
    // seek. The return value tells whether the verb was handled; the I/O code goes into *result.
    // Each report writes four bytes to data.
    if (verb == kTxIOReportStore) {
        int32_t value = handle;
        std::memcpy(data, &value, sizeof value);
        *result = 0;
        return true;
    }
    if (verb == kTxIOReportEnd) {
        // This leaves the descriptor at the file's end, which does no harm because a later
        // transfer seeks first.
        off_t end = lseek(handle, 0, SEEK_END);
        // An end past 32 bits is cut down: a file of 3,000,000,000 bytes reports 2147483647.
        int32_t value = end < 0 ? 0 : int32_t(std::min<off_t>(end, INT32_MAX));
        std::memcpy(data, &value, sizeof value);
        *result = end < 0 ? kTxIOFailed : 0;
        return true;
    }
    return false;
}

}  // namespace

uint16_t TxReadFileBytes(int handle, int32_t* count, void* buffer) {
    int32_t done = 0;
    while (done < *count) {
        // One call may deliver only part. If 100 bytes are asked for and 60 come, the next turn
        // asks for 40 at buffer + 60.
        ssize_t n = read(handle, static_cast<char*>(buffer) + done, size_t(*count - done));
        if (n < 0 && errno == EINTR) continue;
        // Zero means the file has ended, a negative count a real error; both stop the loop with
        // what has arrived so far.
        if (n <= 0) break;
        done += int32_t(n);
    }
    // An empty request fails here, since done stays 0. TxFileReadProc therefore returns before the
    // call when its count is 0.
    const bool whole = done == *count && done > 0;
    *count = done;
    return whole ? 0 : kTxIOFailed;
}

uint16_t TxWriteFileBytes(int handle, int32_t* count, const void* buffer) {
    int32_t done = 0;
    while (done < *count) {
        ssize_t n = write(handle, static_cast<const char*>(buffer) + done, size_t(*count - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += int32_t(n);
    }
    // Unlike reading, writing nothing succeeds, because 0 equals the count asked for.
    const bool whole = done == *count;
    *count = done;
    return whole ? 0 : kTxIOFailed;
}

uint16_t TxSetFileEnd(int handle, int32_t position) {
    if (!SeekTo(handle, position)) return kTxIOFailed;
    // ftruncate does not move the offset, so the seek before it is what leaves the descriptor at
    // the new end.
    return ftruncate(handle, off_t(position)) == 0 ? 0 : kTxIOFailed;
}

// The block holds the descriptor's number, not a duplicate of the descriptor, so the file must
// stay open as long as the store is in use.
TxBlockRef TxNewFileStore(TxMemoryGlobals* memory, int handle) {
    int32_t value = handle;
    return TxNewBlockFromData(memory, &value, sizeof value, 1);
}

// A short read still advances the caller's values: asking for 50 bytes at 100 in a file that ends
// at 130 leaves *position 130, *length 30 and answers kTxIOFailed.
uint16_t TxFileReadProc(void* data, uint16_t verb, int32_t* position, int32_t* length, TxBlockRef reference) {
    const int handle = HandleOf(reference);
    if (handle < 0) return kTxIOFailed;
    uint16_t result = 0;
    if (Report(verb, handle, data, &result)) return result;
    if (!SeekTo(handle, *position)) return kTxIOFailed;
    if (verb == kTxIOSeek || verb == kTxIOCut) return 0;
    if (*length < 0) return kTxIOFailed;
    int32_t count = *length;
    if (verb == kTxIOTransferBlock) {
        TxBlockRef block = TxIOArgBlock(data);
        // The block must have room before it is locked and filled; a count of 0 empties it and
        // needs no read.
        TxSetBlockCount(block, count);
        if (count == 0) return 0;
        TxBlockLock lock(block);
        result = TxReadFileBytes(handle, &count, lock.Data());
    } else {
        if (count == 0) return 0;
        result = TxReadFileBytes(handle, &count, data);
    }
    *position += count;
    *length = count;
    return result;
}

uint16_t TxFileWriteProc(void* data, uint16_t verb, int32_t* position, int32_t* length, TxBlockRef reference) {
    const int handle = HandleOf(reference);
    if (handle < 0) return kTxIOFailed;
    uint16_t result = 0;
    if (Report(verb, handle, data, &result)) return result;
    // Cutting comes before the common seek because TxSetFileEnd seeks by itself.
    if (verb == kTxIOCut) return TxSetFileEnd(handle, *position);
    if (!SeekTo(handle, *position)) return kTxIOFailed;
    if (verb == kTxIOSeek) return 0;
    if (*length < 0) return kTxIOFailed;
    int32_t count = *length;
    if (verb == kTxIOTransferBlock) {
        TxBlockRef block = TxIOArgBlock(data);
        // Checked before the write so that it cannot run past the end of the source block.
        if (count > TxGetBlockByteSize(block)) return kTxIOFailed;
        TxBlockLock lock(block);
        result = TxWriteFileBytes(handle, &count, lock.Data());
    } else {
        result = TxWriteFileBytes(handle, &count, data);
    }
    *position += count;
    *length = count;
    return result;
}

uint16_t TxMemoryWriteProc(void* data, uint16_t verb, int32_t* position, int32_t* length, TxBlockRef reference) {
    if (verb == kTxIOSeek || verb == kTxIOReportEnd || verb == kTxIOReportStore) return 0;
    const int32_t size = TxGetBlockByteSize(reference);
    if (verb == kTxIOCut) {
        // Cutting only shortens: a block of 50 bytes cut at 80 keeps its 50.
        TxSetBlockCount(reference, std::clamp(*position, 0, size));
        return 0;
    }
    const int32_t count = std::max(*length, 0);
    const uint8_t* source = static_cast<const uint8_t*>(data);
    TxBlockRef sourceBlock = 0;
    if (verb == kTxIOTransferBlock) {
        sourceBlock = TxIOArgBlock(data);
        if (count > TxGetBlockByteSize(sourceBlock)) return kTxIOFailed;
    }
    // Inside the block the bytes overwrite from the position; at or past its
    // end they are appended.
    const int32_t at = (*position >= 0 && *position < size) ? *position : size;
    // The sum is tested in 64 bits first, so the 32-bit additions below cannot overflow.
    if (at + int64_t(count) > INT32_MAX) return kTxIOFailed;
    // The block grows only as far as needed: with 100 bytes, writing 20 at 90 makes it 110,
    // writing 20 at 10 leaves it at 100.
    if (at + count > size) TxSetBlockCount(reference, at + count);
    if (count > 0) {
        // The address is taken after the resize, which may have moved the block.
        uint8_t* target = static_cast<uint8_t*>(TxGetElementPtr(reference, 0, 0, false)) + at;
        if (sourceBlock != 0) {
            TxBlockLock lock(sourceBlock);
            std::memcpy(target, lock.Data(), size_t(count));
        } else {
            std::memcpy(target, source, size_t(count));
        }
    }
    *position += count;
    return 0;
}

uint16_t TxMemoryReadProc(void* data, uint16_t verb, int32_t* position, int32_t* length, TxBlockRef reference) {
    const int32_t size = TxGetBlockByteSize(reference);
    switch (verb) {
    // A block has no offset of its own, so there is nothing to move.
    case kTxIOSeek:
    case kTxIOCut:
        return 0;
    case kTxIOReportStore:
        std::memcpy(data, &reference, sizeof reference);
        return 0;
    case kTxIOReportEnd:
        std::memcpy(data, &size, sizeof size);
        return 0;
    default:
        break;
    }
    // With 100 bytes in the block, reading 20 at 90 fails with nothing copied and *position
    // unchanged.
    const int32_t count = *length;
    // Never past the block: a read that the block cannot fill fails whole.
    if (count < 0 || *position < 0 || int64_t(*position) + count > size) return kTxIOFailed;
    const uint8_t* source = static_cast<const uint8_t*>(TxGetElementPtr(reference, 0, 0, false)) + *position;
    if (verb == kTxIOTransferBlock) {
        TxBlockRef block = TxIOArgBlock(data);
        // The source block does not move while another block is resized.
        TxSetBlockCount(block, count);
        source = static_cast<const uint8_t*>(TxGetElementPtr(reference, 0, 0, false)) + *position;
        if (count > 0) {
            TxBlockLock lock(block);
            std::memcpy(lock.Data(), source, size_t(count));
        }
    } else if (count > 0) {
        std::memcpy(data, source, size_t(count));
    }
    *position += count;
    return 0;
}
