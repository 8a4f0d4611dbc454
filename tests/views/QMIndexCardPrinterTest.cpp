// Index cards on paper: cards per page and where each card lies for card
// stock, index card paper (with its printing adjustments) and a custom
// grid, and printed cards without placeholder texts.

#include "QMIndexCardPrinter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "SceneViewSupport.h"

namespace {

class IndexCardPrinterTest : public testing::Test, public FourScenes {
protected:
    QMIndexCardPrinter Printer(QMPrintCardsSettings settings) { return QMIndexCardPrinter(Script(), false, settings); }
};

const QMRect kLetter(36, 36, 540, 720);

}  // namespace

TEST_F(IndexCardPrinterTest, InchesRoundHalvesUp) {
    EXPECT_EQ(QMInchesToPoints(0.25), 18);
    EXPECT_EQ(QMInchesToPoints(-0.5), -36);
    EXPECT_EQ(QMInchesToPoints(2.5 / 72), 3);
    EXPECT_EQ(QMInchesToPoints(-2.5 / 72), -2);
}

TEST_F(IndexCardPrinterTest, EachLayoutPlacesItsCards) {
    QMPrintCardsSettings stock;
    stock.largeCards = true;
    stock.adjustH = 25;  // moves nothing on card stock
    const QMIndexCardPrinter card = Printer(stock);
    EXPECT_EQ(card.GetCardsPerPage(), 1);
    EXPECT_EQ(card.GetPaperSize(), QMPoint(432, 288));
    EXPECT_EQ(card.GetCardRect(card.GetPrintableRect(QMRect(0, 0, 432, 288)), 0), QMRect(0, 0, 414, 270));

    QMPrintCardsSettings paper;
    paper.layout = QMPrintCardsSettings::kCardPaper;
    paper.adjustH = 25;
    paper.adjustV = -50;
    const QMIndexCardPrinter sheets = Printer(paper);
    EXPECT_EQ(sheets.GetCardsPerPage(), 3);
    const QMRect r = sheets.GetPrintableRect(kLetter);
    EXPECT_EQ(r, QMRect(36 + 18 + 126, 36 - 36 + 72, 540 - 252, 720 - 144));
    EXPECT_EQ(sheets.GetCardRect(r, 2), QMRect(r.x, r.y + 2 * (576 / 3), 288 - 18, 192 - 18));

    QMPrintCardsSettings custom;
    custom.layout = QMPrintCardsSettings::kCustom;
    custom.across = 2;
    custom.down = 3;
    custom.adjustV = 50;
    const QMIndexCardPrinter grid = Printer(custom);
    EXPECT_EQ(grid.GetCardsPerPage(), 6);
    EXPECT_EQ(grid.GetPrintableRect(kLetter), kLetter);
    EXPECT_EQ(grid.GetCardRect(kLetter, 3), QMRect(36 + 270, 36 + 240, 252, 222));
    const auto pages = grid.Paginate({0, 1, 2, 3, 4, 5, 6});
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1], std::vector<int32_t>{6});
}

TEST_F(IndexCardPrinterTest, PrintedCardsShowNoPlaceholders) {
    Script().GetScene(2).SetHeadingText("");
    auto surface = std::make_shared<RecordingSurface>();
    QMGraphics graphics(surface);
    QMPrintCardsSettings custom;
    custom.layout = QMPrintCardsSettings::kCustom;
    custom.across = 2;
    custom.down = 2;
    Printer(custom).PrintPage(graphics, kLetter, {0, 1, 2, 3});
    const auto drawn = surface->Drawn();
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "INT. D"), drawn.end());
    for (const char* placeholder : {"Add Scene Heading", "Add Scene Summary"})
        EXPECT_EQ(std::find(drawn.begin(), drawn.end(), placeholder), drawn.end());
}
