#pragma once

// The engine's I/O procedures (the form is TxIOProc, TxIOProc.h): over a
// file, whose store is a memory block holding the file descriptor as its
// first 32-bit element, and over a memory block, whose store is the block
// itself (element size 1). And the file primitives they share.
//
// A read is whole or an error: a read that delivers fewer bytes than asked
// answers kTxIOFailed and never leaves bytes it did not read behind as data.

#include <cstdint>

#include "TxIOProc.h"
#include "TxTypes.h"

class TxMemoryGlobals;

uint16_t TxFileReadProc(void* data, uint16_t verb, int32_t* position, int32_t* length, TxBlockRef reference);
uint16_t TxFileWriteProc(void* data, uint16_t verb, int32_t* position, int32_t* length, TxBlockRef reference);
uint16_t TxMemoryWriteProc(void* data, uint16_t verb, int32_t* position, int32_t* length, TxBlockRef reference);
uint16_t TxMemoryReadProc(void* data, uint16_t verb, int32_t* position, int32_t* length, TxBlockRef reference);

// Seeks to the position and makes it the file's end.
uint16_t TxSetFileEnd(int handle, int32_t position);
// One transfer of *count bytes at the file's current position; *count
// becomes the bytes moved. A read that delivers fewer bytes than asked, or
// a write that writes fewer, answers kTxIOFailed.
uint16_t TxReadFileBytes(int handle, int32_t* count, void* buffer);
uint16_t TxWriteFileBytes(int handle, int32_t* count, const void* buffer);

// A new store block for the file procedures holding `handle`.
TxBlockRef TxNewFileStore(TxMemoryGlobals* memory, int handle);

// kTxIOTransferBlock passes a memory block where the form has a pointer.
inline void* TxIOBlockArg(TxBlockRef block) { return reinterpret_cast<void*>(uintptr_t(block)); }
inline TxBlockRef TxIOArgBlock(void* data) { return TxBlockRef(reinterpret_cast<uintptr_t>(data)); }
