/*
 * Checks where page geometry comes from: the default printer's paper, Letter when that is absent
 * or too narrow, or a page set on one QMPrintAreaInfo. A fake factory supplies the printer facts
 * through a shared cache, so a change of printer shows only after Refresh. The last tests run
 * without the fixture's factory and cover the Letter default and the null and empty print
 * contexts.
 */
#include "QMPrintAreaInfo.h"

#include <gtest/gtest.h>

#include <optional>

#include "QMException.h"
#include "QMMultiPageText.h"
#include "QMPrintFactory.h"
#include "QMTxEngine.h"
#include "TxTestGraphics.h"

namespace {

// A print factory whose default printer reports the facts it is given
// (none: no default printer); the facts can change under it, as when the
// user picks another default printer.
class FakePrintFactory : public QMNullPrintFactory {
public:
    // The lambda holds a reference to the caller's optional, so later changes to it reach the
    // cache. The optional must outlive the factory.
    explicit FakePrintFactory(std::optional<QMPrinterFacts>& printer)
        : fCache(std::make_shared<QMPrinterPageCache>([&printer] { return printer; })) {}
    // The areas made here share one cache, so a Refresh through one of them is seen by the others.
    std::shared_ptr<QMPrintAreaImp> CreatePrintArea() override { return std::make_shared<QMCachedPrintArea>(fCache); }

private:
    std::shared_ptr<QMPrinterPageCache> fCache;
};

class QMPrintAreaInfoTest : public testing::Test {
protected:
    QMPrintAreaInfoTest() { QMPrintFactory::SetInstance(new FakePrintFactory(printer)); }
    // The destructor body runs before the members are destroyed, so the factory goes while the
    // printer it refers to still exists.
    ~QMPrintAreaInfoTest() override { QMPrintFactory::DestroyInstance(); }

    std::optional<QMPrinterFacts> printer;
};

struct AreaCase {
    const char* what;
    std::optional<QMPrinterFacts> facts;
    QMRect paper, printable, device;
};

TEST_F(QMPrintAreaInfoTest, ThePrintersPaperGivesThePageGeometry) {
    const QMRect letterPrintable(36, 36, 540, 720);
    // Rectangles are left, top, width and height. The printable area leaves 36 on all sides: A4
    // gives 595 - 72 = 523 by 842 - 72 = 770. A paper 216 wide gives way to Letter, device
    // rectangle included, while one 288 wide is kept.
    const AreaCase cases[] = {
        {"no default printer", std::nullopt, kQMLetterPaper, letterPrintable, letterPrintable},
        {"A4", QMPrinterFacts{{0, 0, 595, 842}, {0, 0, 571, 818}}, {0, 0, 595, 842}, {36, 36, 523, 770},
         {0, 0, 571, 818}},
        {"3-inch label printer", QMPrinterFacts{{0, 0, 216, 360}, {0, 0, 200, 340}}, kQMLetterPaper,
         letterPrintable, letterPrintable},
        {"just 4 inches", QMPrinterFacts{{0, 0, 288, 432}, {0, 0, 270, 410}}, {0, 0, 288, 432}, {36, 36, 216, 360},
         {0, 0, 270, 410}},
    };
    for (const AreaCase& c : cases) {
        printer = c.facts;
        QMPrintAreaInfo area;
        area.GetPageRect();  // the first read fills the cache
        // The cache may still hold the previous case's printer. The area was made before this
        // refresh and must follow it all the same.
        QMPrintFactory::Instance()->CreatePrintArea()->Refresh();
        EXPECT_EQ(area.GetPageRect(), c.paper) << c.what;
        EXPECT_EQ(area.GetPrintableRect(), c.printable) << c.what;
        EXPECT_EQ(area.GetDeviceRect(), c.device) << c.what;
    }
    EXPECT_EQ(QMPagesForPrinter(QMPrinterFacts{{0, 0, 216, 360}, {}}).fallback, QMPaperFallback::kYes);
    // Having no printer also leads to Letter paper, but it is not reported as a fallback.
    EXPECT_EQ(QMPagesForPrinter(std::nullopt).fallback, QMPaperFallback::kNo);
}

TEST_F(QMPrintAreaInfoTest, ALegalPageIsThisDescriptionsOnly) {
    printer = QMPrinterFacts{kQMLetterPaper, {0, 0, 588, 768}};
    QMPrintAreaInfo legal;
    legal.SetPageRect(QMRect(0, 0, 612, 1008));
    EXPECT_EQ(legal.GetPageRect(), QMRect(0, 0, 612, 1008));
    // The margins follow the page that was set: 1008 - 72 = 936 high.
    EXPECT_EQ(legal.GetPrintableRect(), QMRect(36, 36, 540, 936));
    EXPECT_EQ(legal.GetDeviceRect(), QMRect(0, 0, 588, 768)) << "the device is the printer's";

    // Every other description, and the texts laid out by them, keep the
    // printer's paper.
    EXPECT_EQ(QMPrintAreaInfo().GetPageRect(), kQMLetterPaper);
    EXPECT_EQ(QMPrintAreaInfo().GetPrintableRect(), QMRect(36, 36, 540, 720));
    // The platform and engine scopes are declared before the text, so they are destroyed after it.
    TxTestPlatformScope platform;
    QMTxEngineScope engine;
    QMMultiPageText other(nullptr, nullptr);
    EXPECT_EQ(other.GetPageRect(), kQMLetterPaper);
}

TEST_F(QMPrintAreaInfoTest, ThePrinterIsAskedOnceUntilRefreshed) {
    printer = QMPrinterFacts{kQMLetterPaper, kQMLetterPaper};
    EXPECT_EQ(QMPrintAreaInfo().GetPageRect(), kQMLetterPaper);
    // The facts change behind the cache's back; the next read must still give Letter.
    printer = QMPrinterFacts{{0, 0, 595, 842}, {0, 0, 595, 842}};
    EXPECT_EQ(QMPrintAreaInfo().GetPageRect(), kQMLetterPaper) << "the cache holds";
    QMPrintFactory::Instance()->CreatePrintArea()->Refresh();
    EXPECT_EQ(QMPrintAreaInfo().GetPageRect(), QMRect(0, 0, 595, 842));
}

TEST(QMPrintAreaInfo, WithoutAPrintFactoryThePaperIsLetter) {
    QMPrintAreaInfo area;
    EXPECT_EQ(area.GetPageRect(), kQMLetterPaper);
    EXPECT_EQ(area.GetPrintableRect(), QMRect(36, 36, 540, 720));
}

TEST(QMPrintContext, TheNullContextNeverStartsAndHasNoPage) {
    QMPrintContext context = QMPrintSpec().CreatePrintContext();
    // The null context refuses by returning false, and it still has an error text to give.
    EXPECT_FALSE(context.StartDocument("job"));
    EXPECT_FALSE(context.EndDocument());
    EXPECT_EQ(context.GetPageRect(), QMRect());
    EXPECT_FALSE(context.IsPDF());
    EXPECT_FALSE(context.GetLastError().empty());
    // Its area answers the cached rectangles and no unprintable strips.
    QMPrintAreaInfo area;
    EXPECT_EQ(area.GetTopUnprintable(context), 0);
    EXPECT_EQ(area.GetPageRectForContext(context), kQMLetterPaper);

    // A default-constructed context is a different case from the null one: it is empty, and using
    // it throws instead of returning false.
    QMPrintContext empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_THROW(empty.StartDocument("job"), QMException);
}

}  // namespace
