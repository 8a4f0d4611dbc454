#pragma once

// A started engine for tests: a memory manager and the engine globals,
// shut down in the program's order.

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
