// Pages printed to PDF through the Qt print context, checked with the
// poppler tools as a reader of the file would see it.

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <memory>
#include <regex>
#include <string>

#include "QMMultiPageText.h"
#include "QMRevisionMgr.h"
#include "QMTestSupport.h"
#include "QMTxEngine.h"
#include "QMTxPrinter.h"
#include "QPGraphics.h"
#include "QPPdfPrintContext.h"
#include "QPTxPrinter.h"
#include "TxTestGraphics.h"

namespace {

// What a command prints on its standard output.
std::string Output(const std::string& command) {
    std::string out;
    // The pipe is closed on each way out. The exit status is dropped, so a command that fails
    // shows up only as empty or short output, which the callers' expectations then reject.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return out;
    std::array<char, 4096> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe.get())) out.append(buffer.data(), n);
    return out;
}

size_t Count(const std::string& text, const std::string& word) {
    size_t count = 0;
    // The search resumes one character after each hit, so overlapping hits count too: "aa" is
    // found twice in "aaa".
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++count;
    return count;
}

// A script's text as printing sees it: its pages carry revision colours.
class ColouredPagesText : public QMMultiPageText, public QMRevisionSource {
public:
    ColouredPagesText() : QMMultiPageText(nullptr, nullptr, QMDefaultPageSize()) {}
    // Channels have 16 bits here and 8 in QColor: 65535 / 257 = 255 and 51400 / 257 = 200, which
    // gives the (255, 200, 0) expected in the PDF.
    QMColor GetPageColor(int32_t) const override { return QMColor(65535, 51400, 0); }
    // Printing has no need of the manager; should it come to ask for one, the exception fails the
    // test.
    const QMRevisionMgr& GetRevisionMgr() const override { throw std::logic_error("not used"); }
    bool IsComparison() const override { return false; }
    int32_t GetPendingRevisionID() const override { return -1; }
    void SetPendingRevisionID(int32_t) override {}
    int32_t GetPageRevisionID(int32_t) const override { return -1; }
};

class QPPdfPrintTest : public testing::Test {
protected:
    // SetUp runs after the fixture's members are built and TearDown before they are destroyed, so
    // the factory is there only while the platform and the engine are.
    void SetUp() override { QMTxPrinterFactory::SetInstance(new QPTxPrinterFactory); }
    void TearDown() override { QMTxPrinterFactory::DestroyInstance(); }

    // Prints three pages of the text into a PDF and answers its path.
    std::string PrintThreePages(QMMultiPageText& text, const std::string& name) {
        const std::string path = (fFolder.Path() / name).string();
        // A local, so the context is destroyed before the caller gets the path and lets the
        // poppler tools read the file.
        QPPdfPrintContext pdf(path, QMRect(0, 0, 612, 792));
        QMTxPrinter printer;
        for (int page = 0; page < 3; ++page) {
            // The context begins with a page of its own, so only the second and third pages ask
            // for a new one; asking on every turn would upset the count of three.
            if (page > 0) pdf.NewPage();
            printer.PrintPage(text, pdf, 0);
        }
        return path;
    }
    // The colour of a pixel near the top left corner of the first page.
    QColor CornerColour(const std::string& pdf) {
        const std::string prefix = (fFolder.Path() / "page").string();
        // At 18 dots per inch a pixel is 72 / 18 = 4 points wide, so pixel (2, 2) lies about 8
        // points in from the corner, far from the text. With fewer than ten pages pdftoppm adds
        // the page number without padding, hence "-1.png".
        Output("pdftoppm -r 18 -f 1 -l 1 -png '" + pdf + "' '" + prefix + "'");
        const QImage image(QString::fromStdString(prefix + "-1.png"));
        // If no image was made the answer is an invalid QColor, which equals neither of the
        // colours the tests expect.
        return image.isNull() ? QColor() : image.pixelColor(2, 2);
    }

    // Members are built in this order and destroyed in reverse, so the engine starts after the
    // test platform and ends before it.
    TxTestPlatformScope platform;
    QMTxEngineScope engine;
    qmtest::TempDir fFolder;
};

TEST_F(QPPdfPrintTest, EveryPageIsLetterSizedAndCarriesTheWatermark) {
    QMMultiPageText text(nullptr, nullptr, QMDefaultPageSize());
    // The title is the watermark looked for below, once on each of the three pages.
    text.SetTitle("CONFIDENTIAL");
    const std::string pdf = PrintThreePages(text, "plain.pdf");
    const std::string info = Output("pdfinfo '" + pdf + "'");
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +3\n"))) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex("Page size: +612 x 792 pts"))) << info;
    // Turned text comes out of pdftotext in pieces: join them.
    std::string words = Output("pdftotext '" + pdf + "' -");
    std::erase_if(words, [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
    EXPECT_EQ(Count(words, "CONFIDENTIAL"), 3u) << words;
    // This text supplies no page colour, so the corner stays white; the next test reads the same
    // pixel for a text that does.
    EXPECT_EQ(CornerColour(pdf), QColor(255, 255, 255));
}

TEST_F(QPPdfPrintTest, AScriptsPagesTakeTheirRevisionColourInPDF) {
    ColouredPagesText script;
    const std::string pdf = PrintThreePages(script, "script.pdf");
    EXPECT_EQ(CornerColour(pdf), QColor(255, 200, 0));
}

TEST_F(QPPdfPrintTest, OnlyQtContextsAreDrawnInto) {
    // Has a QPGraphics and a Letter page rectangle like a real target, but is not a Qt print
    // context: the refusal must come from the kind of context, not from its page.
    class OtherContext : public QMPrintContext {
    public:
        QMGraphics& GetGraphics() override { return fGraphics; }
        QMRect GetPageRect() const override { return QMRect(0, 0, 612, 792); }
        QMPrintTarget GetTarget() const override { return QMPrintTarget::kPaper; }

    private:
        QMGraphics fGraphics{std::make_shared<QPGraphics>(nullptr)};
    } other;
    QMMultiPageText text(nullptr, nullptr, QMDefaultPageSize());
    EXPECT_FALSE(QPTxPrinter().PrintPage(text, other, 0));
}

}  // namespace
