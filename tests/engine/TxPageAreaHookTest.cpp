/*
 * Checks how a document's page area is erased, clipped, scaled, hit-tested and turned into
 * regions, on a test platform that logs drawing. The fixture supplies one window and a document
 * whose visible area is 300 wide and 200 high. Tests change its areas, info or hooks, then compare
 * the log, the window's clip or the region returned. Two rectangle orders meet here: TxRect is
 * top, left, bottom, right, while the TxPlatformRect of regions, like the log, is left, top,
 * right, bottom. TxPoint is vertical, then horizontal.
 */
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
#include "TxHooks.h"
#include "TxProcTable.h"
#include "TxRegion.h"
#include "TxShape.h"
#include "TxShapeScale.h"
#include "TxTestGraphics.h"

namespace {

constexpr uint32_t kAreaWindow = 5;
// Attribute bit that one test adds to the document's own attributes to send erasing through a
// bitmap.
constexpr uint32_t kDrawingOffscreen = 0x100000;

class TxPageAreaHookTest : public ::testing::Test {
protected:
    TxPageAreaHookTest() {
        // The document refers to its window by this number, so the window is added first.
        platform->AddWindow(kAreaWindow);
        TxRect visible{0, 0, 200, 300};
        TxBlockRef shape = TxNewShape(&engine.globals, &visible);
        document = TxNewDocument(&engine.globals, int32_t(kAreaWindow), shape, shape, 0, 0);
        // One shape served as both areas, and the caller still owns it after the document is made.
        TxDisposeShape(shape);
    }
    ~TxPageAreaHookTest() override { TxDisposeDocument(document); }

    // Calls the page-area hook for page 1, unscaled and inside a drawing bracket that closes on
    // return. As long as a test installs no hook of its own, this reaches the default one.
    void Paint(const TxRect& rect, int32_t verb, const TxPoint* offset = nullptr) {
        TxDrawingBracket bracket(document);
        TxCallHook<kTxHookPageArea>(document, int32_t(1), &rect, static_cast<const TxScaling*>(nullptr), offset,
                                    verb, int32_t(0));
    }
    // Sets the normal clip and returns what the window's context then holds. A context without a
    // clip also gives an empty region, so an empty result alone does not prove that everything was
    // clipped away.
    TxRegion Clip() {
        platform->Log().clear();
        TxSetDrawingClip(document, kTxClipNormal, 0);
        auto* context = static_cast<TxTestContext*>(platform->GetWindowContext(kAreaWindow));
        platform->ReleaseWindowContext(kAreaWindow, context);
        return context->Clip() != nullptr ? *context->Clip() : TxRegion{};
    }

    // Members are destroyed in reverse order, the engine before the platform, and the destructor
    // body disposes of the document before either.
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
    // Left 20 + 7 and top 10 + 5 give the 27,15 in the log; the size stays 20 x 20.
    Paint({10, 20, 30, 40}, kTxPageAreaPaint, &offset);
    // Moved by the offset, in the device's background colour (white).
    EXPECT_EQ(platform->LogOf("FillRect"), (std::vector<std::string>{"[window 5] FillRect 27,15,47,35 #ffffff"}));
}

TEST_F(TxPageAreaHookTest, WhileDrawingOffscreenTheVisiblePartIsErasedThroughABitmap) {
    TxSetAttributes(document, TxGetAttributes(document) | kDrawingOffscreen);
    platform->Log().clear();
    // The rectangle spans 250 to 400 across and 150 to 260 down; the visible area cuts it to
    // 250,150,300,200.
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
    // A 0 leaves that area as it was, so the visible area stays 300 x 200 while the page area
    // changes.
    TxSetAreas(document, 0, shape, 0);
    TxDisposeShape(shape);
    TxDocInfo info;
    TxGetDocInfo(document, &info);
    info.flags = kTxInfoRepeatDown | kTxInfoFixedPageArea;
    TxSetDocInfo(document, info, false, 0);

    // Sums the rectangles one by one, so overlapping ones would count twice: a matching sum also
    // speaks for pages that do not overlap.
    auto area = [](const TxRegion& region) {
        int64_t sum = 0;
        for (const TxPlatformRect& r : region) sum += int64_t(r.right - r.left) * (r.bottom - r.top);
        return sum;
    };
    EXPECT_EQ(area(Clip()), 300 * 200) << "without insets the pages cover the visible area";

    TxDocumentHooks hooks;
    TxGetDocumentHooks(document, &hooks);
    // Only this slot changes; the other hooks go back as they were read.
    hooks.slot[kTxHookPageInsets] = TxRegisterProc(&PageInsets);
    TxSetDocumentHooks(document, hooks, false);
    // Asks for a new clip, since the one set by the first Clip() call was worked out without
    // insets.
    TxDocLock(document)->device.clipFlags = kTxClipRebuild;
    // The pages start at 0 and 100 down. Insets of 20 at the sides and 10 above and below leave 20
    // to 280 across, and 10 to 90 and 110 to 190 down.
    const TxRegion clip = Clip();
    // Two pages meet the visible area, each 260 x 80 inside its insets.
    EXPECT_EQ(area(clip), 2 * 260 * 80);
    EXPECT_TRUE(TxIntersectRegions(clip, {{0, 0, 300, 10}}).empty()) << "the first page's top margin";
    // The band joins the first page's bottom margin, 90 to 100, to the second page's top margin,
    // 100 to 110.
    EXPECT_TRUE(TxIntersectRegions(clip, {{0, 90, 300, 110}}).empty()) << "between the pages";
    EXPECT_TRUE(TxIntersectRegions(clip, {{0, 0, 20, 200}}).empty()) << "the left margin";
    EXPECT_FALSE(TxIntersectRegions(clip, {{20, 110, 280, 190}}).empty());
}

TEST_F(TxPageAreaHookTest, AWindowFarDownTheRepeatedPagesIsClippedToItsOwnPages) {
    // Pages two units tall: the window shows pages 4500 to 4549.
    TxRect page{0, 0, 2, 300};
    // 9000 / 2 makes page 4500 the first one shown, and the height of 100 holds 50 pages.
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
    // The first page ends at 2, far above this window, so a clip made only of pages near the top
    // would give 0 here.
    EXPECT_EQ(area, 300 * 100);
}

TEST_F(TxPageAreaHookTest, ShapesAndRectanglesScaleAboutTheDeviceOrigin) {
    TxSetDeviceOrigin(document, TxPoint{10, 20});
    const std::vector<TxRect> rects = {{10, 20, 30, 60}, {30, 20, 50, 40}};
    TxBlockRef shape = TxNewShape(&engine.globals, nullptr);
    TxSetShapeRects(shape, rects);
    // Distances from the origin (10 down, 20 across) are doubled, not the coordinates themselves:
    // bottom 30 becomes 10 + 20 * 2 = 50, and right 60 becomes 20 + 40 * 2 = 100.
    TxScaleShapeAbout(document, shape, 2, 1);
    EXPECT_EQ(TxGetShapeRects(shape), (std::vector<TxRect>{{10, 20, 50, 100}, {50, 20, 90, 60}}));
    EXPECT_EQ(TxGetShapeBounds(shape), (TxRect{10, 20, 90, 100}));
    // The way back is exact because the doubled distances are even.
    TxScaleShapeAbout(document, shape, 1, 2);
    EXPECT_EQ(TxGetShapeRects(shape), rects) << "and back";

    // Halves round away from the origin.
    TxRect r{13, 25, 15, 27};
    // The distances 3, 5, 5 and 7 become 4.5, 7.5, 7.5 and 10.5, which round to 5, 8, 8 and 11 and
    // are added back to the origin.
    TxScaleRectAbout(document, &r, 3, 2);
    EXPECT_EQ(r, (TxRect{15, 28, 18, 31}));

    TxBlockRef empty = TxNewShape(&engine.globals, nullptr);
    TxScaleShapeAbout(document, empty, 3, 1);
    EXPECT_TRUE(TxIsShapeEmpty(empty));
    EXPECT_EQ(TxGetShapeBounds(empty), TxRect{});

    // A zero denominator is raised as a failure, which TxCatchFailure turns into a code.
    int32_t code = TxCatchFailure(&engine.memory, [&] { TxScaleShapeAbout(document, shape, 1, 0); });
    EXPECT_EQ(code, kTxErrDivisionByZero);
    EXPECT_EQ(TxGetShapeRects(shape), rects) << "a failed scale leaves the shape alone";
    TxDisposeShape(shape);
    TxDisposeShape(empty);
}

struct AreaCall {
    int32_t page;
    TxRect rect;
    int32_t verb;
    // Lets EXPECT_EQ compare whole vectors of calls, order included.
    friend bool operator==(const AreaCall&, const AreaCall&) = default;
};
// Global because the hook is a plain function with no state of its own; a test clears it before
// each drawing it checks.
std::vector<AreaCall> gAreaCalls;
void RecordAreaCall(TxDocRef, int32_t page, const TxRect* rect, const TxScaling*, const TxPoint*, int32_t verb,
                    int32_t) {
    // Copies the rectangle, so that the record does not depend on the pointer after the call.
    gAreaCalls.push_back({page, *rect, verb});
}

// A shape goes to the page-area hook rectangle by rectangle, as far as the
// clip (the rectangles moved by the offset) shows it.
TEST_F(TxPageAreaHookTest, AShapesRectanglesGoToThePageAreaHookWhereTheClipShowsThem) {
    TxDocumentHooks hooks;
    TxGetDocumentHooks(document, &hooks);
    hooks.slot[kTxHookPageArea] = TxRegisterProc(&RecordAreaCall);
    TxSetDocumentHooks(document, hooks, false);
    TxBlockRef shape = TxNewShape(&engine.globals, nullptr);
    TxSetShapeRects(shape, {{0, 0, 50, 100}, {60, 0, 120, 100}});
    const TxPoint offset{10, 0};
    gAreaCalls.clear();
    // Moved 10 down, the rectangles cover 10 to 60 and 70 to 130, and the clip ends at 65.
    // Unmoved, the second would start at 60 and still show. The hook gets rectangles before the
    // move, with the bounds of the whole shape for begin and end.
    TxDrawShapeAreas(document, shape, nullptr, &offset, TxRect{0, 0, 65, 300});
    EXPECT_EQ(gAreaCalls, (std::vector<AreaCall>{{1, {0, 0, 120, 100}, kTxPageAreaBegin},
                                                 {1, {0, 0, 50, 100}, kTxPageAreaPaint},
                                                 {1, {0, 0, 120, 100}, kTxPageAreaEnd}}))
        << "the second rectangle lies below the clip once moved";
    gAreaCalls.clear();
    TxDrawShapeAreas(document, shape, nullptr, &offset, TxRect{500, 0, 600, 300});
    // Not even the begin and end calls are made when nothing shows.
    EXPECT_TRUE(gAreaCalls.empty()) << "a shape outside the clip";
    TxDisposeShape(shape);
}

TEST_F(TxPageAreaHookTest, TheRectangleOfThePageAreaUnderAPoint) {
    // Two columns with 20 between them. With the vertical gap of 20 set below, a page repeats
    // every 120 units.
    TxRect columns[] = {{0, 0, 100, 140}, {0, 160, 100, 300}};
    TxBlockRef shape = TxNewShape(&engine.globals, nullptr);
    TxSetShapeRects(shape, {columns[0], columns[1]});
    TxSetAreas(document, 0, shape, 0);
    TxDisposeShape(shape);
    TxDocInfo info;
    TxGetDocInfo(document, &info);
    info.flags = kTxInfoRepeatDown | kTxInfoFixedPageArea;
    info.verticalGap = 20;
    TxSetDocInfo(document, info, false, 0);
    // This test lays out no text, so the text's bottom is set by hand, below the points in the
    // cases.
    TxDocLock(document)->textBottom = 1000;
    struct Case {
        TxPoint point;
        bool found;
        int32_t container;
        int32_t pageTop;
    };
    // The point at 250 down lies 10 into the third page, which starts at 2 * 120 = 240. 150 across
    // falls between the columns, and 110 down falls in the gap after the first page.
    const Case cases[] = {
        {{50, 50}, true, 0, 0},     {{50, 200}, true, 1, 0}, {{50, 150}, false, 0, 0},
        {{110, 50}, false, 0, 0},   {{250, 200}, true, 1, 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.v << "," << c.point.h);
        // Starting at -1, which no case expects, shows up a result that was never filled in.
        // Neither output is checked when no rectangle is found.
        int32_t container = -1;
        TxPoint pageOffset{-1, -1};
        EXPECT_EQ(TxContainerAtPoint(document, c.point, &container, &pageOffset), c.found);
        if (!c.found) continue;
        EXPECT_EQ(container, c.container);
        EXPECT_EQ(pageOffset.v, c.pageTop);
    }
}

// The page area as drawn: each repeat the visible area shows inside its
// page's insets; without repeats its own rectangles, scaled when asked.
TEST_F(TxPageAreaHookTest, ThePageAreaAndExclusionRegions) {
    TxRect page{0, 0, 100, 300};
    TxBlockRef shape = TxNewShape(&engine.globals, &page);
    TxSetAreas(document, 0, shape, 0);
    TxRegion region;
    TxPageAreaRegion(document, nullptr, region);
    EXPECT_EQ(region, (TxRegion{{0, 0, 300, 100}}));
    TxScaling twice;
    twice.scale = TxMakeScale(2, 1);
    // Without repeats the region is not cut to the visible area: doubled, it is 600 wide against
    // the window's 300.
    TxPageAreaRegion(document, &twice, region);
    EXPECT_EQ(region, (TxRegion{{0, 0, 600, 200}}));

    TxDocInfo info;
    TxGetDocInfo(document, &info);
    info.flags = kTxInfoRepeatDown | kTxInfoFixedPageArea;
    TxSetDocInfo(document, info, false, 0);
    TxDocumentHooks hooks;
    TxGetDocumentHooks(document, &hooks);
    hooks.slot[kTxHookPageInsets] = TxRegisterProc(&PageInsets);
    TxSetDocumentHooks(document, hooks, false);
    TxPageAreaRegion(document, nullptr, region);
    EXPECT_EQ(region, (TxRegion{{20, 10, 280, 90}, {20, 110, 280, 190}})) << "the two pages the window shows";
    // Scrolled 150 down: the pages stand where the window shows them.
    const TxPoint scrolled{-150, 0};
    const TxRect view = TxGetShapeBounds(TxGetVisibleArea(document));
    // The window now shows 150 to 350 of the document. The second page's inside, 110 to 190, moves
    // to -40 to 40: pages that meet the view are kept whole, not cut at its edges.
    TxPageAreaRegion(document, nullptr, region, &view, &scrolled);
    EXPECT_EQ(region, (TxRegion{{20, -40, 280, 40}, {20, 60, 280, 140}, {20, 160, 280, 240}}))
        << "the bottom of the second page, the third, the top of the fourth";

    EXPECT_TRUE(TxExclusionRegion(document, nullptr, region)) << "no exclusion area";
    TxRect beside{50, 100, 80, 150}, below{900, 0, 950, 50};
    TxSetShapeToRect(shape, &beside);
    TxSetAreas(document, 0, 0, shape);
    // The result tells whether the region is empty, so false means that there is an area to
    // exclude.
    EXPECT_FALSE(TxExclusionRegion(document, nullptr, region));
    EXPECT_EQ(region, (TxRegion{{100, 50, 150, 80}}));
    TxSetShapeToRect(shape, &below);
    TxSetAreas(document, 0, 0, shape);
    EXPECT_TRUE(TxExclusionRegion(document, nullptr, region)) << "outside the visible area";
    EXPECT_TRUE(region.empty());
    TxDisposeShape(shape);
}

TEST(TxRegionTest, RectanglesInsetsAndShapes) {
    TxRegion region{{1, 1, 2, 2}};
    TxSetRectRgn(region, {0, 0, 10, 10});
    EXPECT_EQ(region, (TxRegion{{0, 0, 10, 10}}));
    // Zero width leaves no rectangle at all, and what the region held before is gone.
    TxSetRectRgn(region, {5, 5, 5, 9});
    EXPECT_TRUE(region.empty()) << "an empty rectangle";
    EXPECT_TRUE(TxRegionIsEmpty(region));
    // Emptiness goes by the area of the rectangles, not by their number.
    EXPECT_TRUE(TxRegionIsEmpty({{0, 0, 0, 5}, {3, 3, 3, 3}}));
    EXPECT_FALSE(TxRegionIsEmpty({{0, 0, 1, 1}}));

    auto area = [](const TxRegion& r) {
        int64_t sum = 0;
        for (const TxPlatformRect& p : r) sum += int64_t(p.right - p.left) * (p.bottom - p.top);
        return sum;
    };
    // Two rectangles side by side, one 20 x 10 region.
    TxRegion twin{{0, 0, 10, 10}, {10, 0, 20, 10}};
    // The inset applies to the outline of the union, not to each rectangle: 20 x 10 becomes 16 x
    // 8. Inset one by one, the two would leave a gap at the shared edge and an area of only 96.
    TxInsetRegion(twin, 2, 1);
    EXPECT_EQ(TxRegionBounds(twin), (TxPlatformRect{2, 1, 18, 9}));
    EXPECT_EQ(area(twin), 16 * 8);
    // Negative insets grow the region, here back to its first outline.
    TxInsetRegion(twin, -2, -1);
    EXPECT_EQ(TxRegionBounds(twin), (TxPlatformRect{0, 0, 20, 10}));
    EXPECT_EQ(area(twin), 20 * 10);

    TxEngineFixture engine;
    TxBlockRef shape = TxNewShape(&engine.globals, nullptr);
    TxSetShapeRects(shape, {{0, 0, 10, 20}, {0, 30, 10, 20000}});
    TxScaling twice;
    twice.scale = TxMakeScale(2, 1);
    TxPlatformRect bounds;
    // The first rectangle moves 5 down and 1 across to 1,5,21,15, doubles to 2,10,42,30 and
    // shrinks by 1 to 3,11,41,29. The second one's right edge would double to 40002; it is held at
    // 16380 first, and the inset then makes it 16379. The bounds span both results.
    TxShapeToRegion(shape, 5, 1, &twice, 1, &bounds, region);
    // Moved, doubled, clamped to the platform's range, then inset.
    EXPECT_EQ(region, (TxRegion{{3, 11, 41, 29}, {63, 11, 16379, 29}}));
    EXPECT_EQ(bounds, (TxPlatformRect{3, 11, 16379, 29}));
    TxDisposeShape(shape);
}

}  // namespace
