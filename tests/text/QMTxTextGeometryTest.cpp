/*
 * Checks how a text turns offsets into rectangles and points into offsets, and how zoom, view
 * rectangle and selection calls change that geometry and what they announce. The fixture binds one
 * recording window and a fixed page, so the expected numbers follow from the character advance and
 * the line height. Tests act through the text and then read the result from its getters, from the
 * engine document beneath it, or from the recorders of posted messages and invalidated rectangles.
 * The recorders accumulate, so a test that needs only the effect of its last call clears them
 * first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QMCaretHideScope.h"
#include "QMException.h"
#include "QMRangeSpec.h"
#include "QMTextPosition.h"
#include "TextEditSupport.h"
#include "TxDocument.h"
#include "TxGeometry.h"
#include "TxHighlight.h"
#include "TxSelectionList.h"
#include "WindowSurfaceSupport.h"

namespace {

using texttest::PostRecorder;

// A text in an 800 by 600 window, on a page of 60 characters a line
// (12-point Courier advances 7.2 units; lines are 16 units high).
class QMTxTextGeometryTest : public texttest::TextEditTest {
protected:
    void SetUp() override {
        platform->AddWindow(7);
        // WindowOfSize hands back the surface together with the recorder behind it; the recorder
        // is kept so that tests can read what the text invalidated.
        auto [surface, imp] = texttest::WindowOfSize(800, 600);
        window = imp;
        text.SetPaintSurface(surface, QMForce::kNo);
        text.SetViewRect(QMRect(0, 0, 432, 1000));
    }
    // Gives the fixed end first and the moving end second, whichever is larger, while Selection()
    // gives them in ascending order. A caret at 10 extended back to 4 yields (10, 4) here and (4,
    // 10) there.
    std::pair<int32_t, int32_t> Moving() {
        return {text.ResolveRange(QMAnchoredRangeSpec(0)).GetStart(),
                text.ResolveRange(QMAnchoredRangeSpec(1)).GetStart()};
    }
    int32_t LineTop(int32_t offset) { return text.GetLineRect(QMCoords::kDocument, QMScaled::kNo, QMTextPosition(offset)).y; }

    std::shared_ptr<texttest::RecordingSurface> window;
    PostRecorder posts{{"Selection Changed", "Appearance Changed"}};
};

TEST_F(QMTxTextGeometryTest, SetSelectionGrowsShrinksAndReplacesWithOneAnnouncement) {
    Put(std::string(10100, 'a'));
    // Starting from 10 to 20, the cases grow the end, grow the start, shrink from the start, and
    // grow the end by 10000 characters. The text has 10100 characters so that the last case still
    // lies inside it.
    const std::pair<int32_t, int32_t> cases[] = {{10, 30}, {5, 20}, {12, 20}, {10, 10020}};
    for (const auto& [start, end] : cases) {
        text.SelectRange(QMRangeSpec(10, 20), QMRedraw::kNo);
        // The reset to 10 to 20 may post as well, so the record is emptied here to count only what
        // SetSelection posts.
        posts.posts.clear();
        text.SetSelection(QMRangeSpec(start, end), QMRedraw::kNo);
        EXPECT_EQ(Selection(), std::make_pair(std::min(start, end), std::max(start, end))) << start << "," << end;
        EXPECT_EQ(posts.Names(), std::vector<std::string>{"Selection Changed"}) << start << "," << end;
        EXPECT_EQ(posts.posts.front().second, text.AsSender());
    }
}

TEST_F(QMTxTextGeometryTest, AGrownCaretKeepsItsFixedEndSoExtendingGoesOnFromTheNewEnd) {
    Put("The quick brown fox jumps over the lazy dog.");
    text.SelectRange(QMRangeSpec::QMRangeSpecAtOffset(10), QMRedraw::kNo);
    text.SetSelection(QMRangeSpec(10, 15), QMRedraw::kNo);
    EXPECT_EQ(Moving(), std::make_pair(10, 15));

    text.SelectRange(QMRangeSpec::QMRangeSpecAtOffset(10), QMRedraw::kNo);
    // The new range ends where the caret stood, so 10 stays fixed and 4 becomes the moving end; a
    // later extension would go on from 4.
    text.SetSelection(QMRangeSpec(4, 10), QMRedraw::kNo);
    EXPECT_EQ(Selection(), std::make_pair(4, 10));
    EXPECT_EQ(Moving(), std::make_pair(10, 4));
}

TEST_F(QMTxTextGeometryTest, TheSameRangeAgainIsNotAnnouncedButACaretIs) {
    Put("abcdefghij");
    text.SetSelection(QMRangeSpec(2, 6), QMRedraw::kNo);
    posts.posts.clear();
    text.SetSelection(QMRangeSpec(2, 6), QMRedraw::kNo);
    EXPECT_TRUE(posts.posts.empty());

    text.RestoreCaret();
    EXPECT_TRUE(posts.posts.empty()) << "a range is not a caret";

    text.SetSelection(QMRangeSpec::QMRangeSpecAtOffset(10), QMRedraw::kNo);
    posts.posts.clear();
    // With a caret, RestoreCaret posts the change again although the offset stays at 10; with the
    // range 2 to 6 above it posted nothing.
    text.RestoreCaret();
    EXPECT_EQ(posts.Names(), std::vector<std::string>{"Selection Changed"});
    EXPECT_EQ(Selection(), std::make_pair(10, 10));
}

TEST_F(QMTxTextGeometryTest, ZoomIsARatioOverAHundred) {
    text.SetZoom(150);
    TxScaling scaling;
    TxGetScaling(text.GetEngineDocument(), &scaling);
    EXPECT_EQ(scaling.scale, TxMakeScale(150, 100));
    EXPECT_EQ(text.GetZoom(), 150);
    EXPECT_EQ(posts.Names(), std::vector<std::string>{"Appearance Changed"});
    EXPECT_EQ(text.NotifyListener(0, QMDelivery::kNow), QMTextChange::kAppearance);

    // The scaling is cleared directly in the engine, bypassing SetZoom. GetZoom must then read the
    // engine's empty ratio as 100 and not return the 150 set earlier or divide by zero.
    TxSetScaling(text.GetEngineDocument(), TxScaling{}, 0);
    EXPECT_EQ(text.GetZoom(), 100) << "no scaling is full size";
}

TEST_F(QMTxTextGeometryTest, AZoomOfZeroOrBelowIsRefusedAndChangesNothing) {
    text.SetZoom(150);
    posts.posts.clear();
    // 40000 is refused too, so the zoom has an upper bound as well as a lower one. The earlier 150
    // must survive each refusal.
    for (int32_t bad : {0, -50, 40000}) {
        EXPECT_THROW(text.SetZoom(bad), QMException) << bad;
        EXPECT_EQ(text.GetZoom(), 150);
    }
    EXPECT_TRUE(posts.posts.empty());
}

TEST_F(QMTxTextGeometryTest, TheMarginFlagCentresThePageInAWiderSurface) {
    text.SetViewRect(QMRect(0, 0, 600, 1000));
    text.GetDisplayData().marginFlag = true;
    // The margin is half of what the surface leaves free, in unscaled units. At 100 it is (800 -
    // 600) / 2 = 100. At 50 the surface spans 1600 units, so it is (1600 - 600) / 2 = 500. At 200
    // the surface spans only 400, less than the page, and the margin stays at 0.
    const std::pair<int32_t, int32_t> cases[] = {{100, 100}, {200, 0}, {50, 500}};
    for (const auto& [zoom, x] : cases) {
        text.SetZoom(zoom);
        EXPECT_EQ(text.GetViewRect(), QMRect(x, 0, 600, 1000)) << zoom;
    }
}

TEST_F(QMTxTextGeometryTest, TheWindowFlagMakesTheSurfaceThePage) {
    text.GetDisplayData().windowFlag = true;
    text.SetZoom(100);
    EXPECT_EQ(text.GetViewRect(), QMRect(0, 0, 800, 600));
}

TEST_F(QMTxTextGeometryTest, ZoomingRedrawsTheWholeWindowUnlessDrawingIsSuspended) {
    text.SetZoom(120);
    // Nothing was cleared since SetUp, so a list of exactly one rectangle also shows that binding
    // the surface and setting the view rectangle invalidated nothing.
    EXPECT_EQ(window->invalidated, std::vector<QMRect>{QMRect(0, 0, 800, 600)});
    window->invalidated.clear();
    text.SuspendDrawing();
    text.SetZoom(130);
    EXPECT_TRUE(window->invalidated.empty());
}

TEST_F(QMTxTextGeometryTest, AMovedViewKeepsTheLinesAndTheSelectionAWiderOneLaysOutAgain) {
    Put(std::string(100, 'x'));
    text.SetSelection(QMRangeSpec(3, 8), QMRedraw::kNo);
    // At 60 characters a line, the 100 characters wrap into 0 to 59 and 60 to 99, so offset 70
    // stands for the second line.
    ASSERT_EQ(text.GetLineRect(QMCoords::kDocument, QMScaled::kNo, QMTextPosition(70)).x, 0);
    const int32_t secondLine = LineTop(70);
    ASSERT_GT(secondLine, LineTop(0));

    text.SetViewRect(QMRect(50, 20, 432, 1000));
    EXPECT_EQ(text.GetViewRect(), QMRect(50, 20, 432, 1000));
    EXPECT_EQ(text.GetLineRect(QMCoords::kDocument, QMScaled::kNo, QMTextPosition(70)).x, 50);
    EXPECT_EQ(LineTop(70), secondLine + 20);
    EXPECT_EQ(Selection(), std::make_pair(3, 8));
    // Three characters of 7.2 units make 21.6, cut to 21, added to the view's new left edge at 50.
    EXPECT_EQ(text.GetRangeBounds(QMRangeSpec(3, 8), QMCoords::kDocument, QMScaled::kNo).x, 50 + 21);

    // A width of 800 holds 111 characters of 7.2 units, so all 100 now fit on one line and offset
    // 70 shares its top with offset 0.
    text.SetViewRect(QMRect(50, 20, 800, 1000));
    EXPECT_EQ(LineTop(70), LineTop(0)) << "one line now";
}

TEST_F(QMTxTextGeometryTest, AnEmptyLineIsOneUnitWide) {
    Put("abc\r\rdef");
    // Offset 4 is the second return, which forms a paragraph with no characters before it.
    const QMRect empty = text.GetLineRect(QMCoords::kDocument, QMScaled::kNo, QMTextPosition(4));
    EXPECT_EQ(empty.width, 1);
    EXPECT_GT(empty.height, 0);
    EXPECT_GT(empty.y, LineTop(0));
    EXPECT_GT(text.GetLineRect(QMCoords::kDocument, QMScaled::kNo, QMTextPosition(1)).width, 1);
}

TEST_F(QMTxTextGeometryTest, PointsBecomeOffsetsThroughScaleAndScroll) {
    std::string digits;
    for (int i = 0; i < 12; ++i) digits += "0123456789";
    Put(digits);
    // Points are in zoomed surface units. At 100, x 37 is 37 / 7.2, just past the fifth character
    // edge, giving 5; y 22 falls in the second line, which starts at offset 60. At 200 the points
    // (74, 10) and (6, 44) halve to (37, 5) and (3, 22) and give the same offsets. Points above
    // and left of the text give 0, and points below it give its length, 120.
    struct Case {
        int32_t zoom;
        QMPoint point;
        int32_t offset;
    } cases[] = {
        {100, {0, 5}, 0},   {100, {37, 5}, 5},    {100, {3, 22}, 60},  {100, {5, 500}, 120},
        {200, {74, 10}, 5}, {200, {6, 44}, 60},   {100, {-20, -20}, 0},
    };
    for (const Case& c : cases) {
        text.SetZoom(c.zoom);
        EXPECT_EQ(text.GetOffsetAtPoint(c.point), c.offset) << c.zoom << " " << c.point.x << "," << c.point.y;
        EXPECT_EQ(text.OffsetAtPoint(c.point), c.offset) << "the accessor's answer";
    }
    text.SetZoom(100);
    // The rectangle has no width and is 17 high, so its corners are (37, 5) and (37, 22). They
    // resolve to offset 5 on the first line and 65 on the second.
    EXPECT_EQ(text.ResolveRange(QMRectangleRangeSpec(QMRect(37, 5, 0, 17))), QMGenericRange<int>(5, 60 + 5));
}

TEST_F(QMTxTextGeometryTest, APointIsOverTheSelectionOverTextOrElsewhere) {
    Put(std::string(50, 'a') + "\r" + std::string(30, 'b'));
    text.LayOutThroughPage(0);
    text.SetSelection(QMRangeSpec(0, 10), QMRedraw::kNo);
    // The first line is 50 * 7.2 = 360 units wide and its first 72 are selected. So x 20 hits the
    // selection, 300 plain text, and 500 the blank space after the line's end; 900 is outside the
    // window and y 500 lies below the last line.
    struct Case {
        QMPoint point;
        QMPointKind kind;
    } cases[] = {
        {{20, 5}, QMPointKind::kSelection}, {{300, 5}, QMPointKind::kText},  {{20, 22}, QMPointKind::kText},
        {{500, 5}, QMPointKind::kElsewhere}, {{900, 5}, QMPointKind::kElsewhere},
        {{20, 500}, QMPointKind::kElsewhere},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text.ClassifyPoint(c.point), c.kind) << c.point.x << "," << c.point.y;
}

TEST_F(QMTxTextGeometryTest, CharacterRectanglesFollowTheZoom) {
    Put("abcdef");
    const QMRect plain = text.GetCharRect(QMCoords::kDocument, QMScaled::kNo, QMTextPosition(1));
    EXPECT_EQ(plain.x, 7);
    // The advance of 7.2 is not a whole number, so the width may come out as 7 or 8 depending on
    // how the edges are rounded.
    EXPECT_TRUE(plain.width == 7 || plain.width == 8) << plain.width;
    text.SetZoom(200);
    const QMRect zoomed = text.GetCharBounds(QMTextPosition(1));
    EXPECT_EQ(zoomed.x, 2 * plain.x);
    EXPECT_EQ(zoomed.height, 2 * plain.height);
}

TEST_F(QMTxTextGeometryTest, ShowingInvisiblesIsAnAppearanceChange) {
    text.ShowInvisibles(QMSwitch::kOn);
    EXPECT_TRUE(text.AreInvisiblesShown());
    EXPECT_EQ(text.NotifyListener(0, QMDelivery::kNow), QMTextChange::kAppearance);
    text.ShowInvisibles(QMSwitch::kOff);
    EXPECT_FALSE(text.AreInvisiblesShown());
}

TEST_F(QMTxTextGeometryTest, AClickPlacesTheCaretUnderThePoint) {
    Put(std::string(100, 'x'));
    text.LayOutThroughPage(0);
    // y 21 lies in the second line, 16 to 31, and x 37 is five characters in, so the caret lands
    // at 60 + 5.
    text.PlaceCaretAtPoint(QMPoint(37, 21));
    EXPECT_EQ(Selection(), std::make_pair(65, 65));
}

TEST_F(QMTxTextGeometryTest, ASelectionListHighlightsEachRangeClampedIntoTheText) {
    Put("abcdefghij");
    // The last range ends at 50 in a text of ten characters and must be cut to 10. The engine
    // reports two points per range, its start and its end, hence six offsets for three selections.
    text.SetSelectionList({{2, 4}, {6, 7}, {8, 50}});
    const std::vector<TxSelectPoint> points = TxGetSelectPoints(text.GetEngineDocument());
    std::vector<int32_t> offsets;
    for (const TxSelectPoint& point : points) offsets.push_back(point.offset);
    EXPECT_EQ(TxGetSelectionCount(text.GetEngineDocument()), 3);
    EXPECT_EQ(offsets, (std::vector<int32_t>{2, 4, 6, 7, 8, 10}));
}

TEST_F(QMTxTextGeometryTest, TheCaretHidesForAScopeAndShowsAgainAfterIt) {
    Put("abc");
    text.SetActive(QMSwitch::kOn);
    EXPECT_TRUE(text.IsActive());
    text.SelectRange(QMRangeSpec::QMRangeSpecAtOffset(1), QMRedraw::kYes);
    ASSERT_EQ(TxIsCaretShown(text.GetEngineDocument()), 1);
    {
        // The caret stays hidden as long as this object lives, even against the ShowCaret call
        // below; the closing brace destroys it and brings the caret back.
        const QMCaretHideScope hidden(text);
        EXPECT_EQ(TxIsCaretShown(text.GetEngineDocument()), 0);
        text.ShowCaret();
        EXPECT_EQ(TxIsCaretShown(text.GetEngineDocument()), 0) << "no selection drawing inside the scope";
    }
    EXPECT_EQ(TxIsCaretShown(text.GetEngineDocument()), 1);
    text.SetActive(QMSwitch::kOff);
    EXPECT_FALSE(text.IsActive());
}

}  // namespace
