// The header and footer margins against the strips a printer cannot print
// on: nothing is asked while both fit; otherwise the writer is warned
// once, and "Fix" raises only the margins that are too small while
// "Ignore" keeps both.

#include "QMHeaderFooterMarginCheck.h"

#include <gtest/gtest.h>

#include "QMDialogTypes.h"
#include "QMMultiPageText.h"
#include "QMPrintFactory.h"
#include "QMPrintSpec.h"
#include "QMRecordingPrintContext.h"
#include "StripsPrintFactory.h"
#include "QMTxEngine.h"
#include "TxTestGraphics.h"

// Named, not anonymous: the test files of a folder are compiled in batches.
namespace margin_check_test {

struct Case {
    const char* what;
    int32_t header, footer;  // the text's margins
    int32_t top, bottom;     // the printer's strips
    int answer;
    // Expected:
    bool asked;
    int32_t headerAfter, footerAfter;
};

class QMHeaderFooterMarginCheckTest : public testing::Test {
protected:
    ~QMHeaderFooterMarginCheckTest() override { QMPrintFactory::DestroyInstance(); }
    TxTestPlatformScope platform;
    QMTxEngineScope engine;
    QMAlertCatcherScope alerts;
};

TEST_F(QMHeaderFooterMarginCheckTest, AsksOnlyWhenAMarginIsClippedAndFixesOnlyThatMargin) {
    const Case cases[] = {
        {"both exactly at the strips", 30, 20, 30, 20, kQMAlertOK, false, 30, 20},
        {"only the footer too small, Fix", 40, 10, 30, 20, kQMAlertOK, true, 40, 20},
        {"only the header too small, Fix", 10, 40, 30, 20, kQMAlertOK, true, 30, 40},
        {"both too small, Ignore", 10, 10, 30, 20, kQMAlertCancel, true, 10, 10},
        {"both too small, Fix", 10, 10, 30, 20, kQMAlertOK, true, 30, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QMPrintFactory::DestroyInstance();
        QMPrintFactory::SetInstance(new StripsPrintFactory(c.top, c.bottom));
        alerts.catcher.alerts.clear();
        alerts.catcher.answer = c.answer;
        QMMultiPageText text(nullptr, nullptr, QMDefaultPageSize());
        text.GetPageData().headerOffset = c.header;
        text.GetPageData().footerOffset = c.footer;

        CheckHeaderFooterMargins(text, QMPrintSpec());
        EXPECT_EQ(alerts.catcher.alerts.size(), c.asked ? 1u : 0u);
        EXPECT_EQ(text.GetPageData().headerOffset, c.headerAfter);
        EXPECT_EQ(text.GetPageData().footerOffset, c.footerAfter);
    }
}

TEST_F(QMHeaderFooterMarginCheckTest, TheQuestionWarnsWithFixAndIgnore) {
    EXPECT_EQ(AskToFixHeaderFooterMargins(), 0);
    ASSERT_EQ(alerts.catcher.alerts.size(), 1u);
    const QMAlertCatcher::Alert& alert = alerts.catcher.alerts[0];
    EXPECT_EQ(alert.message,
              "The Header or Footer margins are set outside the printable area of the page. This will clip your "
              "header/footer text and may affect pagination. Choose the Fix button to increase the appropriate "
              "margins.");
    EXPECT_EQ(alert.detail, "");
    EXPECT_EQ(alert.buttons, 1);
    EXPECT_EQ(alert.type, &WarningDialogType());
    EXPECT_EQ(alert.firstButton, "Fix");
    EXPECT_EQ(alert.secondButton, "Ignore");
    alerts.catcher.answer = kQMAlertCancel;
    EXPECT_EQ(AskToFixHeaderFooterMargins(), 1);
}

}  // namespace margin_check_test
