#pragma once

// Reads arbitrary bytes as an engine file into a fresh engine document, the
// way a document, a clipboard scrap or an undo record is read, then saves
// the document again and checks that what the reader left is consistent.
// Shared by the fuzz target and the regression test that replays the inputs
// it once failed on.
//
// Reading may fail only with a code; anything else (a crash, a sanitizer
// report, an exception, a hang, an inconsistent document) is a bug.

#include <cstddef>
#include <cstdint>

#include "TxDocument.h"
#include "TxFileFormat.h"
#include "TxFileIO.h"
#include "TxGlobals.h"
#include "TxMemory.h"
#include "TxRuns.h"
#include "TxTestGraphics.h"

namespace txfuzz {

// Answers the read's code.
inline int32_t ReadDocument(const uint8_t* data, size_t size) {
    TxTestPlatformScope platform;
    TxMemoryGlobals memory;
    TxInitMemory(&memory, 0);
    TxGlobals globals;
    TxInitEngine(&globals, &memory);
    TxDocRef document = TxNewEmptyDocument(&globals);
    TxBlockRef store = TxNewBlockFromData(&memory, data, 1, int32_t(size));
    int32_t position = 0;
    const int32_t code = TxReadDocument(document, &position, nullptr, 0, &TxMemoryReadProc, store);
    TxCheckRuns(document);  // throws on a broken invariant
    // What was read saves again.
    TxBlockRef out = TxNewBlock(&memory, 1, 0, 256, false);
    position = 0;
    TxSaveDocument(document, &position, nullptr, 0, &TxMemoryWriteProc, out, 0);
    TxDisposeBlock(out);
    TxDisposeBlock(store);
    TxDisposeDocument(document);
    TxShutdown(&globals);
    TxDisposeMemory(&memory);
    return code;
}

}  // namespace txfuzz
