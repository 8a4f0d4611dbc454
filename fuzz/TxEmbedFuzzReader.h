#pragma once

// Reads arbitrary bytes as the data of one key-20 (embedded object) item
// inside an otherwise sound engine file whose text holds one object, then
// saves the document again with its objects. Shared by the fuzz target and
// the regression test that replays the inputs it once failed on.
//
// The first input byte chooses the form: with its low bit set the item
// starts with the identifier the file's object style stored, so the object
// read is attached to the text; otherwise the bytes are the whole item.
// Reading may fail only with a code; anything else is a bug.

#include <cstddef>
#include <cstdint>
#include <string>

#include "TxDocument.h"
#include "TxEdit.h"
#include "TxEmbed.h"
#include "TxFileFormat.h"
#include "TxFileIO.h"
#include "TxGlobals.h"
#include "TxMemory.h"
#include "TxRuns.h"
#include "TxTestGraphics.h"

namespace txfuzz {

inline std::string HexToken(uint32_t value) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string digits;
    do {
        digits.insert(digits.begin(), kDigits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    return "\x02" + digits;
}

// Answers the read's code.
inline int32_t ReadEmbedItem(const uint8_t* data, size_t size) {
    TxTestPlatformScope platform;
    TxMemoryGlobals memory;
    TxInitMemory(&memory, 0);
    TxGlobals globals;
    TxInitEngine(&globals, &memory);
    TxInitEmbeds(&globals, nullptr, nullptr);

    TxDocRef source = TxNewEmptyDocument(&globals);
    static const uint8_t kText[] = {'a', 'b'};
    TxInsertText(source, kText, 2, 0, kTxInsertBulk, 0, 0);
    const TxRect box{0, 0, 20, 30};
    const TxBlockRef ref = TxNewEmbedRef(&memory, kTxEmbedBox, &box, 1, 0, 0x150000, 7, TxEmbedSharing::Own);
    TxInsertEmbed(source, ref, 1, 0, nullptr, 3, 0);

    std::string item;
    if (size > 0 && (data[0] & 1) != 0) item = HexToken(ref);
    if (size > 0) item.append(reinterpret_cast<const char*>(data) + 1, size - 1);

    TxBlockRef store = TxNewBlock(&memory, 1, 0, 256, false);
    int32_t position = 0;
    TxSaveDocument(source, &position, nullptr, 0, &TxMemoryWriteProc, store, 0);
    TxWriteKeyedData(source, kTxKeyEmbed, item.data(), int32_t(item.size()), 0, &TxMemoryWriteProc,
                     &TxMemoryWriteProc, &position, store);
    TxSaveDocumentEnd(source, &position, &TxMemoryWriteProc, store);

    TxDocRef document = TxNewEmptyDocument(&globals);
    position = 0;
    const int32_t code = TxReadDocument(document, &position, nullptr, 0, &TxMemoryReadProc, store);
    TxCheckRuns(document);  // throws on a broken invariant
    // What was read saves again, objects included.
    TxBlockRef out = TxNewBlock(&memory, 1, 0, 256, false);
    position = 0;
    if (TxSaveDocument(document, &position, nullptr, 0, &TxMemoryWriteProc, out, 0) == 0 &&
        TxSaveEmbedData(document, &TxMemoryWriteProc, nullptr, &position, out) == 0)
        TxSaveDocumentEnd(document, &position, &TxMemoryWriteProc, out);
    TxDisposeBlock(out);
    TxDisposeBlock(store);
    TxDisposeDocument(document);
    TxDisposeDocument(source);
    TxShutdown(&globals);
    TxDisposeMemory(&memory);
    return code;
}

}  // namespace txfuzz
