#include "QPGraphicsContext.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QString>
#include <cstring>
#include <string>

#include "ClippedRun.h"
#include "DarkBounds.h"
#include "QMCodePage.h"
#include "QPGraphicsPlatform.h"
#include "TxTestGraphics.h"

namespace {

// The Qt device and the recording device map alike, and the Qt device
// paints a logical rectangle on the pixels that the mapping names.
TEST(QPGraphicsContext, PaintsWhereTheMappingSharedWithTheRecordingDevicePutsPoints) {
    struct Case {
        const char* what;
        int32_t percent;
        TxPlatformPoint windowOrigin;
        TxPlatformPoint viewportOrigin;
    };
    const Case cases[] = {
        {"unzoomed", 100, {0, 0}, {0, 0}},
        {"zoomed 150 with both origins", 150, {10, 20}, {5, 5}},
        {"zoomed 200 with a window origin", 200, {0, 100}, {36, 36}},
    };
    QPGraphicsPlatform platform{72};
    TxTestPlatform recording;
    const TxPlatformRect logical{20, 110, 60, 130};
    const TxRegion clip{{0, 0, 300, 200}};
    for (const Case& c : cases) {
        QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPGraphicsContext qt(platform, &image, 72);
        TxTestContext test(recording, "test");
        TxGraphicsContext* const contexts[] = {&qt, &test};
        for (TxGraphicsContext* context : contexts) {
            context->SetMapMode(TxMapMode::Anisotropic);
            context->SetWindowExtent(100, 100);
            context->SetViewportExtent(c.percent, c.percent);
            context->SetWindowOrigin(c.windowOrigin);
            context->SetViewportOrigin(c.viewportOrigin);
            context->SelectClip(&clip);
        }
        const TxPlatformPoint from = qt.LogicalToDevice({logical.left, logical.top});
        const TxPlatformPoint to = qt.LogicalToDevice({logical.right, logical.bottom});
        EXPECT_EQ(from, test.LogicalToDevice({logical.left, logical.top})) << c.what;
        EXPECT_EQ(to, test.LogicalToDevice({logical.right, logical.bottom})) << c.what;
        EXPECT_EQ(qt.GetClipBox(), test.GetClipBox()) << c.what;

        qt.FillRect(logical, 0);
        qt.Flush();
        EXPECT_EQ(DarkBounds(image), QRect(QPoint(from.x, from.y), QPoint(to.x - 1, to.y - 1))) << c.what;
    }
}

// A run drawn with a clip of its own shows only inside it; drawing after it
// is clipped by the context's clip again, not by the run's, also when the
// context's clip is selected again unchanged.
TEST(QPGraphicsContext, ARunsClipHoldsForTheRunAlone) {
    QPGraphicsPlatform platform{72};
    const TxFontHandle font = CourierPrime24(platform);
    QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPGraphicsContext qt(platform, &image, 72);
    DrawClippedRun(qt, font);
    qt.Flush();
    const QRect run = DarkBounds(image);
    ASSERT_FALSE(run.isEmpty());
    EXPECT_TRUE(QRect(20, 10, 40, 50).contains(run)) << run.x() << "," << run.y() << " " << run.width();
    EXPECT_EQ(run.right(), 59) << "the run reaches past its clip";

    image.fill(Qt::white);
    const std::string text = "MMMMMMMM";
    const TxPlatformRect runClip{20, 10, 60, 60};
    qt.ExtTextOut(10, 20, kTxTextClipped, &runClip, reinterpret_cast<const uint8_t*>(text.data()),
                  int32_t(text.size()), nullptr);
    const int32_t saved = qt.SaveState();
    const TxRegion clip{{0, 0, 250, 150}};
    qt.SelectClip(&clip);
    qt.FillRect({100, 100, 280, 180}, 0);
    qt.RestoreState(saved);
    qt.FillRect({0, 170, 10, 190}, 0);  // outside the context's clip: nothing
    qt.Flush();
    EXPECT_EQ(DarkBounds(image.copy(90, 90, 210, 110)), QRect(10, 10, 150, 50));
    qt.Flush();
    platform.DeleteFont(font);
}

// The first pixel of `part` that differs from `whole` at the same place
// (`part` standing at `at` in it), or "" when all are equal.
std::string FirstDifference(const QImage& whole, const QImage& part, QPoint at) {
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x)
            if (part.pixel(x, y) != whole.pixel(x + at.x(), y + at.y()))
                return std::to_string(x + at.x()) + "," + std::to_string(y + at.y());
    return {};
}

// A run drawn again into a band of a few pixels, a picture of the band's
// own or a clip that cuts through its letters, inks every pixel there as
// the whole run drawn into a whole picture does: the glyphs left out are
// only those whose ink cannot reach the band, slanted and bold faces and
// a run's underline too.
TEST(QPGraphicsContext, ARunDrawnIntoABandInksItAsTheWholeRunDoes) {
    struct Face {
        const char* what;
        int32_t weight;
        uint8_t italic, underline;
    };
    const Face faces[] = {
        {"plain", 400, 0, 0}, {"italic", 400, 1, 0}, {"bold italic underlined", 700, 1, 1}, {"bold", 700, 0, 1}};
    // Bands across letters and gaps, at the run's ends, a column or a row
    // wide, and rows of the underline and of the descenders alone.
    const QRect bands[] = {{0, 0, 9, 60},   {12, 0, 1, 60},  {33, 5, 2, 40},   {58, 0, 5, 60},  {101, 0, 14, 60},
                           {150, 20, 3, 3}, {207, 0, 1, 60}, {260, 0, 40, 60}, {0, 36, 330, 2}, {0, 41, 330, 4},
                           {0, 0, 330, 12}, {318, 0, 12, 60}};
    const std::string text = "fjord WAVY glyph /|\\ Qj ffi";
    QPGraphicsPlatform platform{72};
    for (const Face& face : faces) {
        TxLogFont logFont{};
        logFont.height = -24;
        logFont.weight = face.weight;
        logFont.italic = face.italic;
        logFont.underline = face.underline;
        std::strcpy(logFont.faceName, "Courier Prime");
        const TxFontHandle font = platform.CreateFont(logFont);
        const auto draw = [&](QImage& image, const TxRegion* clip, TxPlatformPoint origin) {
            image.fill(Qt::white);
            QPGraphicsContext qt(platform, &image, 72);
            qt.SetWindowOrigin(origin);
            if (clip) qt.SelectClip(clip);
            qt.SelectFont(font);
            qt.SetTextColor(0);
            qt.TextOut(3, 10, reinterpret_cast<const uint8_t*>(text.data()), int32_t(text.size()));
            qt.Flush();
        };
        QImage whole(340, 60, QImage::Format_ARGB32_Premultiplied);
        draw(whole, nullptr, {0, 0});
        ASSERT_FALSE(DarkBounds(whole).isEmpty()) << face.what;
        for (const QRect& band : bands) {
            const std::string where = std::string(face.what) + ", band at " + std::to_string(band.x()) + "," +
                                      std::to_string(band.y()) + " " + std::to_string(band.width()) + "x" +
                                      std::to_string(band.height());
            QImage own(band.size(), QImage::Format_ARGB32_Premultiplied);
            draw(own, nullptr, {band.x(), band.y()});
            EXPECT_EQ(FirstDifference(whole, own, band.topLeft()), "") << where << ": a picture of its own";

            QImage clipped(whole.size(), QImage::Format_ARGB32_Premultiplied);
            const TxRegion clip{{band.left(), band.top(), band.right() + 1, band.bottom() + 1}};
            draw(clipped, &clip, {0, 0});
            EXPECT_EQ(FirstDifference(whole, clipped.copy(band), band.topLeft()), "") << where << ": clipped";
            QImage outside = clipped;
            outside.fill(Qt::white);
            QImage blanked = clipped;
            for (int y = band.top(); y <= band.bottom(); ++y)
                for (int x = band.left(); x <= band.right(); ++x) blanked.setPixel(x, y, outside.pixel(x, y));
            EXPECT_EQ(blanked, outside) << where << ": ink outside the clip";
        }
        platform.DeleteFont(font);
    }
}

// A character measured by its glyph alone has the advance that laying out
// the one-character string gives, for every byte of the code page: in the
// shipped face and its styles and in a proportional face with fallbacks for
// what it lacks, with hinting by default, full and none, at the measuring
// size and at small sizes where hinting rounds. What the layout widens or
// narrows (tabs and other controls, the soft hyphen, the no-break space,
// spacing the font adds) is measured by laying it out.
TEST(QPGraphicsContext, AGlyphsAdvanceIsTheOneCharacterLayouts) {
    struct Face {
        const char* family;
        bool bold, italic;
        QFont::HintingPreference hinting;
    };
    const Face faces[] = {
        {"Courier Prime", false, false, QFont::PreferDefaultHinting},
        {"Courier Prime", true, false, QFont::PreferDefaultHinting},
        {"Courier Prime", false, true, QFont::PreferFullHinting},
        {"Courier Prime", true, true, QFont::PreferNoHinting},
        {"DejaVu Sans", false, false, QFont::PreferDefaultHinting},
        {"DejaVu Sans", true, false, QFont::PreferFullHinting},
        {"DejaVu Serif", false, true, QFont::PreferNoHinting},
    };
    for (const Face& face : faces) {
        for (const int pixels : {2048, 17, 12}) {
            QFont font(QString::fromLatin1(face.family));
            font.setBold(face.bold);
            font.setItalic(face.italic);
            font.setHintingPreference(face.hinting);
            font.setPixelSize(pixels);
            const QFontMetricsF metrics(font);
            int byGlyph = 0;
            for (int byte = 0; byte < 256; ++byte) {
                const QChar c(char16_t(QMCodePage::ToCodePoint(uint8_t(byte))));
                if (QPAdvanceNeedsShaping(c, font)) continue;
                ++byGlyph;
                EXPECT_EQ(metrics.horizontalAdvance(c), metrics.horizontalAdvance(QString(c)))
                    << face.family << (face.bold ? " bold" : "") << (face.italic ? " italic" : "") << " " << pixels
                    << " px, byte " << byte;
            }
            EXPECT_GT(byGlyph, 200) << "the printable characters are measured by their glyphs";
        }
    }
    const QFont plain(QStringLiteral("Courier Prime"));
    for (const char16_t c : {u'\t', u'\r', u'\n', u'\x00ad', u'\x00a0', u'\x0301'})
        EXPECT_TRUE(QPAdvanceNeedsShaping(QChar(c), plain)) << int(c);
    EXPECT_FALSE(QPAdvanceNeedsShaping(QChar(u' '), plain));
    QFont spaced = plain;
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    EXPECT_TRUE(QPAdvanceNeedsShaping(QChar(u'A'), spaced));
    QFont capitals = plain;
    capitals.setCapitalization(QFont::SmallCaps);
    EXPECT_TRUE(QPAdvanceNeedsShaping(QChar(u'a'), capitals));
}

}  // namespace
