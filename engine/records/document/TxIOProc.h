#pragma once

// The one shape of the engine's I/O procedures. Saving, reading and loading
// text on demand never touch a byte store directly; they call a procedure of
// this form, chosen by the caller, over a store named by a block reference.

#include <cstdint>

#include "TxTypes.h"

// What a procedure is asked to do.
enum TxIOVerb : uint16_t {
    kTxIOTransfer = 0,       // length bytes between the store at the position and the buffer
    kTxIOTransferBlock = 1,  // the same with a memory block (a read resizes it first)
    kTxIOReportEnd = 2,      // the size of the store into data
    kTxIOSeek = 3,           // move to the position only
    kTxIOCut = 4,            // make the position the end of the store
    kTxIOReportStore = 5,    // the store itself into data
};

// The answer of a procedure that could not transfer.
inline constexpr uint16_t kTxIOFailed = 0xFFFF;

// data: a buffer, a memory block or the place for an answer; position and
// length are in-out: a transfer starts at the position, advances it and
// leaves in length how many bytes it moved. Answers 0 or kTxIOFailed.
using TxIOProc = uint16_t (*)(void* data, uint16_t verb, int32_t* position, int32_t* length, TxBlockRef reference);
