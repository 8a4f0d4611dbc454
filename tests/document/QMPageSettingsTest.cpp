// The page settings a document's dialogs write, without the dialogs: the
// margins and paper (room for the text, an unknown paper, header and footer
// margins in the printer's unprintable strips fixed or kept) and the
// watermark (applied once, the document marked modified).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AlertRecorder.h"
#include "QMAlert.h"
#include "QMDocumentMarginsPage.h"
#include "QMFilePlatformDocument.h"
#include "QMMultiPageText.h"
#include "QMPrintFactory.h"
#include "QMRTDocument.h"
#include "QMWatermarkCommand.h"
#include "ScriptDocumentSupport.h"
#include "StripsPrintFactory.h"
#include "../text/DocumentTestSupport.h"

using namespace doctest;

namespace {

// Answers every alert with the button given, noting the custom texts.
class AnsweringMarginAlerts : public QMNullDialogFactory {
public:
    int RunAlert(const std::string& message, const std::string&, int, const QMDialogType&, const std::string& first,
                 const std::string& second) override {
        alerts.push_back(message);
        buttons = first + "/" + second;
        return answer;
    }
    std::vector<std::string> alerts;
    std::string buttons;
    int answer = kQMAlertOK;
};

class QMPageSettingsTest : public testing::Test {
protected:
    QMPageSettingsTest() : peer(std::make_unique<QMRTDocument>()) {
        previous = QMDialogFactory::Instance();
        QMDialogFactory::SetInstance(&dialogs);
        peer.GetDocument()->SetModified(false);
    }
    ~QMPageSettingsTest() override { QMDialogFactory::SetInstance(previous); }
    QMMultiPageText& Text() {
        return dynamic_cast<QMMultiPageText&>(*static_cast<QMRTDocument*>(peer.GetDocument())->GetText());
    }

    DocumentEnvironment environment;
    TxTestPlatformScope platform;
    QMTxEngineScope engine;
    AnsweringMarginAlerts dialogs;
    QMDialogFactory* previous = nullptr;
    QMFilePlatformDocument peer;
};

}  // namespace

TEST_F(QMPageSettingsTest, MarginsMustLeaveAnInchOfTextBetweenHeaderAndFooter) {
    const struct {
        QMMarginsEntry margins;
        bool fits;
    } cases[] = {
        {{72, 72, 36, 36, "US Letter"}, true},
        {{288, 288, 36, 36, "US Letter"}, true},    // 3 inches left of 11
        {{288, 288, 36, 36, "A5"}, false},          // 0.27 inch left of 8.27
        {{72, 72, 288, 288, "A5"}, false},          // the header and footer lines reach in
        {{288, 288, 36, 36, "Tabloid"}, true},      // an unknown paper: the printer's Letter
        {{0, 0, 0, 0, "A5"}, true},
    };
    for (const auto& c : cases) {
        const QMDocumentMarginsPage page(Text(), c.margins);
        EXPECT_EQ(page.CheckRoom().empty(), c.fits) << c.margins.top << "/" << c.margins.bottom << " on "
                                                    << c.margins.paperName << ": " << page.CheckRoom();
    }
}

TEST_F(QMPageSettingsTest, ApplyWritesTheMarginsAndPaperAndFallsBackToThePrintersPaper) {
    QMDocumentMarginsPage(Text(), QMMarginsEntry{90, 54, 40, 38, "A4"}).Apply();
    const QMMultiPageData& data = Text().GetPageData();
    EXPECT_EQ(data.topMargin, 90);
    EXPECT_EQ(data.bottomMargin, 54);
    EXPECT_EQ(data.headerOffset, 40);
    EXPECT_EQ(data.footerOffset, 38);
    EXPECT_EQ(Text().GetPageSize().name, "A4");
    EXPECT_TRUE(dialogs.alerts.empty());

    QMDocumentMarginsPage(Text(), QMMarginsEntry{90, 54, 40, 38, "No Such Paper"}).Apply();
    EXPECT_EQ(Text().GetPageSize(), QMMultiPageText::GetPrinterPageSize());
}

// The default printer cannot print the top and bottom half inch; the page
// asks through the one margin check printing uses.
TEST_F(QMPageSettingsTest, HeaderAndFooterMarginsInTheUnprintableStripAreFixedOrKept) {
    QMPrintFactory::DestroyInstance();
    QMPrintFactory::SetInstance(new StripsPrintFactory(36, 36));
    QMDocumentMarginsPage(Text(), QMMarginsEntry{72, 72, 10, 20, "US Letter"}).Apply();
    ASSERT_EQ(dialogs.alerts.size(), 1u);
    EXPECT_EQ(dialogs.buttons, "Fix/Ignore");
    EXPECT_EQ(Text().GetPageData().headerOffset, 36);
    EXPECT_EQ(Text().GetPageData().footerOffset, 36);

    dialogs.answer = kQMAlertCancel;
    QMDocumentMarginsPage(Text(), QMMarginsEntry{72, 72, 10, 40, "US Letter"}).Apply();
    EXPECT_EQ(dialogs.alerts.size(), 2u);
    EXPECT_EQ(Text().GetPageData().headerOffset, 10);
    EXPECT_EQ(Text().GetPageData().footerOffset, 40);
    QMPrintFactory::DestroyInstance();
}

TEST_F(QMPageSettingsTest, TheWatermarkIsAppliedOnceAndMarksTheDocumentModifiedEvenWhenEmpty) {
    QMWatermarkDialog dialog(*peer.GetDocument());
    EXPECT_EQ(dialog.GetWatermarkText(), "");
    dialog.ApplyText("");
    EXPECT_TRUE(peer.GetDocument()->IsModified());
    dialog.ApplyText("LATE");  // the dialog let go of the document
    EXPECT_EQ(Text().GetTitle(), "");

    QMWatermarkDialog(*peer.GetDocument()).ApplyText(std::string(70, 'W'));
    EXPECT_EQ(Text().GetTitle(), std::string(57, 'W'));
}
