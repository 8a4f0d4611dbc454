#include "TxPageAreaHook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TxDeviceLayer.h"
#include "TxDocInfo.h"
#include "TxDocument.h"
#include "TxDocumentAreas.h"
#include "TxDocumentRecord_p.h"
#include "TxEngineFixture.h"
#include "TxFailure.h"
#include "TxGeometry.h"
#include "TxProcTable.h"
#include "TxRegion.h"
#include "TxShape.h"
#include "TxShapeScale.h"
#include "TxTestGraphics.h"

namespace {

constexpr uint32_t kAreaWindow = 5;
constexpr uint32_t kDrawingOffscreen = 0x100000;

class TxPageAreaHookTest : public ::testing::Test {
protected:
    TxPageAreaHookTest() {
        platform->AddWindow(kAreaWindow);
        TxRect visible{0, 0, 200, 300};
        TxBlockRef shape = TxNewShape(&engine.globals, &visible);
        document = TxNewDocument(&engine.globals, int32_t(kAreaWindow), shape, shape, 0, 0);
        TxDisposeShape(shape);
    }
    ~TxPageAreaHookTest() override { TxDisposeDocument(document); }

    void Paint(const TxRect& rect, int32_t verb, const TxPoint* offset = nullptr) {
        TxDrawingBracket bracket(document);
        TxCallHook<kTxHookPageArea>(document, int32_t(1), &rect, static_cast<const TxScaling*>(nullptr), offset,
                                    verb, int32_t(0));
    }
    TxRegion Clip() {
        platform->Log().clear();
        TxSetDrawingClip(document, kTxClipNormal, 0);
        auto* context = static_cast<TxTestContext*>(platform->GetWindowContext(kAreaWindow));
        platform->ReleaseWindowContext(kAreaWindow, context);
        return context->Clip() != nullptr ? *context->Clip() : TxRegion{};
    }

    TxTestPlatformScope platform;
    TxEngineFixture engine;
    TxDocRef document = 0;
};

TEST_F(TxPageAreaHookTest, TheDefaultErasesOnlyOnVerbTwo) {
    platform->Log().clear();
    for (int32_t verb : {kTxPageAreaBegin, kTxPageAreaEnd, kTxPageAreaBeforeLines}) Paint({10, 20, 30, 40}, verb);
    Paint({10, 20, 10, 40}, kTxPageAreaPaint);  // empty
    EXPECT_TRUE(platform->LogOf("FillRect").empty());
    const TxPoint offset{5, 7};
    Paint({10, 20, 30, 40}, kTxPageAreaPaint, &offset);
    // Moved by the offset, in the device's background colour (white).
    EXPECT_EQ(platform->LogOf("FillRect"), (std::vector<std::string>{"[window 5] FillRect 27,15,47,35 #ffffff"}));
}

TEST_F(TxPageAreaHookTest, WhileDrawingOffscreenTheVisiblePartIsErasedThroughABitmap) {
    TxSetAttributes(document, TxGetAttributes(document) | kDrawingOffscreen);
    platform->Log().clear();
    Paint({150, 250, 260, 400}, kTxPageAreaPaint);
    EXPECT_EQ(platform->LogOf("SelectNewBitmap").size(), 1u);
    // Only the part inside the visible area reaches the window.
    EXPECT_EQ(platform->LogOf("CopyPixels"),
              (std::vector<std::string>{"[window 5] CopyPixels 250,150,300,200 from memory 2 0,0"}));
}

// Insets of every page: 10 above and below, 20 at the sides.
void PageInsets(TxDocRef, int32_t, TxRect* insets) { *insets = TxRect{10, 20, 10, 20}; }

TEST_F(TxPageAreaHookTest, TheClipKeepsEachRepeatedPageInsideItsInsets) {
    // Pages of 100 x 300 repeating downwards, drawn in repeats.
    TxRect page{0, 0, 100, 300};
    TxBlockRef shape = TxNewShape(&engine.globals, &page);
    TxSetAreas(document, 0, shape, 0);
    TxDisposeShape(shape);
    TxDocInfo info;
    TxGetDocInfo(document, &info);
    info.flags = kTxInfoRepeatDown | kTxInfoFixedPageArea;
    TxSetDocInfo(document, info, false, 0);

    auto area = [](const TxRegion& region) {
        int64_t sum = 0;
        for (const TxPlatformRect& r : region) sum += int64_t(r.right - r.left) * (r.bottom - r.top);
        return sum;
    };
    EXPECT_EQ(area(Clip()), 300 * 200) << "without insets the pages cover the visible area";

    TxDocumentHooks hooks;
    TxGetDocumentHooks(document, &hooks);
    hooks.slot[kTxHookPageInsets] = TxRegisterProc(&PageInsets);
    TxSetDocumentHooks(document, hooks, false);
    TxDocLock(document)->device.clipFlags = kTxClipRebuild;
    const TxRegion clip = Clip();
    // Two pages meet the visible area, each 260 x 80 inside its insets.
    EXPECT_EQ(area(clip), 2 * 260 * 80);
    EXPECT_TRUE(TxIntersectRegions(clip, {{0, 0, 300, 10}}).empty()) << "the first page's top margin";
    EXPECT_TRUE(TxIntersectRegions(clip, {{0, 90, 300, 110}}).empty()) << "between the pages";
    EXPECT_TRUE(TxIntersectRegions(clip, {{0, 0, 20, 200}}).empty()) << "the left margin";
    EXPECT_FALSE(TxIntersectRegions(clip, {{20, 110, 280, 190}}).empty());
}

TEST_F(TxPageAreaHookTest, AWindowFarDownTheRepeatedPagesIsClippedToItsOwnPages) {
    // Pages two units tall: the window shows pages 4500 to 4549.
    TxRect page{0, 0, 2, 300};
    TxRect visible{9000, 0, 9100, 300};
    TxBlockRef pageShape = TxNewShape(&engine.globals, &page);
    TxBlockRef visibleShape = TxNewShape(&engine.globals, &visible);
    TxSetAreas(document, visibleShape, pageShape, 0);
    TxDisposeShape(pageShape);
    TxDisposeShape(visibleShape);
    TxDocInfo info;
    TxGetDocInfo(document, &info);
    info.flags = kTxInfoRepeatDown | kTxInfoFixedPageArea;
    info.verticalGap = 0;
    TxSetDocInfo(document, info, false, 0);
    int64_t area = 0;
    for (const TxPlatformRect& r : Clip()) area += int64_t(r.right - r.left) * (r.bottom - r.top);
    EXPECT_EQ(area, 300 * 100);
}

TEST_F(TxPageAreaHookTest, ShapesAndRectanglesScaleAboutTheDeviceOrigin) {
    TxSetDeviceOrigin(document, TxPoint{10, 20});
    const std::vector<TxRect> rects = {{10, 20, 30, 60}, {30, 20, 50, 40}};
    TxBlockRef shape = TxNewShape(&engine.globals, nullptr);
    TxSetShapeRects(shape, rects);
    TxScaleShapeAbout(document, shape, 2, 1);
    EXPECT_EQ(TxGetShapeRects(shape), (std::vector<TxRect>{{10, 20, 50, 100}, {50, 20, 90, 60}}));
    EXPECT_EQ(TxGetShapeBounds(shape), (TxRect{10, 20, 90, 100}));
    TxScaleShapeAbout(document, shape, 1, 2);
    EXPECT_EQ(TxGetShapeRects(shape), rects) << "and back";

    // Halves round away from the origin.
    TxRect r{13, 25, 15, 27};
    TxScaleRectAbout(document, &r, 3, 2);
    EXPECT_EQ(r, (TxRect{15, 28, 18, 31}));

    TxBlockRef empty = TxNewShape(&engine.globals, nullptr);
    TxScaleShapeAbout(document, empty, 3, 1);
    EXPECT_TRUE(TxIsShapeEmpty(empty));
    EXPECT_EQ(TxGetShapeBounds(empty), TxRect{});

    int32_t code = TxCatchFailure(&engine.memory, [&] { TxScaleShapeAbout(document, shape, 1, 0); });
    EXPECT_EQ(code, kTxErrDivisionByZero);
    EXPECT_EQ(TxGetShapeRects(shape), rects) << "a failed scale leaves the shape alone";
    TxDisposeShape(shape);
    TxDisposeShape(empty);
}

}  // namespace
