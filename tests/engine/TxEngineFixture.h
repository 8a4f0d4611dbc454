#pragma once

// A started engine for tests: a memory manager and the engine globals,
// shut down in the program's order.

#include <string>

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

// A paragraph finder for kTxHookParagraphBounds: paragraphs end after each carriage return
// of the text gTxParagraphText points at, which the test keeps equal to the
// document's text.
inline const std::string* gTxParagraphText = nullptr;
inline void TxParagraphsByReturns(TxDocRef, int32_t offset, int32_t* start, int32_t* end) {
    const std::string& text = *gTxParagraphText;
    const size_t before = offset > 0 ? text.rfind('\r', size_t(offset) - 1) : std::string::npos;
    const size_t after = text.find('\r', size_t(offset));
    *start = before == std::string::npos ? 0 : int32_t(before) + 1;
    *end = after == std::string::npos ? int32_t(text.size()) : int32_t(after) + 1;
}
