#pragma once

// A started engine for tests: a memory manager and the engine globals,
// shut down in the program's order.

#include "TxDocument.h"
#include "TxGlobals.h"
#include "TxMemory.h"

class TxEngineFixture {
public:
    TxEngineFixture() {
        TxInitMemory(&memory, 0);
        TxInitEngine(&globals, &memory);
    }
    ~TxEngineFixture() {
        TxShutdown(&globals);
        TxDisposeMemory(&memory);
    }
    TxEngineFixture(const TxEngineFixture&) = delete;
    TxEngineFixture& operator=(const TxEngineFixture&) = delete;

    TxMemoryGlobals memory;
    TxGlobals globals;
};

// Puts one procedure into one of a document's hook slots, keeping the rest.
inline void TxTestSetHook(TxDocRef document, int slot, TxProcId proc) {
    TxDocumentHooks hooks;
    TxGetDocumentHooks(document, &hooks);
    hooks.slot[slot] = proc;
    TxSetDocumentHooks(document, hooks, false);
}
