// Pages of a multi-page text drawn through the Qt device into an offscreen
// image, as a document window shows them: on the desk, each framed, their
// text left whole; or, not shown as sheets, parted by a line.

#include <QImage>
#include <gtest/gtest.h>

#include <string>

#include "QMColor.h"
#include "QMMultiPageText.h"
#include "QMTxEngine.h"
#include "QPGraphicsContext.h"
#include "QPGraphicsPlatform.h"
#include "TxDeviceLayer.h"
#include "TxDocument.h"
#include "TxDrawLines.h"
#include "TxEdit.h"
#include "TxGraphicsPlatform.h"

namespace {

// The second page carries a revision colour.
class DeskPagesText : public QMMultiPageText {
public:
    using QMMultiPageText::QMMultiPageText;
    QMColor GetPageColor(int32_t pageIndex) const override {
        return pageIndex == 1 ? QMColor::QMColorFromColorRef(0x00FFFF) : QMMultiPageText::GetPageColor(pageIndex);
    }
};

class QPPageDeskTest : public testing::Test {
protected:
    QPPageDeskTest() {
        // The desk and border take the default system colours, whatever a
        // start-up earlier in the process read from the platform.
        QMColor::SetSystemColorReader(nullptr);
        QMColor::RefreshSystemColors();
        fImage.fill(Qt::white);
        const TxDocRef document = fText.GetEngineDocument();
        TxDevice device;
        TxInitDeviceRecord(TxGetGlobals(document), 0, &fContext, &device);
        TxSetDevice(document, device);
        std::string lines;
        for (int i = 0; i < 100; ++i) lines += "Line " + std::to_string(1000 + i) + "\r";
        TxInsertText(document, reinterpret_cast<const uint8_t*>(lines.data()), int32_t(lines.size()), 0,
                     kTxInsertBulk, 0, 0);
        // As a document window lays its pages out: 14 points apart, the
        // first at (14, 7).
        fText.SetPageGap(14);
        fText.SetPageArea(QMRect(14, 7, 612, 792));
    }

    void Draw() {
        TxDrawDocumentInRect(fText.GetEngineDocument(), TxRect{0, 0, fImage.height(), fImage.width()},
                             kTxDrawDirectNoErase);
        fContext.Flush();
    }
    QRgb At(int x, int y) const { return fImage.pixel(x, y) & 0xFFFFFF; }
    // Whether the rows hold a dark (text) pixel within the page's columns.
    bool TextBetween(int top, int bottom) const {
        for (int y = top; y < bottom; ++y)
            for (int x = 14; x < 626; ++x)
                if (QColor(fImage.pixel(x, y)).lightness() < 100) return true;
        return false;
    }

    // The font aliases are in place before the first text is made, as the
    // program's start-up loads them: a face the text asks for is resolved
    // once, when the text first sets it.
    bool fAliases = QPLoadFontAliases(QM_SOURCE_DATA_DIR "/fonts/quillmate-fonts.conf");
    QPGraphicsPlatform fPlatform{72};
    QImage fImage{640, 1650, QImage::Format_ARGB32_Premultiplied};
    QPGraphicsContext fContext{fPlatform, &fImage, 72};
    // Installed before the engine starts, whose fonts it then makes.
    struct PlatformScope {
        explicit PlatformScope(TxGraphicsPlatform* platform) { TxSetGraphicsPlatform(platform); }
        ~PlatformScope() { TxSetGraphicsPlatform(nullptr); }
        PlatformScope(const PlatformScope&) = delete;
        PlatformScope& operator=(const PlatformScope&) = delete;
    } fInstalled{&fPlatform};
    QMTxEngineScope fEngine;
    DeskPagesText fText{nullptr, nullptr, QMDefaultPageSize()};
};

constexpr QRgb kDesk = 0xA0A0A0, kBorder = 0x696969, kWhite = 0xFFFFFF, kBlack = 0x000000, kYellow = 0xFFFF00;

TEST_F(QPPageDeskTest, PagesLieFramedOnTheDeskWithTheirTextWhole) {
    Draw();
    // Pages at y 7 and 813, 792 high, x from 14 to 626.
    struct Pixel {
        int x, y;
        QRgb color;
    };
    const Pixel expected[] = {
        {5, 3, kDesk},      {630, 400, kDesk},    {300, 806, kDesk},    {13, 400, kBorder},  {626, 400, kBorder},
        {300, 6, kBorder},  {300, 799, kBorder},  {12, 400, kDesk},     {300, 812, kBorder}, {12, 1200, kYellow},
        {300, 811, kYellow}, {627, 1604, kYellow}, {11, 1200, kDesk},   {14, 400, kWhite},   {600, 1500, kWhite},
    };
    for (const Pixel& p : expected) EXPECT_EQ(At(p.x, p.y), p.color) << p.x << "," << p.y;
    // Each page's frame leaves the other pages' text standing.
    EXPECT_TRUE(TextBetween(7, 799));
    EXPECT_TRUE(TextBetween(813, 1605));
}

TEST_F(QPPageDeskTest, PagesNotShownAsSheetsArePartedByALineAcrossTheGap) {
    fText.LayOutPages();
    Draw();
    EXPECT_EQ(At(5, 400), kWhite);
    EXPECT_EQ(At(300, 805), kWhite);
    EXPECT_EQ(At(0, 806), kBlack);
    EXPECT_EQ(At(639, 806), kBlack);
    EXPECT_EQ(At(300, 807), kWhite);
    EXPECT_TRUE(TextBetween(7, 799));
    EXPECT_TRUE(TextBetween(813, 1605));
}

// The first run of rows holding ink (any pixel not white, anti-aliased
// edges of small glyphs included) within the rectangle: the first line's.
QRect FirstLineInk(const QImage& image, const QRect& within) {
    QRect ink;
    const QRect area = within & image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        bool inked = false;
        for (int x = area.left(); x <= area.right(); ++x)
            if (QColor(image.pixel(x, y)).lightness() < 200) {
                ink |= QRect(x, y, 1, 1);
                inked = true;
            }
        if (!inked && !ink.isEmpty()) break;
    }
    return ink;
}

// A zoomed text's lines are drawn once scaled: their ink is as tall and as
// far from the page's corner as the zoom makes it.
TEST_F(QPPageDeskTest, AZoomedPagesTextIsScaledOnce) {
    auto firstLine = [&](int percent) {
        fImage.fill(Qt::white);
        fText.SetZoom(percent);
        Draw();
        // Inside the first page, at (14, 7) and 612 x 792 when unzoomed.
        const double f = percent / 100.0;
        return FirstLineInk(fImage, QRect(int(14 * f) + 2, int(7 * f) + 2, int(612 * f) - 4, int(792 * f) - 4));
    };
    const QRect full = firstLine(100);
    ASSERT_GE(full.height(), 7);
    for (int percent : {50, 200}) {
        SCOPED_TRACE(percent);
        const QRect zoomed = firstLine(percent);
        const double f = percent / 100.0;
        EXPECT_NEAR(zoomed.height(), full.height() * f, 1.5);
        EXPECT_NEAR(zoomed.width(), full.width() * f, 3);
        EXPECT_NEAR(zoomed.left(), full.left() * f, 2);
        EXPECT_NEAR(zoomed.top(), full.top() * f, 2);
    }
}

}  // namespace
