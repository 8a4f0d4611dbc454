// Whole print jobs through the Qt contexts: a multi-page text printed by a
// print object into a PDF file, checked with the poppler tools and qpdf as
// a reader would see it; jobs that fail leave no file; the print area
// over Qt's printers.

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "CommandOutput.h"
#include "QMFileSpec.h"
#include "QMFileSystemFactory.h"
#include "QMMultiPageText.h"
#include "QMPrintAreaInfo.h"
#include "QMPrintObject.h"
#include "QMRecordingPrintContext.h"
#include "QMTestSupport.h"
#include "QMTextPosition.h"
#include "QMTxEngine.h"
#include "QMTxPrinter.h"
#include "QPFileSystemFactory.h"
#include "QPGraphicsPlatform.h"
#include "QPPDFFactory.h"
#include "QPPrintArea.h"
#include "QPPrintContext.h"
#include "QPPrintFactory.h"
#include "QPPrintSpec.h"
#include "QPTxPrinter.h"
#include "TxEdit.h"
#include "TxGraphicsPlatform.h"

namespace {

namespace fs = std::filesystem;

// Prints the pages of a text, each from the offset it starts at.
class TextPagesObject : public QMPrintObject {
public:
    TextPagesObject(QMPrintContext context, QMMultiPageText& text, std::vector<int32_t> pageStarts)
        : QMPrintObject(std::move(context), "pages"), fText(text), fStarts(std::move(pageStarts)) {}
    bool PrintPage(int32_t index) override {
        if (index == failAt) throw QMException("drawing failed", 0);
        fPrinter.PrintPage(fText, GetPrintContext(), fStarts[index]);
        return index + 1 >= int32_t(fStarts.size());
    }
    std::string GetJobTitle() const override { return "pages"; }
    int32_t GetPageCount() const override { return int32_t(fStarts.size()); }

    int32_t failAt = -1;

private:
    QMMultiPageText& fText;
    std::vector<int32_t> fStarts;
    QMTxPrinter fPrinter;
};

class QPPrintJobTest : public testing::Test {
protected:
    QPPrintJobTest() {
        QPLoadFontAliases(QM_SOURCE_DATA_DIR "/fonts/quillmate-fonts.conf");
        TxSetGraphicsPlatform(&fPlatform);
        QMTxPrinterFactory::SetInstance(new QPTxPrinterFactory);
        QMPDFFactory::SetInstance(new QPPDFFactory);
        QMFileSystemFactory::SetInstance(&fFiles);
        // The engine starts on the Qt platform, so text measures as it prints.
        fEngine.emplace();
    }
    ~QPPrintJobTest() override {
        fEngine.reset();
        QMFileSystemFactory::SetInstance(nullptr);
        QMPDFFactory::DestroyInstance();
        QMTxPrinterFactory::DestroyInstance();
        TxSetGraphicsPlatform(nullptr);
    }

    // Three pages of numbered lines, and the offset each page starts at.
    std::vector<int32_t> FillThreePages(QMMultiPageText& text) {
        std::string lines;
        for (int i = 0; i < 100; ++i) lines += "w" + std::to_string(1000 + i) + "\r";
        TxInsertText(text.GetEngineDocument(), reinterpret_cast<const uint8_t*>(lines.data()),
                     int32_t(lines.size()), 0, kTxInsertBulk, 0, 0);
        std::vector<int32_t> starts;
        for (int line = 0; line < 100; ++line)
            if (text.GetPageIndexAt(QMTextPosition(line * 6), QMLayout::kUpdate) == int32_t(starts.size()))
                starts.push_back(line * 6);
        return starts;
    }
    std::string PathOf(const std::string& name) const { return (fFolder.Path() / name).string(); }
    QMPrintContext PDFContext(const std::string& path) {
        return QMPDFFactory::Instance()->CreatePDFContext(QMFileSpec::QMFileSpecFromPath(path));
    }

    QPGraphicsPlatform fPlatform{72};
    QPFileSystemFactory fFiles;
    std::optional<QMTxEngineScope> fEngine;
    QMAlertCatcherScope fAlerts;
    qmtest::TempDir fFolder;
};

struct PaperCase {
    const char* paper;
    const char* pageSize;
};

TEST_F(QPPrintJobTest, AMultiPageTextBecomesAValidPDFOfItsPaper) {
    const PaperCase cases[] = {
        {"US Letter", "612 x 792 pts"},
        {"A4", "595 x 842 pts"},
    };
    for (const PaperCase& c : cases) {
        QMPageSize paper;
        ASSERT_TRUE(QMFindKnownPageSizeByName(c.paper, paper));
        QMMultiPageText text(nullptr, nullptr, paper);
        const std::vector<int32_t> starts = FillThreePages(text);
        ASSERT_EQ(starts.size(), 3u) << c.paper;
        const std::string path = PathOf("text.pdf");
        QMPrintContext pdf = PDFContext(path);
        ASSERT_FALSE(pdf.IsEmpty());
        EXPECT_TRUE(pdf.IsPDF());
        // The export's order: the context takes the text's page size.
        pdf.SetPageRect(QMRect(0, 0, paper.WidthInPoints(), paper.HeightInPoints()));
        TextPagesObject job(pdf, text, starts);
        ASSERT_TRUE(job.Run());

        const std::string info = CommandOutput("pdfinfo '" + path + "'");
        EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +3\n"))) << info;
        EXPECT_TRUE(std::regex_search(info, std::regex(std::string("Page size: +") + c.pageSize))) << info;
        int status = -1;
        const std::string check = CommandOutput("qpdf --check '" + path + "'", &status);
        EXPECT_EQ(status, 0) << check;
        const std::string words = CommandOutput("pdftotext '" + path + "' -");
        for (int32_t start : starts)
            EXPECT_NE(words.find("w" + std::to_string(1000 + start / 6)), std::string::npos) << c.paper;
    }
    EXPECT_TRUE(fAlerts.catcher.alerts.empty());
}

TEST_F(QPPrintJobTest, WithoutAPageSizeThePagesAreLetter) {
    const std::string path = PathOf("letter.pdf");
    QMPrintContext pdf = PDFContext(path);
    EXPECT_EQ(pdf.GetPageRect(), QMRect(0, 0, 612, 792));
    // A second start is the same job.
    ASSERT_TRUE(pdf.StartDocument("one"));
    ASSERT_TRUE(pdf.StartDocument("one"));
    pdf.StartPage();
    pdf.EndPage();
    ASSERT_TRUE(pdf.EndDocument());
    const std::string info = CommandOutput("pdfinfo '" + path + "'");
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +1\n"))) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex("Page size: +612 x 792 pts"))) << info;
}

void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path) << bytes; }

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(QPPrintJobTest, AFailedPageLeavesNoPartialPDFAndTheOldFileWhole) {
    QMMultiPageText text(nullptr, nullptr, QMDefaultPageSize());
    const std::vector<int32_t> starts = FillThreePages(text);
    const std::string path = PathOf("script.pdf");
    WriteFile(path, "the previous export");
    TextPagesObject job(PDFContext(path), text, starts);
    job.failAt = 1;
    EXPECT_FALSE(job.Run());
    ASSERT_EQ(fAlerts.catcher.alerts.size(), 1u);
    EXPECT_EQ(fAlerts.catcher.alerts[0].message, "An unknown printing error has occurred.");
    EXPECT_EQ(ReadFile(path), "the previous export");
    EXPECT_EQ(std::distance(fs::directory_iterator(fFolder.Path()), fs::directory_iterator()), 1)
        << "no temporary file is left";
}

TEST_F(QPPrintJobTest, AnUnwritablePathIsReportedAndLeavesNoFile) {
    QMMultiPageText text(nullptr, nullptr, QMDefaultPageSize());
    const std::vector<int32_t> starts = FillThreePages(text);
    const std::string path = PathOf("missing-folder/script.pdf");
    TextPagesObject job(PDFContext(path), text, starts);
    EXPECT_FALSE(job.Run());
    ASSERT_EQ(fAlerts.catcher.alerts.size(), 1u);
    EXPECT_EQ(fAlerts.catcher.alerts[0].message, "The printout could not be started.");
    EXPECT_NE(fAlerts.catcher.alerts[0].detail.find(path), std::string::npos) << fAlerts.catcher.alerts[0].detail;
    EXPECT_FALSE(fs::exists(fFolder.Path() / "missing-folder"));
}

TEST_F(QPPrintJobTest, AFinishThatCannotSaveFailsAndLeavesNoFile) {
    const fs::path folder = fFolder.Path() / "gone";
    fs::create_directory(folder);
    QMPrintContext pdf = PDFContext((folder / "script.pdf").string());
    ASSERT_TRUE(pdf.StartDocument("job"));
    pdf.StartPage();
    pdf.EndPage();
    fs::remove_all(folder);  // the folder goes while the job runs
    EXPECT_FALSE(pdf.EndDocument());
    EXPECT_NE(pdf.GetLastError().find("could not be saved"), std::string::npos) << pdf.GetLastError();
    EXPECT_FALSE(fs::exists(folder / "script.pdf"));
}

TEST_F(QPPrintJobTest, AnAbandonedJobWritesNothing) {
    const std::string path = PathOf("abandoned.pdf");
    {
        QMPrintContext pdf = PDFContext(path);
        ASSERT_TRUE(pdf.StartDocument("job"));
        pdf.StartPage();
        pdf.EndPage();
    }  // never finished
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(fs::is_empty(fFolder.Path()));
}

// A printer that writes a PDF file, with paper of the given size.
std::shared_ptr<QPrinter> FilePrinter(const std::string& path, QSizeF inches, int dpi) {
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(path));
    printer->setResolution(dpi);
    printer->setPageSize(QPageSize(inches, QPageSize::Inch, QString(), QPageSize::ExactMatch));
    return printer;
}

// A revised page goes out in its set's paper colour into a PDF (saved as
// PDF, or a printer that writes a file) and in the preview on screen; a
// printer prints on the coloured paper put in it and leaves the page white.
TEST_F(QPPrintJobTest, PageColoursGoToPdfFilesAndThePreviewNotToAPrintersPaper) {
    auto native = std::make_shared<QPrinter>(QPrinter::HighResolution);
    native->setOutputFormat(QPrinter::NativeFormat);
    const std::shared_ptr<QPrinter> file = FilePrinter(PathOf("printed.pdf"), {8.5, 11}, 600);
    // Without a printer of the system's Qt's printer writes a PDF all the same.
    if (native->outputFormat() == QPrinter::NativeFormat) {
        EXPECT_FALSE(QPPrintContext(native).PrintsPageColors()) << "a printer";
    }
    EXPECT_TRUE(QPPrintContext(file).PrintsPageColors()) << "a printer that writes a PDF file";
    EXPECT_TRUE(QPPrintPreviewContext(native).PrintsPageColors()) << "the preview";
    EXPECT_TRUE(PDFContext(PathOf("saved.pdf")).PrintsPageColors()) << "Save As PDF";
}

struct PrinterCase {
    const char* what;
    QSizeF inches;
    int dpi;
    QMRect paper;
    QMRect printable;
};

TEST_F(QPPrintJobTest, APrintersPaperBecomesThePrintArea) {
    const PrinterCase cases[] = {
        {"Letter at 600 dpi", {8.5, 11}, 600, {0, 0, 612, 792}, {36, 36, 540, 720}},
        {"Legal", {8.5, 14}, 300, {0, 0, 612, 1008}, {36, 36, 540, 936}},
        {"3-inch label", {3, 5}, 300, {0, 0, 612, 792}, {36, 36, 540, 720}},
    };
    for (const PrinterCase& c : cases) {
        const std::shared_ptr<QPrinter> printer = FilePrinter(PathOf("p.pdf"), c.inches, c.dpi);
        QMPrintFactory::SetInstance(new QPPrintFactory([&] { return QPPrinterFacts(*printer); }));
        QMPrintAreaInfo area;
        EXPECT_EQ(area.GetPageRect(), c.paper) << c.what;
        EXPECT_EQ(area.GetPrintableRect(), c.printable) << c.what;
        QMPrintFactory::DestroyInstance();
    }
    QMPrintFactory::SetInstance(new QPPrintFactory([] { return std::optional<QMPrinterFacts>(); }));
    EXPECT_EQ(QMPrintAreaInfo().GetPageRect(), QMRect(0, 0, 612, 792)) << "no default printer";
    EXPECT_EQ(QMPrintAreaInfo().GetPrintableRect(), QMRect(36, 36, 540, 720));
    QMPrintFactory::DestroyInstance();
}

TEST_F(QPPrintJobTest, APrinterJobPrintsItsSettingsPaper) {
    const std::string path = PathOf("printer.pdf");
    auto spec = std::make_shared<QPPrintSpec>(FilePrinter(path, {8.5, 11}, 300));
    spec->SetPaperSize(8.5, 14);
    QMPrintContext context = QMPrintSpec(spec).CreatePrintContext();
    EXPECT_FALSE(context.IsPDF());
    EXPECT_EQ(context.GetPageRect(), QMRect(0, 0, 612, 1008));
    // The print area answers the job's own paper for a printer context.
    QMPrintFactory::SetInstance(new QPPrintFactory([] { return std::optional<QMPrinterFacts>(); }));
    EXPECT_EQ(QMPrintAreaInfo().GetPageRectForContext(context), QMRect(0, 0, 612, 1008));
    EXPECT_EQ(QMPrintAreaInfo().GetPageRect(), QMRect(0, 0, 612, 792)) << "the default stays";
    QMPrintFactory::DestroyInstance();

    QMMultiPageText text(nullptr, nullptr, QMDefaultPageSize());
    TextPagesObject job(context, text, {0});
    ASSERT_TRUE(job.Run());
    const std::string info = CommandOutput("pdfinfo '" + path + "'");
    EXPECT_TRUE(std::regex_search(info, std::regex("Page size: +612 x 1008 pts"))) << info;
}

TEST_F(QPPrintJobTest, WithoutAPrinterTheJobIsRefusedWithAReason) {
    QMPrintContext context = QMPrintSpec(std::make_shared<QPPrintSpec>(nullptr)).CreatePrintContext();
    EXPECT_FALSE(context.StartDocument("job"));
    EXPECT_EQ(context.GetLastError(), "No printer is available.");
}

// The newest PDF in a folder, once one newer than `since` has appeared
// (CUPS prints in the background); empty after about 30 seconds.
fs::path AwaitNewPDF(const fs::path& folder, fs::file_time_type since) {
    for (int tries = 0; tries < 300; ++tries) {
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
            if (entry.path().extension() == ".pdf" && entry.last_write_time() > since) {
                // cups-pdf writes the file, then closes it: wait until
                // its size holds still.
                const auto size = entry.file_size();
                QThread::msleep(200);
                if (fs::file_size(entry.path()) == size) return entry.path();
            }
        QThread::msleep(100);
    }
    return {};
}

// The box around the ink of a page, in pixels of 36 dots per inch.
QRect InkBox(const std::string& pdf, int page, const std::string& prefix) {
    const std::string number = std::to_string(page);
    CommandOutput("pdftoppm -gray -r 36 -singlefile -f " + number + " -l " + number + " -png '" + pdf + "' '" + prefix +
                  "'");
    const QImage image(QString::fromStdString(prefix + ".png"));
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
    return box;
}

// Through a CUPS queue of the cups-pdf printer, where the machine has one:
// its file holds the same pages as the export. cups-pdf writes into
// $QM_CUPS_PDF_DIR, or ~/PDF as it does by default.
TEST_F(QPPrintJobTest, ACupsQueuePrintsTheSamePagesAsTheExport) {
    QPrinterInfo queue;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
        if (info.printerName().contains("PDF", Qt::CaseInsensitive)) queue = info;
    if (queue.isNull()) GTEST_SKIP() << "no cups-pdf queue on this machine";
    const char* outDir = std::getenv("QM_CUPS_PDF_DIR");
    const char* home = std::getenv("HOME");
    const fs::path folder = outDir ? fs::path(outDir) : fs::path(home ? home : "/root") / "PDF";
    fs::create_directories(folder);
    const fs::file_time_type since = fs::file_time_type::clock::now();

    QMMultiPageText text(nullptr, nullptr, QMDefaultPageSize());
    const std::vector<int32_t> starts = FillThreePages(text);
    auto printer = std::make_shared<QPrinter>(queue);
    QMPrintContext context = QMPrintSpec(std::make_shared<QPPrintSpec>(printer)).CreatePrintContext();
    context.SetPageRect(text.GetPageRect());
    TextPagesObject job(context, text, starts);
    ASSERT_TRUE(job.Run());
    EXPECT_TRUE(fAlerts.catcher.alerts.empty());

    const fs::path printed = AwaitNewPDF(folder, since);
    ASSERT_FALSE(printed.empty()) << "nothing arrived in " << folder;
    const std::string info = CommandOutput("pdfinfo '" + printed.string() + "'");
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +3\n"))) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex("Page size: +612 x 792 pts"))) << info;
    // cups-pdf turns the text into pictures of glyphs, so the pages are
    // compared as images: the ink of each page lies where the export's does.
    const std::string exported = PathOf("export.pdf");
    QMPrintContext pdf = PDFContext(exported);
    pdf.SetPageRect(text.GetPageRect());
    TextPagesObject exportJob(pdf, text, starts);
    ASSERT_TRUE(exportJob.Run());
    for (int page = 1; page <= 3; ++page) {
        const QRect printedInk = InkBox(printed.string(), page, PathOf("printed"));
        const QRect exportedInk = InkBox(exported, page, PathOf("exported"));
        ASSERT_FALSE(exportedInk.isEmpty()) << page;
        for (auto [a, b] : {std::pair{printedInk.left(), exportedInk.left()}, {printedInk.top(), exportedInk.top()},
                            {printedInk.right(), exportedInk.right()}, {printedInk.bottom(), exportedInk.bottom()}})
            EXPECT_NEAR(a, b, 2) << "page " << page;
    }
    if (!HasFailure()) fs::remove(printed);
}

}  // namespace
