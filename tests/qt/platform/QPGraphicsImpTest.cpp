// The Qt surface drawn on real images: the pixels a writer would see.

#include "QPGraphicsImp.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <memory>
#include <string>

#include "DarkBounds.h"
#include "QMException.h"
#include "QMGraphics.h"

namespace {

const QMColor kSurfaceInk(0, 0, 0);
const QMColor kSurfacePaper(65535, 65535, 65535);

QMFontSpec CourierPrimeAt(int32_t size, int32_t style = 0) { return QMFontSpec("Courier Prime", size, style, kSurfaceInk, kSurfacePaper, 0, 0); }

// A white image with a surface on it.
class SurfaceCanvas {
public:
    // The painter stays active from here until Finished, and the surface draws through a pointer
    // to it, so a canvas is used in place and not copied.
    SurfaceCanvas(int width, int height) : image(width, height, QImage::Format_RGB32) {
        image.fill(Qt::white);
        painter.begin(&image);
        graphics = QMGraphics(std::make_shared<QPGraphicsImp>(&painter));
    }
    // Ends the painter so that the drawing is complete in the image. No drawing may follow, and
    // the reference lasts only as long as the canvas.
    const QImage& Finished() {
        painter.end();
        return image;
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // surface goes before its painter and the painter before the image it paints on.
    QImage image;
    QPainter painter;
    QMGraphics graphics{nullptr};
};

TEST(QPGraphicsImp, AWideLineBetweenEqualPointsIsASquareAtThePoint) {
    SurfaceCanvas canvas(20, 20);
    // The line has no length, so the 3 by 3 pen alone makes the mark. It reaches right and down
    // from the point, covering columns 5 to 7 and rows 7 to 9, and is not centred on it.
    canvas.graphics.DrawLine(QMPoint(5, 7), QMPoint(5, 7), QMPen(3, 3, kSurfaceInk, 0));
    const QImage& image = canvas.Finished();
    EXPECT_EQ(DarkBounds(image), QRect(5, 7, 3, 3));
    for (int y = 7; y < 10; ++y)
        for (int x = 5; x < 8; ++x) EXPECT_EQ(image.pixelColor(x, y), QColor(Qt::black)) << x << "," << y;
}

TEST(QPGraphicsImp, OnlyRightAlignedTextMayLeaveItsRectangle) {
    const QMRect box(60, 10, 30, 30);
    for (int32_t alignment : {kQMTextAlignLeft, kQMTextAlignCentre, kQMTextAlignRight}) {
        SurfaceCanvas canvas(200, 50);
        // Ten characters of 7.2 units need 72, and the box is 30 wide, so the text overflows under
        // each alignment. Left and centred text is cut at the box, while right-aligned text runs
        // out of it.
        canvas.graphics.DrawTextInRect("SCREENPLAY", box, alignment, CourierPrimeAt(12));
        const QRect dark = DarkBounds(canvas.Finished());
        ASSERT_FALSE(dark.isEmpty()) << alignment;
        // The allowed area is the box moved up by one row, so ink may begin one row above the
        // box's top.
        const bool inside = QRect(box.x, box.y - 1, box.width, box.height).contains(dark);
        EXPECT_EQ(inside, alignment != kQMTextAlignRight) << alignment << ": " << dark.x() << "," << dark.width();
    }
}

TEST(QPGraphicsImp, ZoomIsWholePercentAndSharedByCopies) {
    SurfaceCanvas canvas(10, 10);
    // A copy shares the surface behind it, so a zoom set through either one is seen through both.
    QMGraphics copy = canvas.graphics;
    canvas.graphics.SetZoomPercent(150);
    EXPECT_EQ(canvas.graphics.GetZoomPercent(), 150);
    EXPECT_EQ(copy.GetZoomPercent(), 150);
    auto* surface = dynamic_cast<QPGraphicsImp*>(copy.GetImp());
    // A scale is kept in whole percents: 1.234 becomes 123 percent and reads back as 1.23.
    surface->SetScale(1.234);
    EXPECT_EQ(canvas.graphics.GetZoomPercent(), 123);
    EXPECT_DOUBLE_EQ(surface->GetScale(), 1.23);
}

TEST(QPGraphicsImp, TheZoomScalesTheDrawing) {
    SurfaceCanvas canvas(40, 40);
    canvas.graphics.SetZoomPercent(200);
    canvas.graphics.FillRect(QMRect(2, 3, 5, 4), kSurfaceInk);
    EXPECT_EQ(DarkBounds(canvas.Finished()), QRect(4, 6, 10, 8));
}

TEST(QPGraphicsImp, OriginAndScrollPositionMoveTheDrawing) {
    SurfaceCanvas canvas(40, 40);
    canvas.graphics.SetOrigin(QMPoint(100, 100));
    canvas.graphics.SetScrollPosition(QMPoint(-5, 0));
    // The origin and then the scroll position are subtracted: 102 - 100 + 5 = 7 across and 103 -
    // 100 = 3 down.
    canvas.graphics.FillRect(QMRect(102, 103, 2, 2), kSurfaceInk);
    EXPECT_EQ(canvas.graphics.GetOrigin(), QMPoint(100, 100));
    EXPECT_EQ(canvas.graphics.GetScrollPosition(), QMPoint(-5, 0));
    EXPECT_EQ(DarkBounds(canvas.Finished()), QRect(7, 3, 2, 2));
}

TEST(QPGraphicsImp, UpperCaseStyleDrawsAsUpperCase) {
    SurfaceCanvas styled(200, 40), plain(200, 40);
    // The style bit 0x8000 must act in measuring as well as in drawing, or text would be laid out
    // with widths other than those it is drawn with.
    styled.graphics.DrawTextAt("ext. road", QMPoint(5, 25), CourierPrimeAt(12, 0x8000));
    plain.graphics.DrawTextAt("EXT. ROAD", QMPoint(5, 25), CourierPrimeAt(12));
    EXPECT_EQ(styled.graphics.MeasureText("ext. road", CourierPrimeAt(12, 0x8000)),
              plain.graphics.MeasureText("EXT. ROAD", CourierPrimeAt(12)));
    EXPECT_EQ(styled.Finished(), plain.Finished());
    // Two blank images would also be equal, so this makes sure that something was drawn.
    EXPECT_FALSE(DarkBounds(plain.image).isEmpty());
}

TEST(QPGraphicsImp, TruncatedTextFitsItsWidth) {
    SurfaceCanvas canvas(10, 10);
    QMGraphics& graphics = canvas.graphics;
    const QMFontSpec font = CourierPrimeAt(12);
    EXPECT_EQ(graphics.TruncateTextToWidth("FADE IN:", 500, font, false), "FADE IN:");
    // The 21 characters need about 151 units. In 80 there is room for 11 characters of 7.2, and
    // the three dots count among them.
    const std::string shortened = graphics.TruncateTextToWidth("THE END OF THE SCRIPT", 80, font, false);
    EXPECT_EQ(shortened.substr(shortened.size() - 3), "...");
    EXPECT_EQ(shortened.substr(0, 3), "THE");
    EXPECT_LE(graphics.MeasureText(shortened, font).x, 80);
    // With the last argument true the text is shortened as a path: the dots stand before the last
    // part, so the file name stays readable. The 30 characters would need 216 units.
    const std::string path = graphics.TruncateTextToWidth("/home/writer/scripts/draft.qmx", 150, font, true);
    EXPECT_EQ(path.substr(path.size() - 10), "/draft.qmx") << path;
    EXPECT_NE(path.find("..."), std::string::npos) << path;
}

TEST(QPGraphicsImp, WithoutADeviceItAnswersNeutralValues) {
    QMGraphics graphics(std::make_shared<QPGraphicsImp>(nullptr));
    // Without a painter the setters have no effect, so the getters below still answer 100 percent
    // and the copy mode.
    graphics.SetZoomPercent(150);
    graphics.SetDrawMode(kQMDrawModeXor);
    EXPECT_EQ(graphics.GetZoomPercent(), 100);
    EXPECT_EQ(graphics.GetDrawMode(), kQMDrawModeCopy);
    EXPECT_EQ(graphics.GetBounds(), QMRect());
    EXPECT_EQ(graphics.GetClipBox(), QMRect());
    EXPECT_EQ(graphics.MeasureText("x", CourierPrimeAt(12)), QMPoint());
    // Nothing can be measured here, so the text comes back whole even for a width of 1.
    EXPECT_EQ(graphics.TruncateTextToWidth("long text", 1, CourierPrimeAt(12), false), "long text");
    EXPECT_FALSE(graphics.IsPrinting());
    // There is no result to look at: the call only has to return without a painter to draw on.
    graphics.FillRect(QMRect(0, 0, 5, 5), kSurfaceInk);
}

TEST(QPGraphicsImp, BlendingThrowsTheUnimplementedText) {
    SurfaceCanvas canvas(4, 4);
    // The exception is caught by hand because its message is compared too. That message holds the
    // whole signature, so a changed parameter list changes the expected text.
    try {
        canvas.graphics.BlendGraphic(QMRect(), QMColor(), QMColor());
        FAIL() << "no exception";
    } catch (const QMUnimplementedException& e) {
        EXPECT_EQ(e.GetMessage(),
                  "QPGraphicsImp::BlendGraphic(const QMRect& location, const QMColor& opColor, const QMColor& "
                  "foreColor) is not implemented!");
    }
}

TEST(QPGraphicsImp, XorDrawingTwiceLeavesThePictureAsItWas) {
    SurfaceCanvas canvas(20, 20);
    canvas.graphics.FillRect(QMRect(0, 0, 10, 20), QMColor(0, 0, 65535));
    // A deep copy, taken while the painter is still active, so the drawing that follows cannot
    // change it.
    const QImage before = canvas.image.copy();
    canvas.graphics.SetDrawMode(kQMDrawModeXor);
    // The outline spans columns 2 to 13 and so crosses from the blue ground to the white at column
    // 10. The second drawing has to restore both colours.
    canvas.graphics.DrawRect(QMRect(2, 2, 12, 12), QMPen(QMColor(65535, 0, 0), 0), QMBrush(true, 0));
    // Without this check a surface that drew nothing in this mode would pass as well.
    EXPECT_NE(canvas.image, before);
    canvas.graphics.DrawRect(QMRect(2, 2, 12, 12), QMPen(QMColor(65535, 0, 0), 0), QMBrush(true, 0));
    EXPECT_EQ(canvas.Finished(), before);
}

}  // namespace
