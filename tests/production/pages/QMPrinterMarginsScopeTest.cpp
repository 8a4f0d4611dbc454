/*
 * Checks that a QMPrinterMarginsScope widens a text's margins where the printer's unprintable
 * strips exceed them, and puts the old margins back when it ends. The strips come from the
 * installed StripsPrintFactory, top first, and are measured against default margins of 72.
 */
#include "QMPrinterMarginsScope.h"

#include <gtest/gtest.h>

#include "QMMultiPageText.h"
#include "QMPrintFactory.h"
#include "QMRecordingPrintContext.h"
#include "StripsPrintFactory.h"
#include "QMTxEngine.h"
#include "TxTestGraphics.h"

namespace {

class QMPrinterMarginsScopeTest : public testing::Test {
protected:
    // Takes down the factory each test installs, so its strips do not reach the next test.
    ~QMPrinterMarginsScopeTest() override { QMPrintFactory::DestroyInstance(); }
    TxTestPlatformScope platform;
    QMTxEngineScope engine;
};

TEST_F(QMPrinterMarginsScopeTest, MarginsGrowForTheJobOnlyAndComeBack) {
    QMPrintFactory::SetInstance(new StripsPrintFactory(90, 40));
    QMMultiPageText text(nullptr, nullptr, QMDefaultPageSize());
    auto [context, recording] = QMRecordingPrintContext::Make();
    {
        // Each margin becomes the larger of the two: 90 beats 72 at the top, while 72 beats 40 at
        // the bottom.
        QMPrinterMarginsScope scope(text, context);
        EXPECT_EQ(scope.GetFit(), QMMarginFit::kEnlarged);
        EXPECT_EQ(text.GetPageData().topMargin, 90);
        EXPECT_EQ(text.GetPageData().bottomMargin, 72) << "already more than the strip";
        EXPECT_EQ(text.GetTopReserve(), 90) << "laid out with the printer's margin";
    }
    // The scope ended with the block above, which also returned the layout's reserve to 72.
    EXPECT_EQ(text.GetPageData().topMargin, 72);
    EXPECT_EQ(text.GetPageData().bottomMargin, 72);
    EXPECT_EQ(text.GetTopReserve(), 72);
}

TEST_F(QMPrinterMarginsScopeTest, MarginsWideEnoughStayAsTheyAre) {
    QMPrintFactory::SetInstance(new StripsPrintFactory(18, 18));
    QMMultiPageText text(nullptr, nullptr, QMDefaultPageSize());
    auto [context, recording] = QMRecordingPrintContext::Make();
    QMPrinterMarginsScope scope(text, context);
    EXPECT_EQ(scope.GetFit(), QMMarginFit::kUnchanged);
    EXPECT_EQ(text.GetPageData().topMargin, 72);
}

}  // namespace
