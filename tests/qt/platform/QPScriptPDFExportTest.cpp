// A script written to PDF through the script printout on the PDF context:
// its pages and the title page become pages of the script's paper, checked
// with the poppler tools and qpdf; an unwritable path is not saved.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "QMFileSpec.h"
#include "QMFileSystemFactory.h"
#include "CommandOutput.h"
#include "QMExitHandlers.h"
#include "QMMultiPageText.h"
#include "QMPDFFactory.h"
#include "QMPrintTxObject.h"
#include "QMRecordingPrintContext.h"
#include "QMSPTextPrintPages.h"
#include "QMScriptPDFExport.h"
#include "QMTestSupport.h"
#include "QMTextPosition.h"
#include "QMTxEngine.h"
#include "QMTxPrinter.h"
#include "QPFileSystemFactory.h"
#include "QPGraphicsPlatform.h"
#include "QPPDFFactory.h"
#include "QPRealScript.h"
#include "QPScriptExportFixture.h"
#include "QPTxGraphics.h"
#include "QPTxPrinter.h"
#include "TxEdit.h"
#include "TxGraphicsPlatform.h"

namespace {

namespace fs = std::filesystem;

// Lines "<prefix>1000", "<prefix>1001", ... enough for `pages` pages; the
// offset each page starts at.
std::vector<int32_t> Fill(QMMultiPageText& text, const std::string& prefix, int lines) {
    // Four digits keep the lines equally long, which the offsets below rely on; that holds for up
    // to 9000 lines.
    std::string all;
    for (int i = 0; i < lines; ++i) all += prefix + std::to_string(1000 + i) + "\r";
    TxInsertText(text.GetEngineDocument(), reinterpret_cast<const uint8_t*>(all.data()), int32_t(all.size()), 0,
                 kTxInsertBulk, 0, 0);
    std::vector<int32_t> starts;
    const int32_t width = int32_t(prefix.size()) + 5;
    // The size of the list is also the index of the next page looked for, so only the first line
    // found on each page is added: after page 0 gives offset 0, nothing is added until a line lies
    // on page 1.
    for (int line = 0; line < lines; ++line)
        if (text.GetPageIndexAt(QMTextPosition(line * width), QMLayout::kUpdate) == int32_t(starts.size()))
            starts.push_back(line * width);
    return starts;
}

// Sixty actions: three Letter or A4 pages.
std::vector<std::pair<std::string, const char*>> ThreePages() {
    std::vector<std::pair<std::string, const char*>> paragraphs;
    for (int i = 0; i < 60; ++i) paragraphs.push_back({"Rain falls " + std::to_string(i) + ".", "Action"});
    return paragraphs;
}

class QPScriptPDFExportTest : public QPScriptExportFixture {};

TEST_F(QPScriptPDFExportTest, AScriptAndItsTitlePageBecomePagesOfItsPaper) {
    struct Case {
        const char* paper;
        QMTitlePage title;
        const char* pages;
        const char* size;
    };
    // The title page adds one to the script's three pages.
    const Case cases[] = {
        {"US Letter", QMTitlePage::kOmit, "3", "612 x 792 pts"},
        {"US Letter", QMTitlePage::kPrint, "4", "612 x 792 pts"},
        {"A4", QMTitlePage::kOmit, "3", "595 x 842 pts"},
    };
    for (const Case& c : cases) {
        QMPageSize paper;
        ASSERT_TRUE(QMFindKnownPageSizeByName(c.paper, paper));
        RealScript script(c.paper);
        script.Put(ThreePages());
        // Settles the page count before the export, so that a wrong count in the PDF cannot come
        // from the layout.
        ASSERT_EQ(script.Tx().GetPageCount(QMLayout::kUpdate), 3);
        QMMultiPageText title(nullptr, nullptr, paper);
        Fill(title, "title", 1);
        // The title text is handed over in every case; c.title alone decides whether it prints, so
        // the kOmit cases show that it is left out even when present.
        QMSPTextPrintPages pages(script.script->GetText(), &title, nullptr);
        // The cases share one path, so each export after the first writes over an existing file.
        const std::string path = (fFolder.Path() / "script.pdf").string();
        const QMRect rect(0, 0, paper.WidthInPoints(), paper.HeightInPoints());
        EXPECT_EQ(QMExportScriptToPDF(QMFileSpec::QMFileSpecFromPath(path), pages, rect, "script", c.title,
                                      QMPrintOptions()),
                  QMExportOutcome::kSaved);

        const std::string info = CommandOutput("pdfinfo '" + path + "'");
        // The line end closes the number, so that "3" does not match 30 pages.
        EXPECT_TRUE(std::regex_search(info, std::regex(std::string("Pages: +") + c.pages + "\n"))) << info;
        EXPECT_TRUE(std::regex_search(info, std::regex(std::string("Page size: +") + c.size))) << info;
        // Starts as a failure, so a check that never reports a status does not pass.
        int status = -1;
        const std::string check = CommandOutput("qpdf --check '" + path + "'", &status);
        EXPECT_EQ(status, 0) << check;
        // The title page comes first, then the script's pages in order.
        const std::string words = CommandOutput("pdftotext '" + path + "' -");
        const size_t first = words.find("Rain falls 0.");
        // Must hold before the comparison below: were the script's first line missing, any title
        // position would count as before it.
        ASSERT_NE(first, std::string::npos);
        // A missing title gives npos, the largest size_t, which is never below first; the
        // comparison is then false, as kOmit expects.
        EXPECT_EQ(words.find("title1000") < first, c.title == QMTitlePage::kPrint) << words.substr(0, 80);
        // After the export the pages' hiding is the default again.
        EXPECT_EQ(pages.GetHiding(), QMScriptHiding{});
    }
    EXPECT_TRUE(fAlerts.catcher.alerts.empty());
}

TEST_F(QPScriptPDFExportTest, AnUnwritablePathIsNotSavedAndLeavesNoFile) {
    RealScript script("US Letter");
    script.Put(ThreePages());
    QMSPTextPrintPages pages(script.script->GetText(), nullptr, nullptr);
    // The parent folder does not exist, and the last check makes sure that the export does not
    // create it.
    const fs::path path = fFolder.Path() / "missing-folder" / "script.pdf";
    EXPECT_EQ(QMExportScriptToPDF(QMFileSpec::QMFileSpecFromPath(path.string()), pages, QMRect(0, 0, 612, 792),
                                  "script", QMTitlePage::kOmit, QMPrintOptions()),
              QMExportOutcome::kNotSaved);
    // Stops the test here when no alert came, as the next line reads the first one.
    ASSERT_EQ(fAlerts.catcher.alerts.size(), 1u);
    EXPECT_NE(fAlerts.catcher.alerts[0].detail.find(path.string()), std::string::npos);
    EXPECT_FALSE(fs::exists(fFolder.Path() / "missing-folder"));
}

TEST_F(QPScriptPDFExportTest, ATextPrintsThePagesItsRangeNames) {
    // The recording factory takes the place of the fixture's before any job is made. It need not
    // be put back: the fixture's destructor destroys whichever factory is in place.
    QMTxPrinterFactory::DestroyInstance();
    QMTxPrinterFactory::SetInstance(new QMRecordingTxPrinterFactory);
    QMMultiPageText text(nullptr, nullptr, QMDefaultPageSize());
    const std::vector<int32_t> starts = Fill(text, "w", 100);
    // The cases below read starts[1] and starts[2].
    ASSERT_GE(starts.size(), 3u);
    struct Case {
        const char* range;
        std::vector<int32_t> drawn;
        size_t alerts;
    };
    // An empty range prints every page. Ranges count pages from 1 and starts from 0, so "3, 2"
    // draws starts[1] and starts[2], in page order and not as typed. A range that names no page
    // draws nothing, raises one alert and fails the job.
    const Case cases[] = {
        {"", starts, 0},
        {"3, 2", {starts[1], starts[2]}, 0},
        {"abc", {}, 1},
    };
    for (const Case& c : cases) {
        // The catcher gathers alerts over the whole test, so each case starts from none.
        fAlerts.catcher.alerts.clear();
        auto [context, recording] = QMRecordingPrintContext::Make();
        QMPrintTxObject job(context, "text", text, c.range);
        EXPECT_EQ(job.RunJob(), c.alerts == 0) << c.range;
        // The recording lists the text offset of each page drawn, which is why it can be compared
        // with the offsets from Fill.
        EXPECT_EQ(recording->drawn, c.drawn) << c.range;
        EXPECT_EQ(fAlerts.catcher.alerts.size(), c.alerts) << c.range;
    }
}

}  // namespace
