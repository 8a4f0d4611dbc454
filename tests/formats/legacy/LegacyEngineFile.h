#pragma once

// The text engine's own file of a text: how an older (version-4) script
// stores its text and each of its notes' texts, the embedded objects
// following the text as items of their own.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "QMTxEngine.h"
#include "QMTxText.h"
#include "TxEmbed.h"
#include "TxFileFormat.h"
#include "TxFileIO.h"
#include "TxGlobals.h"
#include "TxMemory.h"

namespace legacyfile {

inline std::string EngineFileOf(QMTxText& text) {
    TxGlobals* globals = QMTxGetGlobals();
    TxBlockRef store = TxNewBlock(globals->memory, 1, 0, 256, false);
    int32_t position = 0;
    const TxDocRef document = text.GetEngineDocument();
    EXPECT_EQ(TxSaveDocument(document, &position, nullptr, 0, &TxMemoryWriteProc, store, 0), 0);
    EXPECT_EQ(TxSaveEmbedData(document, &TxMemoryWriteProc, &TxMemoryWriteProc, &position, store), 0);
    EXPECT_EQ(TxSaveDocumentEnd(document, &position, &TxMemoryWriteProc, store), 0);
    std::string bytes;
    {
        TxBlockLock lock(store);
        bytes.assign(lock.As<char>(), size_t(TxGetBlockByteSize(store)));
    }
    TxDisposeBlock(store);
    return bytes;
}

}  // namespace legacyfile
