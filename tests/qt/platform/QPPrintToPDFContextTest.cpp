// Pages printed to PDF through the Qt print context, checked with the
// poppler tools as a reader of the file would see it.

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "CommandOutput.h"
#include "QMMultiPageText.h"
#include "QMPrintContext.h"
#include "QMProgramRangeSpecs.h"
#include "QMRangeSpec.h"
#include "QMRevisionView.h"
#include "QMTextPosition.h"
#include "QMTestSupport.h"
#include "QMTxEngine.h"
#include "QMTxPrinter.h"
#include "QPGraphicsImp.h"
#include "QPGraphicsPlatform.h"
#include "QPPrintToPDFContext.h"
#include "QPTxPrinter.h"
#include "TxEdit.h"
#include "TxGraphicsPlatform.h"
#include "TxSelectionPoints.h"
#include "TxTestGraphics.h"
#include "NoRevisions.h"

namespace {

size_t Count(const std::string& text, const std::string& word) {
    size_t count = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++count;
    return count;
}

// Revision tracking without revision sets.
// A script's text as printing sees it: its pages carry revision colours.
class ColouredPagesText : public QMMultiPageText, public QMRevisionSource {
public:
    ColouredPagesText() : QMMultiPageText(nullptr, nullptr, QMDefaultPageSize()) {}
    QMColor GetPageColor(int32_t) const override { return QMColor(65535, 51400, 0); }
    const QMRevisionView& GetRevisionView() const override { return fRevisions; }
    bool IsComparison() const override { return false; }
    int32_t GetPendingRevisionID() const override { return -1; }
    void SetPendingRevisionID(int32_t) override {}
    int32_t GetPageRevisionID(int32_t) const override { return -1; }

private:
    NoRevisions fRevisions;
};

class QPPdfPrintTest : public testing::Test {
protected:
    void SetUp() override { QMTxPrinterFactory::SetInstance(new QPTxPrinterFactory); }
    void TearDown() override { QMTxPrinterFactory::DestroyInstance(); }

    // Prints three pages of the text into a PDF and answers its path.
    std::string PrintThreePages(QMMultiPageText& text, const std::string& name) {
        const std::string path = (fFolder.Path() / name).string();
        QMPrintContext pdf(std::make_shared<QPPrintToPDFContext>(path));
        EXPECT_TRUE(pdf.StartDocument(name));
        QMTxPrinter printer;
        for (int page = 0; page < 3; ++page) {
            pdf.StartPage();
            printer.PrintPage(text, pdf, 0);
            pdf.EndPage();
        }
        EXPECT_TRUE(pdf.EndDocument());
        return path;
    }
    // The colour of a pixel near the top left corner of the first page.
    QColor CornerColour(const std::string& pdf) {
        const std::string prefix = (fFolder.Path() / "page").string();
        CommandOutput("pdftoppm -r 18 -f 1 -l 1 -png '" + pdf + "' '" + prefix + "'");
        const QImage image(QString::fromStdString(prefix + "-1.png"));
        return image.isNull() ? QColor() : image.pixelColor(2, 2);
    }

    TxTestPlatformScope platform;
    QMTxEngineScope engine;
    qmtest::TempDir fFolder;
};

TEST_F(QPPdfPrintTest, EveryPageIsLetterSizedAndCarriesTheWatermark) {
    QMMultiPageText text(nullptr, nullptr, QMDefaultPageSize());
    text.SetTitle("CONFIDENTIAL");
    const std::string pdf = PrintThreePages(text, "plain.pdf");
    const std::string info = CommandOutput("pdfinfo '" + pdf + "'");
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +3\n"))) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex("Page size: +612 x 792 pts"))) << info;
    // Turned text comes out of pdftotext in pieces: join them.
    std::string words = CommandOutput("pdftotext '" + pdf + "' -");
    std::erase_if(words, [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
    EXPECT_EQ(Count(words, "CONFIDENTIAL"), 3u) << words;
    EXPECT_EQ(CornerColour(pdf), QColor(255, 255, 255));
}

TEST_F(QPPdfPrintTest, AScriptsPagesTakeTheirRevisionColourInPDF) {
    ColouredPagesText script;
    const std::string pdf = PrintThreePages(script, "script.pdf");
    EXPECT_EQ(CornerColour(pdf), QColor(255, 200, 0));
}

TEST_F(QPPdfPrintTest, OnlyQtContextsAreDrawnInto) {
    QMPrintContext other(std::make_shared<QMNullPrintContextImp>());
    QMMultiPageText text(nullptr, nullptr, QMDefaultPageSize());
    EXPECT_FALSE(QPTxPrinter().PrintPage(text, other, 0));
    // Nor a Qt context whose job has not started.
    QMPrintContext idle(std::make_shared<QPPrintToPDFContext>((fFolder.Path() / "idle.pdf").string()));
    EXPECT_FALSE(QPTxPrinter().PrintPage(text, idle, 0));
}

// A text laid out by the engine on the Qt platform, printed page by page:
// each page's first word lands in the PDF where the engine put it.
class QPPdfPagesTest : public testing::Test {
protected:
    QPPdfPagesTest() {
        QPLoadFontAliases(QM_SOURCE_DATA_DIR "/fonts/quillmate-fonts.conf");
        TxSetGraphicsPlatform(&fPlatform);
        QMTxPrinterFactory::SetInstance(new QPTxPrinterFactory);
    }
    ~QPPdfPagesTest() override {
        QMTxPrinterFactory::DestroyInstance();
        TxSetGraphicsPlatform(nullptr);
    }

    QPGraphicsPlatform fPlatform{72};
    qmtest::TempDir fFolder;
};

struct Word {
    std::string text;
    double xMin = 0;
    double yMin = 0;
};

// The words of each page, in order, from pdftotext's boxes.
std::vector<std::vector<Word>> WordsByPage(const std::string& bbox) {
    std::vector<std::vector<Word>> pages;
    const std::regex page("<page "), word("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>");
    for (std::string::size_type at = bbox.find("<page "); at != std::string::npos;) {
        const std::string::size_type next = bbox.find("<page ", at + 1);
        const std::string body = bbox.substr(at, next == std::string::npos ? std::string::npos : next - at);
        pages.emplace_back();
        for (std::sregex_iterator w(body.begin(), body.end(), word), end; w != end; ++w)
            pages.back().push_back({(*w)[3].str(), std::stod((*w)[1].str()), std::stod((*w)[2].str())});
        at = next;
    }
    return pages;
}

TEST_F(QPPdfPagesTest, ThreePagesOfTextLandWhereTheEngineLaidThemOut) {
    QMTxEngineScope engine;
    QMMultiPageText text(nullptr, nullptr, QMDefaultPageSize());
    std::string lines;
    for (int i = 0; i < 100; ++i) lines += "w" + std::to_string(1000 + i) + "\r";
    const TxDocRef document = text.GetEngineDocument();
    TxInsertText(document, reinterpret_cast<const uint8_t*>(lines.data()), int32_t(lines.size()), 0, kTxInsertBulk,
                 0, 0);
    // The first line of each page, and where the engine put it on its page.
    std::vector<int32_t> firstLines;
    for (int line = 0; line < 100; ++line)
        if (text.GetPageIndexAt(QMTextPosition(line * 6), QMLayout::kUpdate) == int32_t(firstLines.size()))
            firstLines.push_back(line);
    ASSERT_EQ(firstLines.size(), 3u);

    const std::string path = (fFolder.Path() / "pages.pdf").string();
    {
        QMPrintContext pdf(std::make_shared<QPPrintToPDFContext>(path));
        ASSERT_TRUE(pdf.StartDocument("pages"));
        QMTxPrinter printer;
        for (size_t page = 0; page < 3; ++page) {
            pdf.StartPage();
            EXPECT_TRUE(printer.PrintPage(text, pdf, firstLines[page] * 6));
            pdf.EndPage();
        }
        ASSERT_TRUE(pdf.EndDocument());
    }
    EXPECT_TRUE(std::regex_search(CommandOutput("pdfinfo '" + path + "'"), std::regex("Pages: +3\n")));
    const auto pages = WordsByPage(CommandOutput("pdftotext -bbox '" + path + "' -"));
    ASSERT_EQ(pages.size(), 3u);
    for (size_t page = 0; page < 3; ++page) {
        const int32_t offset = firstLines[page] * 6;
        TxRect caret;
        TxGetCaretRect(document, offset, &caret);
        const int32_t pageTop = int32_t(page) * 792;
        ASSERT_FALSE(pages[page].empty()) << page;
        const Word& first = pages[page].front();
        EXPECT_EQ(first.text, "w" + std::to_string(1000 + firstLines[page])) << page;
        // The engine draws a line's text from one unit above its top.
        EXPECT_NEAR(first.xMin, caret.left, 1.0) << page;
        EXPECT_NEAR(first.yMin, caret.top - 1 - pageTop, 1.0) << page;
        EXPECT_NEAR(first.yMin, 71.0, 1.0) << "below the top reserve";
    }
}

// The header and footer of each page print in their places: the page's
// number below the top edge by the header offset, the footer above the
// bottom edge by the footer offset.
TEST_F(QPPdfPagesTest, EveryPagePrintsItsHeaderAndFooterInTheirPlaces) {
    QMTxEngineScope engine;
    QMMultiPageText text(nullptr, nullptr, QMDefaultPageSize());
    QMHeaderMgr& headers = text.GetPageData().headerMgr;
    headers.SetHeaderShown(QMShown::kShown, QMOnFirstPage::kYes);
    headers.SetFooterShown(QMShown::kShown, QMOnFirstPage::kYes);
    headers.GetFooterText().DeleteRangeRaw(QMProgramRangeSpecs::Document());
    headers.GetFooterText().InsertTextRaw("FOOTNOTE", QMRangeSpec::QMRangeSpecAtOffset(0));
    text.SetPageArea(text.GetPageRect());
    std::string lines;
    for (int i = 0; i < 100; ++i) lines += "w" + std::to_string(1000 + i) + "\r";
    const TxDocRef document = text.GetEngineDocument();
    TxInsertText(document, reinterpret_cast<const uint8_t*>(lines.data()), int32_t(lines.size()), 0, kTxInsertBulk,
                 0, 0);
    std::vector<int32_t> starts{0};
    for (int line = 0; line < 100 && starts.size() < 3; ++line)
        if (text.GetPageIndexAt(QMTextPosition(line * 6), QMLayout::kUpdate) == int32_t(starts.size()))
            starts.push_back(line * 6);
    ASSERT_EQ(starts.size(), 3u);
    const QMRect header = text.GetHeaderRect(text.GetPageRect());
    const QMRect footer = text.GetFooterRect(text.GetPageRect());

    const std::string path = (fFolder.Path() / "headers.pdf").string();
    {
        QMPrintContext pdf(std::make_shared<QPPrintToPDFContext>(path));
        ASSERT_TRUE(pdf.StartDocument("headers"));
        QMTxPrinter printer;
        for (size_t page = 0; page < 3; ++page) {
            pdf.StartPage();
            EXPECT_TRUE(printer.PrintPage(text, pdf, starts[page]));
            pdf.EndPage();
        }
        ASSERT_TRUE(pdf.EndDocument());
    }
    const auto pages = WordsByPage(CommandOutput("pdftotext -bbox '" + path + "' -"));
    ASSERT_EQ(pages.size(), 3u);
    for (size_t page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        std::vector<Word> numbers, feet;
        for (const Word& word : pages[page]) {
            if (word.text == std::to_string(page + 1) + ".") numbers.push_back(word);
            if (word.text == "FOOTNOTE") feet.push_back(word);
        }
        ASSERT_EQ(numbers.size(), 1u) << [&] { std::string all; for (const Word& w : pages[page]) all += w.text + "@" + std::to_string(w.yMin) + " "; return all; }();
        ASSERT_EQ(feet.size(), 1u);
        // Right-aligned at 522 points; the engine draws a line's text from
        // one unit above its top.
        EXPECT_NEAR(numbers[0].xMin, 522 - 2 * 7.2, 1.0);
        EXPECT_NEAR(numbers[0].yMin, header.y - 1, 1.0);
        EXPECT_NEAR(feet[0].yMin, footer.y - 1, 1.0);
    }
}

}  // namespace
