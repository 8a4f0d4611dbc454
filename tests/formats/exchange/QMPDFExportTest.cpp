// A script document saved as PDF through its save-as format, on the Qt PDF
// context, read back with qpdf and the poppler tools; and the layout text
// of the same script set beside the PDF's text page by page.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "GeneratedScreenplay.h"
#include "PageBreakRules.h"
#include "QMElementDefaults.h"
#include "QMExportFormatIDs.h"
#include "QMMultiPageText.h"
#include "QMPDFExportFormats.h"
#include "QMSPDocument.h"
#include "QMSaveAsFormat.h"
#include "QMScript.h"
#include "QMTestSupport.h"
#include "ScriptStyles.h"
#include "ExportTestSupport.h"
#include "../../qt/platform/CommandOutput.h"
#include "../../qt/platform/QPScriptExportFixture.h"

namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    return parts;
}

std::string WithoutCR(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// The standard elements in Courier Prime on US Letter, with a generated
// script of about three pages (or the pages asked for) and no automatic
// CONT'D marks.
class QMPDFExportTest : public QPScriptExportFixture {
protected:
    explicit QMPDFExportTest(int32_t pages = 3) {
        QMBuildDefaultElement();
        PageBreakRules::Register();
        document = std::make_unique<QMSPDocument>();
        document->GetScript().GetMoreContinued().SetDocumentDefaults();
        // The paragraphs stay where they were put: no CONT'D mark is added
        // when the export lays out its pages.
        document->GetScript().GetMoreContinued().automaticCharacterContinueds = false;
        Tx().SetPageSizeByName("US Letter");
        document->GetScript().ResetElements();
        paragraphs = GenerateScreenplay(pages);
        starts = InsertParagraphs(Tx(), document->GetScript().GetElementList(), paragraphs);
        Tx().InvalidateView();
        Tx().GetPageCount(QMLayout::kUpdate);
    }
    ~QMPDFExportTest() override { document.reset(); }
    QMMultiPageText& Tx() { return dynamic_cast<QMMultiPageText&>(*document->GetText()); }
    std::string SavePDF(const std::string& name = "script.pdf") {
        const std::string path = (fFolder.Path() / name).string();
        QMSaveAsFormat(new QMSPToPDFExportObject(false))
            .SaveDocument(*document, QMFileSpec::QMFileSpecFromPath(path), QMSaveCopy::kCopy);
        return path;
    }

    exporttest::ExportFactoryScope factory;
    std::unique_ptr<QMSPDocument> document;
    Paragraphs paragraphs;
    std::vector<int32_t> starts;
};

// The generated script of about 120 pages.
class QMPDFExportLongTest : public QMPDFExportTest {
protected:
    QMPDFExportLongTest() : QMPDFExportTest(120) {}
};

}  // namespace

// The whole long script as a PDF: sound to qpdf, its one face embedded,
// and every page after
// the first headed by its own number, whose digits grow from 9 to 10 and
// from 99 to 100.
TEST_F(QMPDFExportLongTest, TheWholeScriptIsSoundWithItsFaceEmbeddedAndEveryPageNumbered) {
    const std::string path = SavePDF();
    int status = -1;
    const std::string check = CommandOutput("qpdf --check '" + path + "'", &status);
    EXPECT_EQ(status, 0) << check;
    const int32_t pageCount = Tx().GetPageCount(QMLayout::kUpdate);
    ASSERT_GT(pageCount, 100);

    const std::string fonts = CommandOutput("pdffonts '" + path + "'");
    EXPECT_TRUE(std::regex_search(fonts, std::regex("CourierPrime-Regular +CID Type 0C \\(OT\\) +Identity-H +yes"))) << fonts;
    // One face, Courier Prime's own program.
    EXPECT_EQ(std::count(fonts.begin(), fonts.end(), '\n'), 3) << fonts;
    const std::string plain = (fFolder.Path() / "plain.pdf").string();
    CommandOutput("qpdf --qdf --object-streams=disable '" + path + "' '" + plain + "'");
    EXPECT_NE(qmtest::ReadFile(plain).find("Courier Prime"), std::string::npos);

    const std::vector<std::string> pages = Split(CommandOutput("pdftotext -layout '" + path + "' -"), '\f');
    ASSERT_GE(pages.size(), size_t(pageCount));
    for (int32_t page = 1; page < pageCount; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        const std::string& text = pages[size_t(page)];
        const size_t first = text.find_first_not_of(" \n");
        ASSERT_NE(first, std::string::npos);
        EXPECT_EQ(text.substr(first, text.find('\n', first) - first), std::to_string(page + 1) + ".");
    }
    for (size_t i = 0; i < paragraphs.size(); i += 50) {
        const std::string& chars = paragraphs[i].first;
        const std::string firstWords = chars.substr(0, chars.find(' ', chars.find(' ') + 1));
        const int32_t page = Tx().GetPageIndexAt(QMTextPosition(starts[i]), QMLayout::kAsIs);
        SCOPED_TRACE(firstWords + " on page " + std::to_string(page));
        EXPECT_NE(pages.at(size_t(page)).find(firstWords), std::string::npos);
    }
    EXPECT_TRUE(fAlerts.catcher.alerts.empty());
}

TEST_F(QMPDFExportTest, EveryParagraphStandsOnThePageThePaginationGaveIt) {
    const std::string path = SavePDF();
    int status = -1;
    const std::string check = CommandOutput("qpdf --check '" + path + "'", &status);
    EXPECT_EQ(status, 0) << check;
    const int32_t pageCount = Tx().GetPageCount(QMLayout::kUpdate);
    ASSERT_GE(pageCount, 3);
    std::smatch m;
    const std::string info = CommandOutput("pdfinfo '" + path + "'");
    ASSERT_TRUE(std::regex_search(info, m, std::regex("Pages: +(\\d+)"))) << info;
    EXPECT_EQ(std::stoi(m[1]), pageCount);

    const std::vector<std::string> pages = Split(CommandOutput("pdftotext '" + path + "' -"), '\f');
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        const std::string& chars = paragraphs[i].first;
        const std::string firstWords = chars.substr(0, chars.find(' ', chars.find(' ') + 1));
        const int32_t page = Tx().GetPageIndexAt(QMTextPosition(starts[i]), QMLayout::kAsIs);
        SCOPED_TRACE(firstWords + " on page " + std::to_string(page));
        ASSERT_LT(size_t(page), pages.size());
        EXPECT_NE(pages[size_t(page)].find(firstWords), std::string::npos);
    }
    EXPECT_TRUE(fAlerts.catcher.alerts.empty());
}

// The editing-system text breaks its pages where the PDF does, and every
// line of it stands in the PDF's page at the same column. The PDF's text
// starts at its page's leftmost word, so each page's columns are compared
// up to one shift for the page; the text's columns are truncated and the
// PDF reader's rounded, so two lines may differ by one more column.
TEST_F(QMPDFExportTest, LayoutTextMatchesThePDFLineByLine) {
    const std::string path = SavePDF();
    const std::vector<std::string> pdfPages = Split(CommandOutput("pdftotext -layout '" + path + "' -"), '\f');
    const std::vector<std::string> textPages =
        Split(exporttest::ExportBytes(*document, QMExportFormatID::kAvid), '\f');
    ASSERT_EQ(textPages.size(), size_t(Tx().GetPageCount(QMLayout::kUpdate)));
    for (size_t page = 0; page < textPages.size(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        const std::vector<std::string> pdfLines = Split(pdfPages.at(page), '\n');
        std::vector<std::string> lines = Split(textPages[page], '\n');
        // From the second page on, the page header and its blank line lead.
        if (page > 0) lines.erase(lines.begin(), lines.begin() + 2);
        long least = LONG_MAX, most = LONG_MIN;
        size_t at = 0;  // lines are found in order
        for (const std::string& raw : lines) {
            const std::string line = WithoutCR(raw);
            const size_t indent = line.find_first_not_of(' ');
            if (indent == std::string::npos) continue;
            const std::string words = line.substr(indent);
            while (at < pdfLines.size() && pdfLines[at].find_first_not_of(' ') != std::string::npos &&
                   pdfLines[at].substr(pdfLines[at].find_first_not_of(' ')) != words)
                ++at;
            while (at < pdfLines.size() && (pdfLines[at].find_first_not_of(' ') == std::string::npos ||
                                            pdfLines[at].substr(pdfLines[at].find_first_not_of(' ')) != words))
                ++at;
            ASSERT_LT(at, pdfLines.size()) << "[" << line << "] is not on the PDF's page\n" << pdfPages.at(page);
            const long difference = long(indent) - long(pdfLines[at].find_first_not_of(' '));
            least = std::min(least, difference);
            most = std::max(most, difference);
            EXPECT_LE(most - least, 1) << "[" << line << "] against [" << pdfLines[at] << "]";
            ++at;
        }
    }
}

// The pages the print dialog stored on the script choose the PDF's pages:
// "2-3" gives the whole export's second and third pages, and nothing else.
TEST_F(QMPDFExportTest, TheStoredPageRangeChoosesThePages) {
    ASSERT_GE(Tx().GetPageCount(QMLayout::kUpdate), 3);
    const std::vector<std::string> whole = Split(CommandOutput("pdftotext '" + SavePDF("whole.pdf") + "' -"), '\f');
    document->SetPrintPageRange("2-3");
    const std::string path = SavePDF("pages.pdf");
    std::smatch m;
    const std::string info = CommandOutput("pdfinfo '" + path + "'");
    ASSERT_TRUE(std::regex_search(info, m, std::regex("Pages: +(\\d+)"))) << info;
    EXPECT_EQ(std::stoi(m[1]), 2);
    const std::vector<std::string> chosen = Split(CommandOutput("pdftotext '" + path + "' -"), '\f');
    ASSERT_GE(chosen.size(), 2u);
    EXPECT_EQ(chosen[0], whole.at(1));
    EXPECT_EQ(chosen[1], whole.at(2));
    EXPECT_TRUE(fAlerts.catcher.alerts.empty());
}
