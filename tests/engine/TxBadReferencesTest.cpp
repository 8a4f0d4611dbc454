// Every way of reading a block, a document record or a style, paragraph
// or font record refuses a reference to no live block and an index out of
// range with the engine's check error, the fast read paths included.

#include <gtest/gtest.h>

#include <functional>

#include "TxDocFixture.h"
#include "TxDocument.h"
#include "TxDocumentRecord_p.h"
#include "TxFailure.h"
#include "TxMemory.h"
#include "TxRecords.h"
#include "TxRunList_p.h"
#include "TxTextBlock.h"

namespace {

using TxBadReferencesTest = TxDocTest;

TEST_F(TxBadReferencesTest, DeadReferencesAndBadIndexesThrowTheCheckError) {
    const TxBlockRef dead = TxNewBlock(TxGetDocumentMemory(fDoc), 4, 3, 0, 0);
    TxDisposeBlock(dead);
    const TxBlockRef live = TxNewBlock(TxGetDocumentMemory(fDoc), 4, 3, 0, 0);
    const uint32_t slotPastEnd = (live & 0xFF000000u) | 0x00FFFFFEu;
    const int32_t styles = TxCountStyleRecords(fDoc), pars = TxCountParRecords(fDoc), fonts = TxCountFontRecords(fDoc);
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"peek dead", [&] { TxPeekBlock(dead); }},
        {"peek manager 0", [&] { TxPeekBlock(0x00000001u); }},
        {"peek manager 255", [&] { TxPeekBlock(0xFF000001u); }},
        {"peek slot 0", [&] { TxPeekBlock(live & 0xFF000000u); }},
        {"peek slot past end", [&] { TxPeekBlock(slotPastEnd); }},
        {"read lock dead", [&] { TxBlockReadLock lock(dead); }},
        {"read lock past end", [&] { TxBlockReadLock lock(slotPastEnd); }},
        {"count dead", [&] { TxGetBlockCount(dead); }},
        {"doc peek dead", [&] { TxGetTextLength(dead); }},
        {"attributes dead", [&] { TxGetAttributes(dead); }},
        {"style -1", [&] { TxGetStyleRecord(fDoc, -1); }},
        {"style count", [&] { TxGetStyleRecord(fDoc, styles); }},
        {"par -1", [&] { TxGetParRecord(fDoc, -1); }},
        {"par count", [&] { TxGetParRecord(fDoc, pars); }},
        {"font -1", [&] { TxGetFontRecord(fDoc, -1); }},
        {"font count", [&] { TxGetFontRecord(fDoc, fonts); }},
        {"lines dead", [&] { TxTextBlock b{}; b.lines = dead; TxCopyLineRecords(b); }},
    };
    for (const auto& [name, call] : cases) EXPECT_THROW(call(), TxCheckError) << name;
    // A read lock gives back its lock however it ends.
    EXPECT_EQ(TxGetLockCount(live), 0);
    TxDisposeBlock(live);
}

}  // namespace
