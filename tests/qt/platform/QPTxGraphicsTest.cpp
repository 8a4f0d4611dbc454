// Engine text drawn through the program's Qt surface into an offscreen
// image: the pixels show the text where the engine laid it, and only there.

#include "QPTxGraphics.h"

#include <QImage>
#include <QPainterPath>
#include <QRawFont>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

#include "DarkBounds.h"
#include "QMTxEngine.h"
#include "QMTxText.h"
#include "QPGraphicsContext.h"
#include "QPGraphicsPlatform.h"
#include "TxDeviceLayer.h"
#include "TxDocument.h"
#include "TxDocumentAreas.h"
#include "TxDocumentQueries.h"
#include "TxEdit.h"
#include "TxGraphicsPlatform.h"

namespace {

class QPTxGraphicsTest : public testing::Test {
protected:
    QPTxGraphicsTest() {
        QPLoadFontAliases(QM_SOURCE_DATA_DIR "/fonts/quillmate-fonts.conf");
        TxSetGraphicsPlatform(&fPlatform);
        fImage.fill(Qt::white);
    }
    ~QPTxGraphicsTest() override { TxSetGraphicsPlatform(nullptr); }

    // The text's document draws into the image from now on.
    void DrawOnImage(QMTxText& text) {
        const TxDocRef document = text.GetEngineDocument();
        TxDevice device;
        TxInitDeviceRecord(TxGetGlobals(document), 0, &fContext, &device);
        TxSetDevice(document, device);
        const TxRect page{10, 10, 190, 390}, visible{0, 0, 200, 400};
        TxSetAreaRects(document, &page, &visible);
    }
    // Whether a dark pixel lies inside (or outside) the box, grown by a
    // pixel for antialiasing.
    bool DarkInside(const TxRect& box, bool inside) {
        fContext.Flush();
        for (int y = 0; y < fImage.height(); ++y)
            for (int x = 0; x < fImage.width(); ++x) {
                const bool in = x >= box.left - 1 && x <= box.right && y >= box.top - 1 && y <= box.bottom;
                if (in == inside && fImage.pixelColor(x, y).lightness() < 128) return true;
            }
        return false;
    }

    QPGraphicsPlatform fPlatform{72};
    QImage fImage{400, 200, QImage::Format_ARGB32_Premultiplied};
    QPGraphicsContext fContext{fPlatform, &fImage, 72};
};

// The outline of "g" in a face: the four faces of Courier Prime draw it
// each in its own shape.
QPainterPath OutlineOfG(const QRawFont& face) {
    const QList<quint32> glyphs = face.glyphIndexesForString("g");
    return glyphs.isEmpty() ? QPainterPath() : face.pathForGlyph(glyphs.first());
}

// Debian's Courier Prime files all call themselves the regular face; the
// device must still draw plain script text in the regular file, not in
// whichever of the four the font list holds first.
TEST_F(QPTxGraphicsTest, PlainScriptTextIsDrawnInCourierPrimesRegularFace) {
    const std::filesystem::path folder = "/usr/share/fonts/opentype/courier-prime";
    if (!std::filesystem::exists(folder / "Courier Prime Bold Italic.otf")) GTEST_SKIP() << "Courier Prime is not installed";
    TxLogFont logFont{};
    logFont.height = -40;
    logFont.weight = 400;
    std::strcpy(logFont.faceName, "Courier Quillmate");
    const TxFontHandle handle = fPlatform.CreateFont(logFont);
    const QPainterPath drawn = OutlineOfG(QRawFont::fromFont(fPlatform.FontOf(handle)));
    fPlatform.DeleteFont(handle);
    ASSERT_FALSE(drawn.isEmpty());
    const auto outline = [&](const char* file) {
        return OutlineOfG(QRawFont(QString::fromStdString((folder / file).string()), 40));
    };
    EXPECT_EQ(drawn, outline("Courier Prime.otf"));
    for (const char* other : {"Courier Prime Bold.otf", "Courier Prime Italic.otf", "Courier Prime Bold Italic.otf"})
        EXPECT_NE(drawn, outline(other)) << other;
}

TEST_F(QPTxGraphicsTest, TheFirstLineIsDrawnWhereTheEngineLaidItAndNothingElse) {
    QMTxEngineScope engine;
    QMTxText text(nullptr, nullptr);
    DrawOnImage(text);
    const std::string words = "Hello world";
    TxInsertText(text.GetEngineDocument(), reinterpret_cast<const uint8_t*>(words.data()), int32_t(words.size()), 0,
                 kTxInsertBulk, 0, 0);
    const TxRect line = TxGetTextBounds(text.GetEngineDocument(), true);
    ASSERT_GT(line.right - line.left, 20);

    QPTxFactory factory;
    QMTxGraphics graphics(factory.CreateGraphics(text.GetEngineDocument()));
    graphics.DrawEngineText(text, QMRect(0, 0, 400, 200));

    EXPECT_TRUE(DarkInside(line, true));
    EXPECT_FALSE(DarkInside(line, false));
    EXPECT_EQ(graphics.GetZoomPercent(), 100);
}

// On a surface zoomed 150 or 200 percent the word's place and size are its
// unzoomed ones scaled once.
TEST_F(QPTxGraphicsTest, AZoomedSurfaceScalesTheTextOnce) {
    QMTxEngineScope engine;
    auto drawnAt = [&](int percent) {
        QImage image{800, 400, QImage::Format_ARGB32_Premultiplied};
        image.fill(Qt::white);
        QPGraphicsContext context{fPlatform, &image, 72};
        QMTxText text(nullptr, nullptr);
        const TxDocRef document = text.GetEngineDocument();
        TxDevice device;
        TxInitDeviceRecord(TxGetGlobals(document), 0, &context, &device);
        TxSetDevice(document, device);
        const TxRect page{20, 10, 190, 390}, visible{0, 0, 200, 400};
        TxSetAreaRects(document, &page, &visible);
        TxInsertText(document, reinterpret_cast<const uint8_t*>("HHHHH"), 5, 0, kTxInsertBulk, 0, 0);
        context.SetScaleFactor(percent / 100.0);
        QPTxFactory factory;
        QMTxGraphics graphics(factory.CreateGraphics(document));
        graphics.DrawEngineText(text, QMRect(0, 0, 400, 200));
        EXPECT_EQ(graphics.GetZoomPercent(), percent);
        context.Flush();
        return DarkBounds(image);
    };
    const QRect unzoomed = drawnAt(100);
    ASSERT_FALSE(unzoomed.isEmpty());
    for (int percent : {150, 200}) {
        const QRect zoomed = drawnAt(percent);
        const double f = percent / 100.0;
        EXPECT_NEAR(zoomed.left(), unzoomed.left() * f, 1.5) << percent;
        EXPECT_NEAR(zoomed.top(), unzoomed.top() * f, 1.5) << percent;
        EXPECT_NEAR(zoomed.width(), unzoomed.width() * f, 2) << percent;
    }
}

}  // namespace
