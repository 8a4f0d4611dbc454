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
