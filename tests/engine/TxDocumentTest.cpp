/*
 * Takes documents through creation, changes to their settings and areas, sharing, copying and
 * disposal, and checks what each step leaves behind. The documents are made from the globals of
 * the fixture's engine, and the memory tests compare that engine's bytes in use before and after.
 * Change counts and stamps show which calls the engine takes as a change. Rectangles are written
 * top, left, bottom, right, and points vertical first.
 */
#include "TxDocument.h"

#include <gtest/gtest.h>

#include "TxDeviceFonts.h"
#include "TxDocumentAreas.h"
#include "TxEngineFixture.h"
#include "TxGeometry.h"
#include "TxMemory.h"
#include "TxMemoryState_p.h"
#include "TxShape.h"
#include "TxUniqueNumbers.h"
#include "TxUtilities.h"

namespace {

class TxDocumentTest : public ::testing::Test {
protected:
    TxEngineFixture fEngine;
};

// CountDocuments is a free function with no object to keep a tally in, so the counts are globals
// and must be zeroed before use. Verb 1 reports a creation and verb 2 a disposal.
int gCreated = 0, gDisposed = 0;
void CountDocuments(TxGlobals*, TxDocRef, int32_t verb) {
    if (verb == 1) ++gCreated;
    if (verb == 2) ++gDisposed;
}

TEST_F(TxDocumentTest, CreatedAndDisposedWithoutLeavingMemoryBehind) {
    fEngine.globals.notifyProc = &CountDocuments;
    gCreated = gDisposed = 0;
    // Fonts made for the document's styles stay in the program-wide font
    // cache on purpose; everything else the document made goes with it.
    auto fontCacheBytes = [&] { return TxGetBlockByteSize(fEngine.globals.fontCache); };
    int32_t before = TxGetMemoryUsed(&fEngine.memory, 0, true);
    int32_t cachedBefore = fontCacheBytes();
    TxDocRef document = TxNewEmptyDocument(&fEngine.globals);
    ASSERT_NE(document, 0u);
    EXPECT_EQ(gCreated, 1);
    uint32_t id = TxGetBlockId(document);
    EXPECT_GT(TxGetMemoryUsed(&fEngine.memory, id, true), 0);
    EXPECT_EQ(TxGetTextLength(document), 0);
    EXPECT_EQ(TxGetBlockFlags(document) & kTxPurgeLevelMask, 255);
    TxDocInfo info;
    TxGetDocInfo(document, &info);
    EXPECT_EQ(info.flags, kTxInfoNoPastLastContainer);
    EXPECT_EQ(info.drawnPageCount, 1);
    EXPECT_TRUE(TxGetAttributes(document) & kTxAttrDeviceBorrowed);

    // Later blocks for the document carry other ids; disposal finds them too.
    TxSetDocValue(document, 5, 40);
    TxDisposeDocument(document);
    EXPECT_EQ(gDisposed, 1);
    EXPECT_EQ(TxGetMemoryUsed(&fEngine.memory, id, true), 0);
    EXPECT_GT(fontCacheBytes(), cachedBefore) << "premise: the document's style made a font";
    // The total may exceed its start by exactly the cache's growth: if the cache went from 100 to
    // 160 bytes, the total must be before + 60. A block left under another id would show here,
    // though the count for id is 0.
    EXPECT_EQ(TxGetMemoryUsed(&fEngine.memory, 0, true), before + fontCacheBytes() - cachedBefore);
    TxDeleteCachedFonts(&fEngine.globals);
    EXPECT_EQ(TxGetMemoryUsed(&fEngine.memory, 0, true), before) << "nothing else stays once the cache is released";
    EXPECT_FALSE(TxIsValidBlock(document));
    EXPECT_EQ(TxGetBlockCount(fEngine.globals.documentList), 0);
}

TEST_F(TxDocumentTest, CreationThatRunsOutOfMemoryAnswersZeroAndLeavesNothing) {
    int32_t before = TxGetMemoryUsed(&fEngine.memory, 0, false);
    // The lambda fails once the counter drops below 0, so six allocations succeed and the seventh
    // and later ones fail. Creation then stops partway, with blocks already made that it has to
    // give back.
    int allowed = 6;
    fEngine.memory.State().failAllocation = [&](size_t) { return --allowed < 0; };
    TxDocRef document = TxNewEmptyDocument(&fEngine.globals);
    // The lambda refers to the local counter, so it is removed before that goes out of scope and
    // before later calls need memory.
    fEngine.memory.State().failAllocation = nullptr;
    EXPECT_EQ(document, 0u);
    EXPECT_EQ(TxGetMemoryUsed(&fEngine.memory, 0, false), before);
}

TEST_F(TxDocumentTest, FirstRecordsAndRunsOfANewDocument) {
    TxDocRef document = TxNewEmptyDocument(&fEngine.globals);
    TxDocumentHooks hooks;
    TxGetDocumentHooks(document, &hooks);
    for (int i = 0; i < kTxHookCount; ++i) EXPECT_EQ(hooks.slot[i], fEngine.globals.defaultHooks.slot[i]);
    EXPECT_EQ(TxCallHook<kTxHookRunCutter>(document, nullptr, 0, 9), 9);
    TxDisposeDocument(document);
}

TEST_F(TxDocumentTest, AttributesAndTheirSideEffects) {
    TxDocRef document = TxNewEmptyDocument(&fEngine.globals);
    int32_t changes = TxGetChangeCount(document);
    EXPECT_TRUE(TxSetAttributes(document, kTxAttrLazyLayout));
    // One bit was passed in, yet three more read back as set, so a caller cannot expect to read
    // exactly the word it wrote. The top bit is masked off and left unchecked.
    EXPECT_EQ(TxGetAttributes(document) & 0x7FFFFFFF,
              kTxAttrLazyLayout | kTxAttrNoWrap | kTxAttrBreakPairIsOne | kTxAttrDeviceBorrowed);
    EXPECT_EQ(TxGetChangeCount(document), changes + 1);
    EXPECT_FALSE(TxSetAttributes(document, kTxAttrLazyLayout));  // the same word again
    EXPECT_EQ(TxGetChangeCount(document), changes + 1);
    // The borrowed-device mark is the engine's and survives a caller's word.
    EXPECT_TRUE(TxGetAttributes(document) & kTxAttrDeviceBorrowed);
    EXPECT_TRUE(TxSetAttributes2(document, kTxAttr2KeepUnusedRecords));
    EXPECT_FALSE(TxSetAttributes2(document, kTxAttr2KeepUnusedRecords));
    TxDisposeDocument(document);
}

TEST_F(TxDocumentTest, ScalarAccessors) {
    TxDocRef document = TxNewEmptyDocument(&fEngine.globals);
    // Extra values from index -16 on.
    struct { int32_t index, value, read; } values[] = {{-17, 5, 0}, {-16, 7, 7}, {0, 3, 3}, {1, 4, 4}, {100, 0, 0}};
    for (auto v : values) TxSetDocValue(document, v.value, v.index);
    for (auto v : values) EXPECT_EQ(TxGetDocValue(document, v.index), v.read) << v.index;
    // Indexes -16 to 1 make 18. The write at -17 is below the range and is dropped, and writing 0
    // at 100 does not grow the table, which would otherwise count 117.
    EXPECT_EQ(TxCountDocValues(document), 18);

    EXPECT_TRUE(TxClaimDocument(document, 7));
    EXPECT_TRUE(TxClaimDocument(document, 7));
    EXPECT_FALSE(TxClaimDocument(document, 8));
    EXPECT_TRUE(TxClaimDocument(document, 0));  // always succeeds and clears the claim
    EXPECT_TRUE(TxClaimDocument(document, 8));

    TxScaling scaling{0, 0, TxMakeScale(3, 3)};
    TxSetScaling(document, scaling, 0);
    TxScaling stored;
    TxGetScaling(document, &stored);
    EXPECT_EQ(stored, scaling);  // stored as given
    TxDevice device;
    TxGetDevice(document, &device);
    EXPECT_EQ(device.scale, 0);  // but drawn unscaled

    int32_t changes = TxGetChangeCount(document);
    TxSetBackgroundColor(document, TxRGBToColor(1, 2, 3));
    EXPECT_EQ(TxGetBackgroundColor(document), TxRGBToColor(1, 2, 3));
    EXPECT_EQ(TxGetChangeCount(document), changes + 1);
    TxDocInfo info;
    TxGetDocInfo(document, &info);
    // Assigned, not added: this drops the kTxInfoNoPastLastContainer that a new document starts
    // with, and the equality below shows that it is not put back.
    info.flags = kTxInfoFixedPageArea;
    TxSetDocInfo(document, info, false, 0);
    TxGetDocInfo(document, &info);
    EXPECT_EQ(info.flags, kTxInfoFixedPageArea);  // 0x40 only while 0x4 is clear
    EXPECT_TRUE(TxGetAttributes(document) & kTxAttrAreasChanged);
    TxDisposeDocument(document);
}

TEST_F(TxDocumentTest, PageOffsetsOfARepeatingPageArea) {
    TxRect page{0, 0, 100, 50};
    TxBlockRef area = TxNewShape(&fEngine.globals, nullptr);
    TxSetShapeRects(area, {{0, 0, 100, 10}, {0, 20, 100, 30}, {0, 40, 100, 50}});
    TxDocRef document = TxNewDocument(&fEngine.globals, kTxDefaultDevice, 0, area, 0, 0);
    TxPoint offset{1, 1};
    EXPECT_EQ(TxGetPageOffset(document, 7, &offset), 7);  // no repeat: the index itself
    EXPECT_EQ(offset, (TxPoint{0, 0}));

    TxDocInfo info;
    TxGetDocInfo(document, &info);
    info.flags |= kTxInfoRepeatDown;
    info.verticalGap = 12;
    info.horizontalGap = 5;
    TxSetDocInfo(document, info, true, 0);
    // Three rectangles make a page, so container 7 is rectangle 1 of repeat 2 (7 = 2 * 3 + 1). One
    // repeat moves down by the page's height and gap, 100 + 12, which puts repeat 2 at 224.
    struct { int32_t container, rect; TxPoint offset; } cases[] = {
        {0, 0, {0, 0}}, {2, 2, {0, 0}}, {3, 0, {112, 0}}, {7, 1, {224, 0}}};
    for (auto c : cases) {
        EXPECT_EQ(TxGetPageOffset(document, c.container, &offset), c.rect) << c.container;
        EXPECT_EQ(offset, c.offset) << c.container;
    }
    // With both directions on, a repeat steps down and right together: container 7 goes 2 * (50 +
    // 5) = 110 across besides the 224 down.
    info.flags |= kTxInfoRepeatRight;
    TxSetDocInfo(document, info, false, 0);
    TxGetPageOffset(document, 7, &offset);
    EXPECT_EQ(offset, (TxPoint{224, 110}));  // diagonally
    (void)page;
    TxDisposeDocument(document);
}

TEST_F(TxDocumentTest, AreasAreCopiedInAndOut) {
    TxRect visible{0, 0, 300, 200};
    TxBlockRef shape = TxNewShape(&fEngine.globals, &visible);
    TxDocRef document = TxNewEmptyDocument(&fEngine.globals);
    TxSetAreas(document, shape, shape, 0);
    TxSetShapeToRect(shape, nullptr);  // the document holds its own copy
    EXPECT_EQ(TxGetShapeBounds(TxGetVisibleArea(document)), visible);
    TxBlockRef out = TxNewShape(&fEngine.globals, nullptr);
    TxGetAreas(document, 0, out, 0);
    EXPECT_EQ(TxGetShapeBounds(out), visible);
    // The first point moves the top left corner and the second the bottom right, so the area grows
    // as it moves: its height goes from 300 to 320 - 10 = 310.
    TxOffsetVisibleArea(document, {10, 5}, {20, 5});
    EXPECT_EQ(TxGetShapeBounds(TxGetVisibleArea(document)), (TxRect{10, 5, 320, 205}));
    // The distances are horizontal, then vertical, the reverse of a TxPoint. The page area still
    // starts from {0, 0, 300, 200}: moving the visible area left it alone, though both were set
    // from one shape.
    TxOffsetAreas(document, 3, 4, kTxAreaPage);
    EXPECT_EQ(TxGetShapeBounds(TxGetPageArea(document)), (TxRect{4, 3, 304, 203}));
    TxDisposeDocument(document);
}

TEST_F(TxDocumentTest, SharingAndDuplicating) {
    TxDocRef source = TxNewEmptyDocument(&fEngine.globals);
    TxRect page{0, 0, 50, 50};
    TxSetAreaRects(source, &page, nullptr);
    TxDocInfo info;
    TxGetDocInfo(source, &info);
    info.orphanLimit = 2;
    TxSetDocInfo(source, info, false, 0);
    TxSetAttributes2(source, kTxAttr2KeepLocalChanges);

    // Given zeros, the call makes a document that holds the source's own page area block, so
    // disposing of it must leave that block to the source.
    TxDocRef like = TxNewDocumentLike(source, 0, 0, 0, 0, 0);
    ASSERT_NE(like, 0u);
    EXPECT_EQ(TxGetPageArea(like), TxGetPageArea(source));  // shared, not copied
    TxDisposeDocument(like);
    EXPECT_TRUE(TxIsValidBlock(TxGetPageArea(source)));     // still the source's

    TxDocRef copy = TxDuplicateDocument(source);
    EXPECT_NE(TxGetPageArea(copy), TxGetPageArea(source));
    EXPECT_EQ(TxGetShapeBounds(TxGetPageArea(copy)), page);
    TxDocInfo copied;
    TxGetDocInfo(copy, &copied);
    EXPECT_EQ(copied.orphanLimit, 2);
    EXPECT_EQ(TxGetAttributes2(copy), kTxAttr2KeepLocalChanges);
    TxDisposeDocument(copy);
    TxDisposeDocument(source);
}

// Disposing a document takes it out of the documents that name it as their
// parent, and writes none of the others: their change stamps stay.
TEST_F(TxDocumentTest, DisposingADocumentChangesOnlyTheDocumentsThatNamedItTheirParent) {
    TxDocRef parent = TxNewEmptyDocument(&fEngine.globals);
    TxDocRef child = TxNewEmptyDocument(&fEngine.globals);
    TxDocRef other = TxNewEmptyDocument(&fEngine.globals);
    TxSetParentDocument(child, parent);
    // Read after the parent link is set and right before the disposal, so that a difference can
    // come from the disposal alone.
    const uint64_t otherStamp = TxGetChangeStamp(other);
    TxDisposeDocument(parent);
    // The child outlives its parent, and its link goes to 0 rather than keep naming a block that
    // is gone.
    EXPECT_EQ(TxGetParentDocument(child), 0u);
    EXPECT_EQ(TxGetChangeStamp(other), otherStamp);
    TxDisposeDocument(child);
    TxDisposeDocument(other);
}

}  // namespace
