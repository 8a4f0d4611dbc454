/*
 * Checks what printing a page puts on a print context: the fill behind the page, the title across
 * it as a watermark, and the page itself, which is left to an imp from the installed factory. A
 * fake context hands out graphics that record instead of drawing, and the tests read those records
 * afterwards. The fake's only difference between paper and PDF is its answer to IsPDF. The factory
 * is shared by the whole process, so a test installs its own before printing and the fixture
 * destroys it at the end.
 */
#include "QMTxPrinter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeEngineFile.h"
#include "QMMultiPageText.h"
#include "QMPrintContext.h"
#include "QMRevisionView.h"
#include "QMTxEngine.h"
#include "TxTestGraphics.h"

namespace {

// A surface that measures like Courier (0.6 em a character, an em high)
// and notes what is drawn.
class RecordingGraphics : public QMGraphicsImp {
public:
    void FillRect(const QMRect& rect, const QMColor& color) override { fills.push_back({rect, color}); }
    QMPoint MeasureText(const std::string& text, const QMFontSpec& font) override {
        measuredSizes.push_back(font.GetSize());
        // The width is cut to a whole number: "A" at size 288 is 1 * 288 * 6 / 10 = 172 wide and
        // 288 high. Multiplying before dividing keeps the fraction from being lost early.
        return QMPoint(int32_t(text.size() * font.GetSize() * 6 / 10), font.GetSize());
    }
    void DrawRotatedText(const std::string& text, const QMFontSpec& font, const QMRect& box,
                         int32_t degrees) override {
        texts.push_back({text, font, box, degrees});
    }
    void DrawLines(const std::vector<QMPoint>&, const QMColor&) override {}

    struct Fill {
        QMRect rect;
        QMColor color;
    };
    struct Text {
        std::string text;
        QMFontSpec font;
        QMRect box;
        int32_t degrees;
    };
    std::vector<Fill> fills;
    std::vector<Text> texts;
    std::vector<int32_t> measuredSizes;
};

enum class Target { kPaper, kPDF };

class FakeContextImp : public QMPrintContextImp {
public:
    explicit FakeContextImp(Target target) : fTarget(target) {}
    bool StartDocument(const std::string&) override { return true; }
    bool EndDocument() override { return true; }
    void AbortDocument() override {}
    void StartPage() override {}
    void EndPage() override {}
    // Every call gives a handle on the same recording, so whatever is drawn on this context adds
    // up in one place.
    QMGraphics GetGraphics() override { return fGraphics; }
    QMRect GetPaperRect() const override { return QMRect(0, 0, 612, 792); }
    QMPoint GetPrintableOffset() const override { return QMPoint(); }
    void SetPageRect(const QMRect&) override {}
    bool IsPDF() const override { return fTarget == Target::kPDF; }
    std::string GetLastError() const override { return {}; }
    RecordingGraphics& Recorded() { return *fRecording; }

private:
    // Must be declared before fGraphics, which is built from it.
    std::shared_ptr<RecordingGraphics> fRecording = std::make_shared<RecordingGraphics>();
    QMGraphics fGraphics{fRecording};
    Target fTarget;
};

// A print context handle over a fake context whose drawing is recorded.
class FakePrintContext {
public:
    // The imp is kept beside the handle because the recording can be reached only through the
    // fake's own type. The handle is built from it, so fImp is declared first.
    explicit FakePrintContext(Target target) : fImp(std::make_shared<FakeContextImp>(target)), fHandle(fImp) {}
    // Lets a test pass the fake directly where a QMPrintContext& is wanted.
    operator QMPrintContext&() { return fHandle; }
    RecordingGraphics& Recorded() { return fImp->Recorded(); }

private:
    std::shared_ptr<FakeContextImp> fImp;
    QMPrintContext fHandle;
};

class CountingPrinter : public QMTxPrinterImp {
public:
    // Counts into the factory's own number, since the printer belongs to whoever asked for it and
    // may be gone when the test looks.
    explicit CountingPrinter(int& pages) : fPages(pages) {}
    bool PrintPage(QMMultiPageText&, QMPrintContext&, int32_t) override {
        ++fPages;
        return true;
    }

private:
    int& fPages;
};

class CountingFactory : public QMTxPrinterFactory {
public:
    std::unique_ptr<QMTxPrinterImp> CreatePrinter() override { return std::make_unique<CountingPrinter>(pages); }
    int pages = 0;
};

// A script's text as printing sees it: pages coloured by their revision.
class ColouredPagesText : public QMMultiPageText, public QMRevisionSource {
public:
    // Being a revision source as well as a multi-page text is what sets this text apart from the
    // plain one in the colour test.
    ColouredPagesText() : QMMultiPageText(nullptr, nullptr, QMDefaultPageSize()) {}
    QMColor GetPageColor(int32_t) const override { return QMColor(65535, 51400, 0); }
    // Would end a test with an exception if finding the page colour ever came to need the revision
    // view.
    const QMRevisionView& GetRevisionView() const override { throw std::logic_error("not used"); }
    bool IsComparison() const override { return false; }
    int32_t GetPendingRevisionID() const override { return -1; }
    void SetPendingRevisionID(int32_t) override {}
    int32_t GetPageRevisionID(int32_t) const override { return -1; }
};

class QMTxPrinterTest : public testing::Test {
protected:
    // Runs while the engine and platform members still exist, and keeps one test's factory from
    // reaching the next.
    void TearDown() override { QMTxPrinterFactory::DestroyInstance(); }
    TxTestPlatformScope platform;
    FakeEngineFileScope format;
    QMTxEngineScope engine;
};

constexpr QMColor kPaperWhite(65535, 65535, 65535);

TEST_F(QMTxPrinterTest, APagePrintsOnceOverItsColour) {
    // SetInstance takes the factory over. This pointer is kept only to read the count and is good
    // until TearDown.
    auto* factory = new CountingFactory;
    QMTxPrinterFactory::SetInstance(factory);
    QMMultiPageText text(nullptr, nullptr, QMDefaultPageSize());
    FakePrintContext paper(Target::kPaper);
    QMTxPrinter printer;
    EXPECT_TRUE(printer.PrintPage(text, paper, 0));
    EXPECT_EQ(factory->pages, 1);
    // White is painted too: a page without a revision colour still gets one fill, over the whole
    // page.
    ASSERT_EQ(paper.Recorded().fills.size(), 1u);
    EXPECT_EQ(paper.Recorded().fills[0].rect, QMRect(0, 0, 918, 1188));  // the page scaled by 1.5
    EXPECT_EQ(paper.Recorded().fills[0].color, kPaperWhite);
    EXPECT_TRUE(paper.Recorded().texts.empty()) << "no title, no watermark";
}

TEST_F(QMTxPrinterTest, AScriptsRevisionColourGoesToPDFOnly) {
    ColouredPagesText script;
    QMMultiPageText plain(nullptr, nullptr, QMDefaultPageSize());
    FakePrintContext pdf(Target::kPDF);
    FakePrintContext paper(Target::kPaper);
    // The colour needs both a PDF target and a text with revisions. The next two checks take away
    // one condition each and get white.
    EXPECT_EQ(QMTxPrinter::PageColor(script, pdf, 0), QMColor(65535, 51400, 0));
    EXPECT_EQ(QMTxPrinter::PageColor(script, paper, 0), kPaperWhite);
    EXPECT_EQ(QMTxPrinter::PageColor(plain, pdf, 0), kPaperWhite);
}

TEST_F(QMTxPrinterTest, WithoutAPrinterNothingIsPrinted) {
    QMTxPrinterFactory::SetInstance(new QMNullTxPrinterFactory);
    QMMultiPageText text(nullptr, nullptr, QMDefaultPageSize());
    FakePrintContext paper(Target::kPaper);
    // With the null factory, PrintPage reports failure through its result and does not throw.
    EXPECT_FALSE(QMTxPrinter().PrintPage(text, paper, 0));
}

struct WatermarkCase {
    std::string title;
    int32_t size;
};

TEST_F(QMTxPrinterTest, TheWatermarkShrinksToFitButNotBelowTwentyPoints) {
    // By the recorder's measure "DRAFT" is 864 wide at 288 and 537 at 179. The 300 letters are
    // still 3600 wide at 20, far beyond the 612 of the page, and 20 is the answer all the same.
    const WatermarkCase cases[] = {
        {"A", 288},                           // fits at once
        {"DRAFT", 179},                // the largest whose right end stays inside
        {std::string(300, 'W'), 20},  // never fits: 20, not smaller
    };
    for (const WatermarkCase& c : cases) {
        auto imp = std::make_shared<RecordingGraphics>();
        QMGraphics graphics(imp);
        const QMWatermark mark = QMFitWatermark(graphics, c.title, QMRect(0, 0, 612, 792));
        EXPECT_EQ(mark.font.GetSize(), c.size) << c.title;
        // The search starts by measuring at 288 and the last size it measures is the one it
        // answers. The sizes tried in between are left open.
        EXPECT_EQ(imp->measuredSizes.back(), c.size);
        EXPECT_EQ(imp->measuredSizes.front(), 288);
        // The angle of the page's diagonal, about 52.3 degrees, as a whole number.
        EXPECT_EQ(mark.degrees, 52);  // atan(792 / 612)
        EXPECT_EQ(mark.font.GetName(), "Arial");
        EXPECT_EQ(mark.font.GetStyle(), 1);
        EXPECT_EQ(mark.font.GetTextColor(), kQMWatermarkGrey);
    }
}

TEST_F(QMTxPrinterTest, TheTitleIsDrawnAcrossThePageCentre) {
    QMMultiPageText text(nullptr, nullptr, QMDefaultPageSize());
    text.SetTitle("DRAFT");
    FakePrintContext paper(Target::kPaper);
    // No factory is installed in this test, so the result is left unchecked and only the drawing
    // counts.
    QMTxPrinter().PrintPage(text, paper, 0);
    ASSERT_EQ(paper.Recorded().texts.size(), 1u);
    const auto& drawn = paper.Recorded().texts[0];
    EXPECT_EQ(drawn.text, "DRAFT");
    EXPECT_EQ(drawn.degrees, 52);
    // 306 and 396 are half of 612 and 792. The title's box is thus in unscaled page units, unlike
    // the background fill, which is 1.5 times as large.
    EXPECT_EQ(drawn.box.x + drawn.box.width / 2, 306);
    EXPECT_EQ(drawn.box.y + drawn.box.height / 2, 396);
}

}  // namespace
