// Index cards on paper: cards per page and where each card lies for card
// stock, index card paper (with its printing adjustments) and a custom
// grid, and printed cards without placeholder texts.

#include "QMIndexCardPrinter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "SceneViewSupport.h"

namespace {

// The paper the printer asks of the job.
class PaperSpec : public QMPrintSpecImp {
public:
    // Keeps the paper in points, so a 6 by 4 inch request is remembered as 432 by 288.
    QMPrintContext CreatePrintContext() override { return QMPrintContext(std::make_shared<QMNullPrintContextImp>()); }
    void SetOrientation(QMPageOrientation orientation) override { landscape = orientation == QMPageOrientation::kLandscape; }
    void SetPaperSize(double width, double height) override { paper = QMPoint(QMInchesToPoints(width), QMInchesToPoints(height)); }
    bool landscape = false;
    QMPoint paper;
};


class IndexCardPrinterTest : public testing::Test, public FourScenes {
protected:
    // The spec is shared with the fixture, so a test can read the requested paper after Configure
    // has run. The empty list still gives pages for all four scenes.
    std::unique_ptr<QMIndexCardPrinter> Printer(const QMPrintCardsDialog& choices) {
        auto printer = std::make_unique<QMIndexCardPrinter>(QMPrintSpec(spec), "Cards", &script.document,
                                                            std::vector<int32_t>{});
        printer->Configure(choices);
        return printer;
    }
    std::shared_ptr<PaperSpec> spec = std::make_shared<PaperSpec>();
};

// A Letter page of 612 by 792 points less a margin of 36 on every side.
const QMRect kLetter(36, 36, 540, 720);
constexpr int32_t kHeading = 12;

}  // namespace

// A half goes towards the larger number, also below zero: 2.5 points become 3, but -2.5 become -2,
// where std::round would give -3.
TEST_F(IndexCardPrinterTest, InchesRoundHalvesUp) {
    EXPECT_EQ(QMInchesToPoints(0.25), 18);
    EXPECT_EQ(QMInchesToPoints(-0.5), -36);
    EXPECT_EQ(QMInchesToPoints(2.5 / 72), 3);
    EXPECT_EQ(QMInchesToPoints(-2.5 / 72), -2);
}

TEST_F(IndexCardPrinterTest, EachLayoutPlacesItsCards) {
    QMPrintCardsDialog stock;
    stock.SetCardSize(int(QMCardSize::k4x6));
    stock.SetAdjustments(25, 0);  // moves nothing on card stock
    const auto card = Printer(stock);
    EXPECT_EQ(card->GetItemsPerPage(), 1);
    EXPECT_TRUE(spec->landscape);
    EXPECT_EQ(spec->paper, QMPoint(432, 288));
    // The card is 18 points smaller each way than its cell: 432 - 18 = 414 and 288 - 18 = 270.
    EXPECT_EQ(card->CardRectIn(card->BodyRectOf(QMRect(0, 0, 432, 288), kHeading), 0), QMRect(0, 0, 414, 270));

    QMPrintCardsDialog paper;
    paper.ChooseIndexCardPaper();
    paper.SetAdjustments(25, -50);
    const auto sheets = Printer(paper);
    EXPECT_EQ(sheets->GetItemsPerPage(), 3);
    const QMRect r = sheets->BodyRectOf(kLetter, kHeading);
    // Adjustments count hundredths of an inch: 25 moves the body 18 points right and -50 moves it
    // 36 up. The body is then 288 by 576 points at (180, 72), with no room taken for the heading.
    EXPECT_EQ(r, QMRect(36 + 18 + 126, 36 - 36 + 72, 540 - 252, 720 - 144));
    // Slots count from zero, so slot 2 is the third row: 72 + 2 * 192 = 456 from the top.
    EXPECT_EQ(sheets->CardRectIn(r, 2), QMRect(r.x, r.y + 2 * (576 / 3), 288 - 18, 192 - 18));

    QMPrintCardsDialog custom;
    custom.ChooseCustom();
    custom.SetCardsAcross(2);
    custom.SetCardsDown(3);
    custom.SetAdjustments(0, 50);
    const auto grid = Printer(custom);
    EXPECT_EQ(grid->GetItemsPerPage(), 6);
    const QMRect body = grid->BodyRectOf(kLetter, kHeading);
    // The adjustment of 50 leaves a custom grid where it is; only the heading's 12 points come off
    // the top.
    EXPECT_EQ(body, QMRect(36, 36 + kHeading, 540, 720 - kHeading));
    // Slots fill a row before the next one starts. With two across, slot 3 is the second column of
    // the second row: cells are 540 / 2 = 270 wide and 708 / 3 = 236 high, less the gap of 18.
    EXPECT_EQ(grid->CardRectIn(body, 3), QMRect(36 + 270, 36 + kHeading + 236, 252, 218));

    // Four scenes, three to a page: three, then one.
    custom.SetCardsAcross(1);
    const auto column = Printer(custom);
    ASSERT_EQ(column->GetPageCount(), 2);
    EXPECT_EQ(column->ItemsOfPage(1), std::vector<int32_t>{3});
}

TEST_F(IndexCardPrinterTest, PrintedCardsShowNoPlaceholders) {
    // Without an emptied heading there would be no place for the heading placeholder to appear.
    Script().GetScene(2).SetHeadingText("");
    auto surface = std::make_shared<RecordingSurface>();
    QMGraphics graphics(surface);
    QMPrintCardsDialog custom;
    custom.ChooseCustom();
    custom.SetCardsAcross(2);
    custom.SetCardsDown(2);
    const auto printer = Printer(custom);
    const QMRect body = printer->BodyRectOf(kLetter, kHeading);
    // Two by two holds all four scenes on one page, so the scene index also serves as the slot.
    for (int32_t scene = 0; scene < 4; ++scene) printer->PrintCard(graphics, scene, printer->CardRectIn(body, scene));
    const auto drawn = surface->Drawn();
    // Shows that the cards' texts did reach the surface; otherwise the placeholder checks would
    // pass on an empty drawing.
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "INT. D"), drawn.end());
    for (const char* placeholder : {"Add Scene Heading", "Add Scene Summary"})
        EXPECT_EQ(std::find(drawn.begin(), drawn.end(), placeholder), drawn.end());
}
