#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "QPEngineOnQt.h"
#include "TxDocument.h"
#include "TxDrawLines.h"
#include "TxEdit.h"
#include "TxFormat.h"
#include "TxGeometry.h"

namespace {

// Lines of tall letters at three quarters size on the Qt device, drawn as
// a window's repaint draws them, each line in a band of its own. Where the
// scroll position falls between whole pixels, the line's rectangle and
// its baseline round apart, and the letters may stand a row above the
// line's rectangle: they keep their tops however the text was scrolled.
// (The first line's band has no row above it, where a page's margin may
// hold the header; that line here has no tall letters.)
class QPZoomedLettersTest : public ::testing::Test, public QPEngineWindow {
protected:
    QPZoomedLettersTest() : QPEngineWindow(300, 200, TxRect{0, 0, 200, 300}, TxRect{0, 0, 200, 300}) {
        const std::string text = "ace\rhill\rhill\rhill";
        TxInsertText(document, reinterpret_cast<const uint8_t*>(text.data()), int32_t(text.size()), 0, kTxInsertBulk,
                     0, 0);
        // Nine units from a line's top to its baseline: six pixels and
        // three quarters, which round to six or seven.
        TxStyleInfo style{}, mask{};
        style.extraAbove = -2;
        mask.extraAbove = -1;
        const TxRange all{0, int32_t(text.size())};
        TxSetStyleInfo(document, &all, style, mask, 0);
        TxScaling scaling;
        scaling.scale = TxMakeScale(3, 4);
        TxSetScaling(document, scaling, 0);
    }

    // The rows with ink, top to bottom, with the text moved `down` units:
    // each as its dark pixels among the first 40 columns, where the words
    // stand.
    std::vector<std::string> InkRows(int32_t down) {
        TxSetDeviceOrigin(document, {8 + down, 0});
        QImage& image = window.BackingImage();
        image.fill(Qt::white);
        TxDraw(document, nullptr, 0, -1, 0, nullptr, kTxDrawOffscreen, 0);
        std::vector<std::string> rows;
        for (int y = 0; y < image.height(); ++y) {
            std::string row;
            for (int x = 0; x < 40; ++x)
                row += image.pixelColor(x, y).lightness() < 160 ? '#' : '.';
            if (row.find('#') != std::string::npos) rows.push_back(row);
        }
        return rows;
    }
};

// One unit is three quarters of a pixel: four scroll positions pass every
// way a line can fall on the pixels.
TEST_F(QPZoomedLettersTest, TallLettersKeepTheirTopsAtEveryScrollPosition) {
    ASSERT_TRUE(fontAliasesLoaded);
    const std::vector<std::string> unscrolled = InkRows(0);
    ASSERT_FALSE(unscrolled.empty());
    for (int32_t down = 1; down < 4; ++down) EXPECT_EQ(InkRows(down), unscrolled) << "scrolled " << down << " units";
}

}  // namespace
