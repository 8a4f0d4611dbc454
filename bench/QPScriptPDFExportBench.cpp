// Exporting a script to PDF: 120 laid-out Letter pages and a title page
// printed through the script printout on the PDF context. Measures the
// printing path (page choice, hiding switches, drawing, writing the
// file), not the layout.

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "QMFileSystemFactory.h"
#include "QMMultiPageText.h"
#include "QMPDFFactory.h"
#include "QMScriptPDFExport.h"
#include "QMTestSupport.h"
#include "QMTextPosition.h"
#include "QMTxEngine.h"
#include "QMTxPrinter.h"
#include "QPFileSystemFactory.h"
#include "QPGraphicsPlatform.h"
#include "QPPDFFactory.h"
#include "QPTxPrinter.h"
#include "TxEdit.h"
#include "TxGraphicsPlatform.h"

#include "BenchWords.h"

namespace {

class TextScript : public QMScriptPrintPages {
public:
    TextScript(QMMultiPageText& script, const std::vector<int32_t>& starts, QMMultiPageText& title)
        : fScript(script), fStarts(starts), fTitle(title) {}
    int32_t GetPageCount() override { return int32_t(fStarts.size()); }
    int32_t GetPageStart(int32_t page) override { return fStarts[size_t(page)]; }
    std::vector<std::string> GetCharacterCues(int32_t) override { return {}; }
    int32_t GetHighestRevisionIndex(int32_t) override { return -1; }
    bool IsPageRevised(int32_t) override { return false; }
    int32_t FindRevisionSet(const std::string&) override { return -1; }
    int32_t GetActiveRevisionSet() override { return 0; }
    void DrawPage(QMPrintContext& context, int32_t start) override { fPrinter.PrintPage(fScript, context, start); }
    void DrawSidesHeading(QMPrintContext&, const std::string&) override {}
    int32_t GetTitlePageCount() override { return 1; }
    void DrawTitlePage(QMPrintContext& context, int32_t) override { fPrinter.PrintPage(fTitle, context, 0); }
    QMScriptHiding GetHiding() override { return fHiding; }
    void SetHiding(const QMScriptHiding& hiding) override { fHiding = hiding; }

private:
    QMMultiPageText& fScript;
    const std::vector<int32_t>& fStarts;
    QMMultiPageText& fTitle;
    QMTxPrinter fPrinter;
    QMScriptHiding fHiding;
};

void Insert(QMMultiPageText& text, const std::string& body) {
    TxInsertText(text.GetEngineDocument(), reinterpret_cast<const uint8_t*>(body.data()), int32_t(body.size()), 0,
                 kTxInsertBulk, 0, 0);
}

void BM_ExportScriptToPDF(benchmark::State& state) {
    QPLoadFontAliases(QM_SOURCE_DATA_DIR "/fonts/quillmate-fonts.conf");
    QPGraphicsPlatform platform(72);
    TxSetGraphicsPlatform(&platform);
    QMTxPrinterFactory::SetInstance(new QPTxPrinterFactory);
    QMPDFFactory::SetInstance(new QPPDFFactory);
    QPFileSystemFactory files;
    QMFileSystemFactory::SetInstance(&files);
    {
        QMTxEngineScope engine;
        QMMultiPageText script(nullptr, nullptr, QMDefaultPageSize());
        QMMultiPageText title(nullptr, nullptr, QMDefaultPageSize());
        Insert(title, "THE LONG SCRIPT\rwritten by a writer\r");
        BenchWords words;
        std::string body;
        std::vector<int32_t> paragraphs;
        for (int paragraph = 0; paragraph < 8000; ++paragraph) {
            paragraphs.push_back(int32_t(body.size()));
            body += words(12) + "\r";
        }
        Insert(script, body);
        std::vector<int32_t> starts;
        for (int32_t offset : paragraphs) {
            if (starts.size() == 120) break;
            if (script.GetPageIndexAt(QMTextPosition(offset), QMLayout::kUpdate) == int32_t(starts.size()))
                starts.push_back(offset);
        }
        TextScript pages(script, starts, title);
        qmtest::TempDir folder;
        const QMFileSpec file = QMFileSpec::QMFileSpecFromPath((folder.Path() / "script.pdf").string());
        for (auto _ : state) {
            if (QMExportScriptToPDF(file, pages, script.GetPageRect(), "bench", QMTitlePage::kPrint,
                                    QMPrintOptions()) != QMExportOutcome::kSaved)
                state.SkipWithError("the export failed");
        }
        state.counters["pages"] = double(starts.size());
    }
    QMFileSystemFactory::SetInstance(nullptr);
    QMPDFFactory::DestroyInstance();
    QMTxPrinterFactory::DestroyInstance();
    TxSetGraphicsPlatform(nullptr);
}
BENCHMARK(BM_ExportScriptToPDF)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
