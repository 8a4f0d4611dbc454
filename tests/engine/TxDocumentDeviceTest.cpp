// A document's device record is its own unless borrowed or shared: its
// regions and state stack go with the document and with a replaced device.

#include <gtest/gtest.h>

#include "TxDeviceFonts.h"
#include "TxDeviceLayer.h"
#include "TxDocument.h"
#include "TxEngineFixture.h"
#include "TxMemory.h"
#include "TxRegion.h"
#include "TxShape.h"
#include "TxTestGraphics.h"

namespace {

class TxDocumentDeviceTest : public ::testing::Test {
protected:
    int32_t Used() { return TxGetMemoryUsed(&engine.memory, 0, true); }

    // A screen document with a clip built and an update pending: every
    // region of its device holds a block made after its creation.
    TxDocRef NewScreenDocumentWithRegions() {
        TxRect visible{0, 0, 200, 300};
        TxRect hole{50, 100, 80, 150};
        TxBlockRef shape = TxNewShape(&engine.globals, &visible);
        TxBlockRef exclusion = TxNewShape(&engine.globals, &hole);
        TxDocRef document = TxNewDocument(&engine.globals, kTxScreenDevice, shape, shape, exclusion, 0);
        TxDisposeShape(shape);
        TxDisposeShape(exclusion);
        TxDevice device;
        TxGetDevice(document, &device);
        // Regions made later, under another block id.
        TxUnlockCompletelyAndDispose(device.clipRegion);
        device.clipRegion = 0;
        TxSetDevice(document, device);
        TxSetDrawingClip(document, kTxClipNormal, 0);
        TxRegion pending{{0, 0, 10, 10}, {20, 20, 40, 40}};
        TxSetPendingUpdate(document, &pending);
        return document;
    }

    TxTestPlatformScope platform;
    TxEngineFixture engine;
};

TEST_F(TxDocumentDeviceTest, DisposingAScreenDocumentGivesBackEverything) {
    int32_t before = Used();
    TxDocRef document = NewScreenDocumentWithRegions();
    TxDevice device;
    TxGetDevice(document, &device);
    ASSERT_NE(device.clipRegion, 0u);
    ASSERT_NE(device.pendingUpdate, 0u);
    ASSERT_NE(TxGetBlockId(device.pendingUpdate), TxGetBlockId(document)) << "premise: made after creation";
    TxDisposeDocument(document);
    TxDeleteCachedFonts(&engine.globals);
    EXPECT_EQ(Used(), before);
    EXPECT_FALSE(TxIsValidBlock(device.pendingUpdate));
    EXPECT_FALSE(TxIsValidBlock(device.clipRegion));
}

TEST_F(TxDocumentDeviceTest, ReplacingTheDeviceReleasesTheOldOne) {
    TxDocRef document = NewScreenDocumentWithRegions();
    TxDevice old;
    TxGetDevice(document, &old);
    int32_t withOld = Used();

    // Setting the same record again (read, changed, set) keeps its blocks.
    TxDevice same = old;
    same.origin = {5, 6};
    TxSetDevice(document, same);
    EXPECT_TRUE(TxIsValidBlock(old.clipRegion));
    EXPECT_TRUE(TxIsValidBlock(old.pendingUpdate));
    EXPECT_EQ(Used(), withOld);

    TxDevice fresh;
    TxInitDeviceRecord(&engine.globals, 0, nullptr, &fresh);
    int32_t freshBytes = Used() - withOld;
    TxSetDevice(document, fresh);
    EXPECT_FALSE(TxIsValidBlock(old.pendingUpdate));
    EXPECT_FALSE(TxIsValidBlock(old.stateStack));
    EXPECT_LT(Used(), withOld + freshBytes);
    TxDisposeDocument(document);
    EXPECT_FALSE(TxIsValidBlock(fresh.clipRegion)) << "the document owned the device it was given";
}

TEST_F(TxDocumentDeviceTest, BorrowedAndSharedDevicesStayWithTheirOwners) {
    TxDevice global = engine.globals.defaultDevice;
    TxDocRef borrowing = TxNewEmptyDocument(&engine.globals);
    TxDisposeDocument(borrowing);
    EXPECT_TRUE(TxIsValidBlock(global.clipRegion));
    EXPECT_TRUE(TxIsValidBlock(global.stateStack));

    // Replacing a borrowed device leaves the lender's record alone.
    borrowing = TxNewEmptyDocument(&engine.globals);
    TxDevice other;
    TxInitDeviceRecord(&engine.globals, 0, nullptr, &other);
    TxBlockRef otherRegion = other.clipRegion;
    TxSetDevice(borrowing, other);
    EXPECT_TRUE(TxIsValidBlock(global.clipRegion));

    // A document that shares another's device leaves it to that document.
    TxDocRef source = NewScreenDocumentWithRegions();
    TxDevice shared;
    TxGetDevice(source, &shared);
    TxDocRef like = TxNewDocumentLike(source, 0, 0, 0, 0, 0);
    TxDisposeDocument(like);
    EXPECT_TRUE(TxIsValidBlock(shared.clipRegion));
    EXPECT_TRUE(TxIsValidBlock(shared.pendingUpdate));
    TxDisposeDocument(source);
    TxDisposeDocument(borrowing);
    EXPECT_FALSE(TxIsValidBlock(otherRegion)) << "the device set into it was its own";
    EXPECT_TRUE(TxIsValidBlock(global.clipRegion));
}

}  // namespace
