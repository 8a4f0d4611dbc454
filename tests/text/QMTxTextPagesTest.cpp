/*
 * Checks how a text is tied to a window and how it divides into pages. A surface class with a
 * fixed screen position stands in for a window, and the fixture reads the engine's device to see
 * which window the document really draws to. For the page tests the fixture shrinks the page area
 * to two lines and repeats it downwards, so that a few short paragraphs fill several pages. Page
 * indexes count from 0, while labels count from 1.
 */
#include <gtest/gtest.h>

#include "QMTextPosition.h"
#include "TextEditSupport.h"
#include "TxDevice.h"
#include "TxDeviceLayer.h"
#include "TxDocInfo.h"
#include "TxDocument.h"
#include "TxDocumentAreas.h"
#include "TxShape.h"

namespace {

// A window of the platform at a place on the screen.
class WindowSurface : public QMPaintSurfaceImp {
public:
    WindowSurface(uint32_t window, QMRect bounds) : fWindow(window), fBounds(bounds) {}
    QMRect GetBounds() const override { return fBounds; }
    uint32_t GetWindow() const override { return fWindow; }
    QMPoint GetOrigin() const override { return {}; }
    // The origin is fixed at (0, 0), so scrolling has no part in the point conversions tested with
    // this surface.
    void SetOrigin(const QMPoint&) override {}
    double GetZoom() const override { return 1.0; }
    QMPoint GetScreenPosition() const override { return {100, 50}; }

private:
    uint32_t fWindow;
    QMRect fBounds;
};

class QMTxTextPagesTest : public texttest::TextEditTest {
protected:
    // Asks the engine, not the text, so a test can tell a real rebinding from a surface that was
    // merely stored.
    uint32_t DeviceWindow() {
        TxDevice device;
        TxGetDevice(text.GetEngineDocument(), &device);
        return device.window;
    }
    // Makes a new implementation object at each call, so two surfaces for window 7 can be equal
    // only by what they report, not by identity.
    QMPaintSurface Window(uint32_t window) {
        return QMPaintSurface(std::make_shared<WindowSurface>(window, QMRect(0, 0, 800, 600)));
    }
    // Pages of two 12-point lines, 60 characters wide, repeating downwards.
    void TwoLinePages() {
        const TxDocRef document = text.GetEngineDocument();
        // The rectangle is given as top, left, bottom, right. A height of 34 holds two lines of 16
        // units, 32 in all; a third would need 48.
        TxSetShapeRects(TxGetPageArea(document), {TxRect{0, 0, 34, 432}});
        TxDocInfo info;
        TxGetDocInfo(document, &info);
        // This replaces all the flags, whereas the other fields keep the values just read, apart
        // from the gap set next.
        info.flags = kTxInfoRepeatDown;
        info.verticalGap = 0;
        TxSetDocInfo(document, info, true, 0);
    }
};

TEST_F(QMTxTextPagesTest, AnEqualSurfaceRebindsOnlyWhenForced) {
    text.SetPaintSurface(Window(7), QMForce::kNo);
    EXPECT_EQ(DeviceWindow(), 7u);
    const TxRect visible = TxGetShapeBounds(TxGetVisibleArea(text.GetEngineDocument()));
    EXPECT_EQ(visible.bottom, 600);
    EXPECT_EQ(visible.right, 800);

    // The engine's device is switched to window 9 behind the text's back. If it still reads 9
    // after the unforced call, the text skipped the rebinding; only the forced call restores 7.
    TxDevice other;
    TxInitDeviceRecord(QMTxGetGlobals(), 9, nullptr, &other);
    TxSetDevice(text.GetEngineDocument(), other);
    text.SetPaintSurface(Window(7), QMForce::kNo);
    EXPECT_EQ(DeviceWindow(), 9u);
    text.SetPaintSurface(Window(7), QMForce::kYes);
    EXPECT_EQ(DeviceWindow(), 7u);
}

TEST_F(QMTxTextPagesTest, ASurfaceWithoutAWindowGivesTheTextTheEmptyDevice) {
    text.SetPaintSurface(Window(7), QMForce::kNo);
    text.ResetPaintSurface();
    EXPECT_FALSE(text.GetPaintSurface().IsValid());
    EXPECT_EQ(DeviceWindow(), 0u);
    // A second reset with no surface bound must also be harmless and leave the empty device in
    // place.
    text.ResetPaintSurface();
    EXPECT_EQ(DeviceWindow(), 0u);
}

TEST_F(QMTxTextPagesTest, PointsConvertThroughTheSurfaceWindow) {
    EXPECT_EQ(text.SurfacePointToScreen({10, 10}), QMPoint(10, 10)) << "no window: unchanged";
    text.SetPaintSurface(Window(7), QMForce::kNo);
    // The surface sits at (100, 50) on the screen, so (10, 10) becomes (110, 60), and the way back
    // subtracts the same amounts.
    EXPECT_EQ(text.SurfacePointToScreen({10, 10}), QMPoint(110, 60));
    EXPECT_EQ(text.ScreenPointToSurface({110, 60}), QMPoint(10, 10));
}

TEST_F(QMTxTextPagesTest, PageLabelsCountFromOneAndOtherLabelsAreNoPage) {
    EXPECT_EQ(text.GetPageLabel(0), "1");
    EXPECT_EQ(text.ParsePageLabel("1"), 0);
    EXPECT_EQ(text.ParsePageLabel("12"), 11);
    EXPECT_EQ(text.ParsePageLabel("A"), -1);
    EXPECT_EQ(text.ParsePageLabel(""), -1);
}

TEST_F(QMTxTextPagesTest, OneParagraphOnOnePageIsOnePage) {
    TwoLinePages();
    Put("FADE IN:");
    EXPECT_TRUE(text.LayOutThroughPage(0));
    EXPECT_EQ(text.GetPageCount(QMLayout::kUpdate), 1);
    EXPECT_EQ(text.GetPageLabelAt(QMTextPosition(3), QMLayout::kUpdate), "1");
}

TEST_F(QMTxTextPagesTest, LinesPastAPageGoOnTheNextPages) {
    TwoLinePages();
    Put("one\rtwo\rthree\rfour\rfive");
    // Pages are asked for up to index 5, but the five lines fill only 2 + 2 + 1, so the result is
    // false. The layout has by then reached the text's end, which is why the calls below can use
    // kAsIs.
    EXPECT_FALSE(text.LayOutThroughPage(5)) << "the text ends on page 3";
    EXPECT_EQ(text.GetPageCount(QMLayout::kAsIs), 3);
    EXPECT_EQ(text.GetPageIndexAt(QMTextPosition(0), QMLayout::kAsIs), 0);
    // "three" begins at offset 8, so 9 lies in the third line, the first one on the second page.
    EXPECT_EQ(text.GetPageIndexAt(QMTextPosition(9), QMLayout::kAsIs), 1);
    EXPECT_EQ(text.GetPageIndexAt(QMTextPosition(text.GetTextLength()), QMLayout::kAsIs), 2);
    EXPECT_EQ(text.CountLines(), 5);
}

TEST_F(QMTxTextPagesTest, AnEmptyTextHasOneLine) { EXPECT_EQ(text.CountLines(), 1); }

}  // namespace
