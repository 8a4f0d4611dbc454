/*
 * Tests how QMPrinterMarginsScope fits a text's margins to the printer. A factory that reports
 * chosen unprintable strips is installed first, then a scope is made over a text and a recording
 * context. While the scope lives, a margin smaller than its strip is widened, and the layout
 * follows; when it ends, the text has its former margins again.
 */
#include "QMPrinterMarginsScope.h"

#include <gtest/gtest.h>

#include "QMMultiPageText.h"
#include "QMPrintFactory.h"
#include "QMRecordingPrintContext.h"
#include "QMTxEngine.h"
#include "TxTestGraphics.h"

namespace {

// A printer that cannot print on the top and bottom strips given.
class StripsPrintFactory : public QMNullPrintFactory {
public:
    StripsPrintFactory(int32_t top, int32_t bottom) : fTop(top), fBottom(bottom) {}
    std::shared_ptr<QMPrintAreaImp> CreatePrintArea() override { return std::make_shared<Area>(fTop, fBottom); }

private:
    class Area : public QMCachedPrintArea {
    public:
        Area(int32_t top, int32_t bottom)
            : QMCachedPrintArea(std::make_shared<QMPrinterPageCache>([] { return std::optional<QMPrinterFacts>(); })),
              fTop(top),
              fBottom(bottom) {}
        int32_t GetTopUnprintable(const QMPrintContext&) override { return fTop; }
        int32_t GetBottomUnprintable(const QMPrintContext&) override { return fBottom; }

    private:
        int32_t fTop, fBottom;
    };
    int32_t fTop, fBottom;
};

class QMPrinterMarginsScopeTest : public testing::Test {
protected:
    // The body runs before the members are destroyed, so the factory installed by a test goes
    // while platform and engine still exist.
    ~QMPrinterMarginsScopeTest() override { QMPrintFactory::DestroyInstance(); }
    TxTestPlatformScope platform;
    QMTxEngineScope engine;
};

TEST_F(QMPrinterMarginsScopeTest, MarginsGrowForTheJobOnlyAndComeBack) {
    QMPrintFactory::SetInstance(new StripsPrintFactory(90, 40));
    QMMultiPageText text(nullptr, nullptr, QMDefaultPageSize());
    auto [context, recording] = QMRecordingPrintContext::Make();
    {
        // Each margin becomes the larger of itself and its strip: max(72, 90) = 90 at the top,
        // max(72, 40) = 72 at the bottom. One grown margin is enough for kEnlarged.
        QMPrinterMarginsScope scope(text, context);
        EXPECT_EQ(scope.GetFit(), QMMarginFit::kEnlarged);
        EXPECT_EQ(text.GetPageData().topMargin, 90);
        EXPECT_EQ(text.GetPageData().bottomMargin, 72) << "already more than the strip";
        EXPECT_EQ(text.GetTopReserve(), 90) << "laid out with the printer's margin";
    }
    // Checked after the block has closed, as it is the scope's end that restores the margins; the
    // reserve shows that the layout went back too.
    EXPECT_EQ(text.GetPageData().topMargin, 72);
    EXPECT_EQ(text.GetPageData().bottomMargin, 72);
    EXPECT_EQ(text.GetTopReserve(), 72);
}

TEST_F(QMPrinterMarginsScopeTest, MarginsWideEnoughStayAsTheyAre) {
    // Both strips lie within the default margins of 72, so there is nothing to widen and the fit
    // must say so.
    QMPrintFactory::SetInstance(new StripsPrintFactory(18, 18));
    QMMultiPageText text(nullptr, nullptr, QMDefaultPageSize());
    auto [context, recording] = QMRecordingPrintContext::Make();
    QMPrinterMarginsScope scope(text, context);
    EXPECT_EQ(scope.GetFit(), QMMarginFit::kUnchanged);
    EXPECT_EQ(text.GetPageData().topMargin, 72);
}

}  // namespace
