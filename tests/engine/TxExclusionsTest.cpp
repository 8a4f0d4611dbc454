#include "TxExclusions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TxBlockLayoutFixture.h"
#include "TxDeviceLayer.h"
#include "TxDocInfo.h"
#include "TxDocument.h"
#include "TxDocumentAreas.h"
#include "TxDocumentRecord_p.h"
#include "TxEditShift_p.h"
#include "TxEngineFixture.h"
#include "TxFormat.h"
#include "TxLayoutFixture.h"
#include "TxLineBuilder.h"
#include "TxLineMeasure.h"
#include "TxPageLayout.h"
#include "TxRunList_p.h"
#include "TxShape.h"
#include "TxTestGraphics.h"

namespace {

// Every character of the test device advances 6 units; the page area is
// one container 60 units (10 characters) wide.
class TxExclusionsTest : public TxLayoutTest {
protected:
    TxExclusionsTest() {
        TxSetShapeRects(TxGetPageArea(fDoc), {{0, 0, 10000, 60}});
    }
    void SetExclusions(const std::vector<TxRect>& rects) { TxSetShapeRects(TxGetExclusionArea(fDoc), rects); }
    void Anchor(int32_t offset, uint16_t rectIndex) {
        TxRunList::Write(TxDocLock(fDoc)->exclusionAnchors, {TxStyleRun{offset, rectIndex, 0}});
    }
    // The height of one line of the default style.
    int32_t LineHeight() {
        SetText("a");
        TxPageLines one = LayOutPage();
        TxShiftForDeletion(fDoc, 0, 1);
        fText.clear();
        return one.bounds.bottom - one.bounds.top;
    }
};

TEST_F(TxExclusionsTest, ExclusionsCrossingALinesBand) {
    struct Case {
        const char* name;
        std::vector<TxRect> exclusions;
        int32_t count;
        TxRect line;  // after narrowing
        int32_t lowest;
        std::vector<TxRect> list;
    };
    const std::vector<Case> cases = {
        {"none in the band", {{20, 40, 30, 60}}, 0, {0, 0, 10, 100}, INT32_MAX, {}},
        {"inside the line", {{5, 40, 20, 60}}, 1, {0, 0, 10, 100}, 20, {{5, 40, 10, 60}}},
        {"too close to the left", {{0, -10, 20, 10}}, 1, {0, 10, 10, 100}, 20, {{0, 0, 10, 10}}},
        {"too close to the right", {{0, 90, 30, 120}}, 1, {0, 0, 10, 90}, 30, {{0, 90, 10, 100}}},
        {"two close ones merge", {{0, 50, 30, 60}, {0, 30, 20, 40}}, 1, {0, 0, 10, 100}, 20, {{0, 30, 10, 60}}},
        {"two apart, sorted by left", {{0, 70, 30, 80}, {0, 20, 20, 30}}, 2, {0, 0, 10, 100}, 20,
         {{0, 20, 10, 30}, {0, 70, 10, 80}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetExclusions(c.exclusions);
        TxRect line{0, 0, 10, 100};
        int32_t lowest = 0;
        std::vector<TxRect> list;
        EXPECT_EQ(TxFindExclusionsInBand(fDoc, &line, 16, &lowest, 0, &list), c.count);
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(lowest, c.lowest);
        EXPECT_EQ(list, c.list);
    }
}

TEST_F(TxExclusionsTest, AnExclusionAnchoredLaterIsNotMetYet) {
    SetText("aaaa\rbbbb");
    SetExclusions({{0, 40, 20, 60}});
    Anchor(5, 1);
    TxRect line{0, 0, 10, 100};
    int32_t lowest = 0;
    std::vector<TxRect> list;
    EXPECT_EQ(TxFindExclusionsInBand(fDoc, &line, 16, &lowest, 0, &list), 0);
    EXPECT_EQ(TxFindExclusionsInBand(fDoc, &line, 16, &lowest, 5, &list), 0);
    EXPECT_EQ(TxFindExclusionsInBand(fDoc, &line, 16, &lowest, 6, &list), 1);
}

TEST_F(TxExclusionsTest, ALineJumpsOverAnExclusionInsideIt) {
    const int32_t h = LineHeight();
    SetText("aa bb cc dd ee ff");
    SetExclusions({{0, 24, h, 36}});
    TxPageLines lines = LayOutPage();
    // "aa " fits left of the exclusion (from 0 to 24), "bb " right of it
    // (from 36); "cc" would pass the right edge and starts the next line,
    // below the exclusion, at full width.
    ASSERT_GE(lines.pieces.size(), 4u);
    EXPECT_EQ(lines.pieces[0].offset, 0);
    EXPECT_EQ(lines.pieces[0].rect.left, 0);
    EXPECT_EQ(lines.pieces[0].rect.right, 12);
    EXPECT_EQ(lines.pieces[1].offset, 3);
    EXPECT_EQ(lines.pieces[1].rect.left, 36);
    EXPECT_TRUE(lines.pieces[1].flags & kTxPieceLineEnd);
    EXPECT_EQ(lines.pieces[2].offset, 6);
    EXPECT_EQ(lines.pieces[2].rect.top, h);
    EXPECT_EQ(lines.pieces[2].rect.left, 0);
}

TEST_F(TxExclusionsTest, ALineWithNoRoomBesideAnExclusionMovesBelowIt) {
    const int32_t h = LineHeight();
    SetText("aaaa bbbb");
    // Covers the whole width; then one leaving only a narrow gap.
    for (const TxRect& exclusion : {TxRect{0, 0, h + 5, 60}, TxRect{0, 10, h + 5, 55}}) {
        SetExclusions({exclusion});
        TxPageLines lines = LayOutPage();
        EXPECT_EQ(lines.pieces[0].rect.top, h + 5);
        EXPECT_EQ(lines.pieces[0].rect.left, 0);
    }
}

TEST_F(TxExclusionsTest, AWordTooWideForEveryGapGoesBelow) {
    const int32_t h = LineHeight();
    SetText("abcdefgh");
    // Gaps of 20 and 24 units: the 48-unit word fits neither.
    SetExclusions({{0, 20, 2 * h, 36}});
    TxPageLines lines = LayOutPage();
    EXPECT_EQ(lines.pieces[0].rect.top, 2 * h);
    EXPECT_EQ(lines.pieces[0].rect.right, 48);
}

TEST_F(TxExclusionsTest, AnAnchoredExclusionMovesToItsLineAndLaterLinesFlowAroundIt) {
    const int32_t h = LineHeight();
    SetText("aaaa\rbbbb\rcccc");
    SetExclusions({{500, 0, 500 + h, 30}});
    Anchor(5, 1);
    TxPageLines lines = LayOutPage();
    // The exclusion now stands at the top of the second line; that line
    // does not flow around its own anchor, the third one is below it.
    EXPECT_EQ(TxGetShapeRects(TxGetExclusionArea(fDoc)), (std::vector<TxRect>{{h, 0, 2 * h, 30}}));
    EXPECT_TRUE(TxDocLock(fDoc)->device.clipFlags & kTxClipExclusionsChanged);
    EXPECT_EQ(lines.pieces[1].rect.top, h);
    EXPECT_EQ(lines.pieces[1].rect.left, 0);
    EXPECT_EQ(lines.pieces[2].rect.top, 2 * h);
}

}  // namespace

namespace {

// The empty line after a text's final paragraph break, laid out with the
// text's block beside exclusions crossing its aligned side.
class TxEmptyLineExclusionsTest : public TxBlockLayoutTest {};

TEST_F(TxEmptyLineExclusionsTest, AnEmptyLineMovesBesideOrBelowTheExclusions) {
    SetPages({{0, 0, 1000, 60}}, false);
    SetBlocks({"aa"});
    LayOutAll();
    const int32_t h = Records(0)[0].rect.bottom - Records(0)[0].rect.top;
    struct Case {
        const char* name;
        int16_t justification;
        TxRect exclusion;
        int32_t top, left, right;
    };
    const std::vector<Case> cases = {
        {"nothing in the way", kTxJustifyLeft, {500, 0, 600, 60}, h, 0, 60},
        {"left side covered", kTxJustifyLeft, {h, 0, 2 * h, 30}, h, 30, 90},
        {"right side covered, right-aligned", kTxJustifyRight, {h, 40, 2 * h, 60}, h, -20, 40},
        {"no gap wide enough", kTxJustifyLeft, {h, 0, h + 5, 50}, h + 5, 0, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetBlocks({"aa\r"});
        TxParInfo par{}, mask{};
        par.justification = c.justification;
        mask.justification = -1;
        TxRange range{0, 3};
        TxSetParInfo(fDoc, &range, par, mask, 0);
        TxSetShapeRects(TxGetExclusionArea(fDoc), {c.exclusion});
        LayOutAll();
        const std::vector<TxLineRecord> r = Records(0);
        ASSERT_GE(r.size(), 3u);
        const TxLineRecord& empty = r[r.size() - 2];
        EXPECT_EQ(empty.offset, 3);
        EXPECT_EQ(empty.rect.top, c.top);
        EXPECT_EQ(empty.rect.left, c.left);
        EXPECT_EQ(empty.rect.right, c.right);
    }
}

}  // namespace

namespace {

// Anchors that name no rectangle of the exclusion area (0, or past its
// last one) are ignored, not followed out of the shape.
TEST_F(TxExclusionsTest, AnchorsNamingNoRectangleAreIgnored) {
    SetText("aaaa\rbbbb");
    SetExclusions({{0, 40, 20, 60}});
    for (uint16_t index : {uint16_t(0), uint16_t(2), uint16_t(0xFFFF)}) {
        SCOPED_TRACE(index);
        Anchor(0, index);
        EXPECT_FALSE(TxMoveAnchoredExclusion(fDoc, 0, 500));
        EXPECT_EQ(TxGetShapeRects(TxGetExclusionArea(fDoc)), (std::vector<TxRect>{{0, 40, 20, 60}}));
    }
}

}  // namespace
