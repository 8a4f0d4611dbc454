/*
 * These tests drive a ruler with mouse events and check what happens to the paragraph behind it.
 * The fixture links a text, a ruler client and a ruler of fixed size; a test sets tabs or indents,
 * binds the ruler, drags a tab or marker, and reads the format back from the text. At the default
 * zoom 72 pixels make an inch, so pixels and points are equal. Many tests also count undo steps,
 * since a whole drag has to be recorded as one step, or as none if nothing changed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "QMExitHandlers.h"
#include "QMMouseEvent.h"
#include "QMRuler.h"
#include "QMRulerDraggers.h"
#include "QMTxCmdHandler.h"
#include "QMTxTextRulerClient.h"
#include "TextEditSupport.h"
#include "TxDocumentAreas.h"

namespace {

// A ruler window 800 x 25 whose origin is the paper's left edge: the band
// is y 5 to 19, tabs sit on y 13 to 19, the first-line marker on y 2 to 10,
// the left marker's triangle on y 11 to 18 and its box on y 19 to 24.
class TestRuler : public QMRuler {
public:
    bool IsVisible() override { return true; }
    QMRect GetBounds() override { return QMRect(0, 0, 800, 25); }
    void InvalidateRect(const QMRect& rect) override { invalidated.push_back(rect); }
    // Collects the areas the ruler asks to repaint, which tells a test whether a rebuild took
    // place.
    std::vector<QMRect> invalidated;
};

class ZoomText : public QMTxText {
public:
    using QMTxText::QMTxText;
    int32_t GetZoom() override { return zoom; }
    int32_t zoom = 100;
};

QMMouseEvent At(int32_t x, int32_t y, int32_t clicks = 1) {
    return QMMouseEvent(QMModifiers::kNone, 0, clicks, {x, y});
}

class QMRulerTest : public texttest::TextEditTest {
protected:
    QMRulerTest() {
        QMBuildProgramRangeSpecs();
        // The sides are in the order top, left, bottom, right, so the paper is 612 points wide, or
        // 8.5 inches.
        const TxRect page{0, 0, 792, 612};
        TxSetAreaRects(text.GetEngineDocument(), &page, nullptr);
        Put("A paragraph of words");
        Select(0, 0);
    }
    // This body runs before the client and the ruler are destroyed, so the exit handlers run while
    // both still exist.
    ~QMRulerTest() override { QMExitHandlers::RunAll(); }

    void Bind() { ruler.SetClient(&client, true); }
    // Press, drag through the points and release, as the platform view does.
    void Drag(int32_t x, int32_t y, const std::vector<std::pair<int32_t, int32_t>>& path) {
        QMMouseEvent press = At(x, y);
        QMMouseListener* tracker = ruler.MouseDown(press);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_NE(tracker, nullptr);
        tracker->BeginTracking(press);
        QMMouseEvent last = press;
        for (const auto& [px, py] : path) {
            last = At(px, py);
            tracker->MouseMoved(last);
        }
        // The release happens at the last point of the path, or at the press itself if the path is
        // empty.
        tracker->EndTracking(last);
    }
    std::vector<int32_t> TabPositions() {
        std::vector<int32_t> positions;
        for (const QMTabStop& stop : text.GetTabStops(QMRangeSpec(0, 0))) positions.push_back(stop.position);
        return positions;
    }
    QMParagraphDesc Format() { return text.GetParagraphFormat(QMRangeSpec(0, 0)); }
    void SetIndents(int32_t first, int32_t left, int32_t right) {
        text.SetParagraphFormat(QMParagraphDesc::QMParagraphDescWithIndents(first, left, right), QMRangeSpec(0, 0));
    }

    // Declared before the ruler so that it is destroyed after it, as the ruler is bound to this
    // client.
    QMTxTextRulerClient client{text};
    TestRuler ruler;
};

TEST(QMRulerSnap, SnapsToTheNearestSixteenthHalvesUp) {
    struct Case {
        double inches, snapped;
    };
    // Inches times 16 are rounded: 2.53 gives 40.48, so 40 and 2.5, while 2.53125 gives exactly
    // 40.5 and goes up to 41, which is 2.5625.
    for (const Case& c : {Case{2.53, 2.5}, Case{2.54, 2.5625}, Case{2.5, 2.5}, Case{2.53125, 2.5625}, Case{0.01, 0}}) {
        EXPECT_DOUBLE_EQ(QMRuler::SnapInches(c.inches), c.snapped) << c.inches;
    }
}

TEST_F(QMRulerTest, PixelsPerInchFollowsTheZoomAndAZoomOfZeroIsNeverDividedBy) {
    ZoomText zoomed(nullptr, nullptr);
    QMTxTextRulerClient zoomClient(zoomed);
    TestRuler other;
    EXPECT_DOUBLE_EQ(other.PixelsPerInch(), 72) << "no client";
    other.SetClient(&zoomClient, true);
    struct Case {
        int32_t zoom;
        double ppi;
    };
    // The scale is 72 * zoom / 100, so 110 gives 79.2. Zero and negative zooms fall back to 72.
    for (const Case& c : {Case{100, 72}, Case{150, 108}, Case{110, 79.2}, Case{0, 72}, Case{-5, 72}}) {
        zoomed.zoom = c.zoom;
        EXPECT_DOUBLE_EQ(other.PixelsPerInch(), c.ppi) << c.zoom;
        EXPECT_TRUE(std::isfinite(other.PixelsToInches(100))) << c.zoom;
    }
}

TEST_F(QMRulerTest, DragPositionsSnapAndStayHalfAnInchInsideThePaper) {
    Bind();
    struct Case {
        int32_t pixels;
        double inches;
    };
    // 612-point paper at 100 %: 8.5 inches, so at most 8.
    for (const Case& c : {Case{182, 2.5}, Case{183, 2.5625}, Case{10, 0.5}, Case{-40, 0.5}, Case{700, 8.0}}) {
        EXPECT_DOUBLE_EQ(ruler.DragPosition(c.pixels), c.inches) << c.pixels;
    }
}

TEST_F(QMRulerTest, AClickLowInTheBandMakesATabOfTheWellsKindHighInItNone) {
    Bind();
    QMMouseEvent high = At(300, 8);
    EXPECT_EQ(ruler.MouseDown(high), nullptr);
    QMMouseEvent well = At(8, 10);
    EXPECT_EQ(ruler.MouseDown(well), nullptr) << "the well turns to centre tabs";
    Drag(300, 16, {{183, 16}});
    const std::vector<QMTabStop> stops = text.GetTabStops(QMRangeSpec(0, 0));
    ASSERT_EQ(stops.size(), 1u);
    // 2.5625 * 72 is 184.5, which is rounded up to a whole point.
    EXPECT_EQ(stops[0].position, 185) << "2.5625 inches";
    EXPECT_EQ(stops[0].kind, 2);
    EXPECT_EQ(undoMgr.actions.back(), QMTxUndoAction::kNewTab);
}

TEST_F(QMRulerTest, ATabDraggedOffIsRemovedInOneUndoStepAndBackOnTheRulerIsMoved) {
    text.SetTab(QMTabStop{144, 1, true}, QMRangeSpec(0, 0));
    // Setting the tab recorded a step of its own; it is cleared so that the count covers the drag
    // alone.
    undoMgr.undo.clear();
    Bind();
    ASSERT_EQ(ruler.GetTabs().size(), 1u);
    EXPECT_EQ(ruler.GetTabs().front()->GetBounds(), QMRect(140, 13, 8, 6));

    // At y 40 the pointer is below the ruler's 25 pixels, and a tab released there is removed.
    Drag(144, 16, {{200, 16}, {200, 40}});
    EXPECT_TRUE(TabPositions().empty());
    ASSERT_EQ(undoMgr.undo.size(), 1u);
    EXPECT_EQ(undoMgr.actions.back(), QMTxUndoAction::kTabRemoved);
    undoMgr.UndoLast();
    EXPECT_EQ(TabPositions(), std::vector<int32_t>{144});

    // The undo changed the text directly, so the ruler reads its tabs again before the next press
    // looks for one at 144.
    ruler.Rebuild();
    undoMgr.undo.clear();
    Drag(144, 16, {{200, 40}, {216, 16}});
    EXPECT_EQ(TabPositions(), std::vector<int32_t>{216});
    ASSERT_EQ(undoMgr.undo.size(), 1u);
    EXPECT_EQ(undoMgr.actions.back(), QMTxUndoAction::kTabMoved);
    undoMgr.UndoLast();
    EXPECT_EQ(TabPositions(), std::vector<int32_t>{144});
}

TEST_F(QMRulerTest, ADragThatEndsWhereItBeganRecordsNothing) {
    text.SetTab(QMTabStop{144, 1, true}, QMRangeSpec(0, 0));
    undoMgr.undo.clear();
    Bind();
    Drag(144, 16, {{200, 16}, {144, 16}});
    EXPECT_TRUE(undoMgr.undo.empty());
    EXPECT_EQ(TabPositions(), std::vector<int32_t>{144});
}

TEST_F(QMRulerTest, TheLeftMarkersTriangleMovesTheLeftIndentAloneItsBoxMovesBoth) {
    struct Case {
        const char* name;
        int32_t pressY;
        int32_t left, first;
    };
    // First line at 1.5 inches, left at 1, right at 6; drag left to 2.
    for (const Case& c : {Case{"triangle", 12, 144, -36}, Case{"box", 22, 144, 36}}) {
        SCOPED_TRACE(c.name);
        SetIndents(36, 72, 432);
        Bind();
        EXPECT_DOUBLE_EQ(ruler.GetMarker(QMMarkerKind::kFirstLine)->GetPosition(), 1.5);
        undoMgr.undo.clear();
        Drag(72, c.pressY, {{144, c.pressY}});
        EXPECT_EQ(Format().GetLeftIndent(), c.left);
        EXPECT_EQ(Format().GetFirstIndent(), c.first);
        EXPECT_EQ(Format().GetRightIndent(), 432);
        ASSERT_EQ(undoMgr.undo.size(), 1u);
        EXPECT_EQ(undoMgr.actions.back(), QMTxUndoAction::kIndents);
    }
}

TEST_F(QMRulerTest, IndentMarkersKeepAnInchApartAndHalfAnInchFromThePaperEdge) {
    struct Case {
        const char* name;
        int32_t pressX, pressY, toX;
        int32_t left, first, right;
    };
    // The left marker stops at 432 - 72 = 360, which makes the first indent 108 - 360 = -252. The
    // right marker stops at 180, an inch from the first-line marker at 108, which lies further
    // right than the left marker at 72.
    const Case cases[] = {
        {"left towards right", 72, 12, 500, 360, 36 - 288, 432},
        {"right towards left", 432, 14, 0, 72, 36, 180},
        {"left past the edge", 72, 12, 10, 36, 72, 432},
        {"first line past right", 108, 4, 600, 72, 288, 432},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetIndents(36, 72, 432);
        Bind();
        Drag(c.pressX, c.pressY, {{c.toX, c.pressY}});
        EXPECT_EQ(Format().GetLeftIndent(), c.left);
        EXPECT_EQ(Format().GetFirstIndent(), c.first);
        EXPECT_EQ(Format().GetRightIndent(), c.right);
    }
}

TEST_F(QMRulerTest, AParagraphWithThirtyOneTabsTakesNoNewOne) {
    // The last tab is at 558, so the press at 605 hits none of them, and the null result comes
    // from the limit.
    for (int32_t i = 1; i <= 31; ++i) text.SetTab(QMTabStop{i * 18, 1, true}, QMRangeSpec(0, 0));
    Bind();
    QMMouseEvent press = At(605, 16);
    EXPECT_EQ(ruler.MouseDown(press), nullptr);
}

TEST_F(QMRulerTest, ASelectionChangeOfItsTextRebuildsTheMarkers) {
    Bind();
    SetIndents(0, 72, 432);
    ruler.invalidated.clear();
    QMNotificationCenter::Instance()->PostNamedMessage("Selection Changed", &client);
    // The message name alone is not enough; the ruler reacts only when the sender is its own text.
    EXPECT_TRUE(ruler.invalidated.empty()) << "another sender";
    QMNotificationCenter::Instance()->PostNamedMessage("Selection Changed", text.AsSender());
    EXPECT_FALSE(ruler.invalidated.empty());
    EXPECT_DOUBLE_EQ(ruler.GetMarker(QMMarkerKind::kLeft)->GetPosition(), 1.0);
    EXPECT_EQ(ruler.GetMarker(QMMarkerKind::kLeft)->GetBounds(), QMRect(68, 11, 9, 14));
}

}  // namespace
