// Exporting the generated 120-page script (the standard elements in
// Courier Prime on US Letter): plain text and HTML into memory, the whole
// script laid out again (what a PDF save pays when the layout is stale),
// and the PDF save through the print path onto the Qt PDF writer. Run the
// PDF case under `perf record` to split it between the program's drawing
// and Qt's writer.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "GeneratedScreenplay.h"
#include "PageBreakRules.h"
#include "QMElementDefaults.h"
#include "QMExportFormatIDs.h"
#include "QMExportObjectFactory.h"
#include "QMFileSpec.h"
#include "QMMemObject.h"
#include "QMMultiPageText.h"
#include "QMPDFExportFormats.h"
#include "QMSPDocument.h"
#include "QMSaveAsFormat.h"
#include "QMScript.h"
#include "QMTestSupport.h"
#include "QMTxEngine.h"
#include "QPBenchPDFServices.h"
#include "ScriptStyles.h"
#include "TxInvalidate.h"

namespace {

// The program's Qt services and a 120-page script document, for one run.
class ExportScene {
public:
    ExportScene() {
        QMCoreExportObjectFactory::SetInstance(new QMExportObjectFactory);
        fEngine = std::make_unique<QMTxEngineScope>();
        QMBuildDefaultElement();
        PageBreakRules::Register();
        document = std::make_unique<QMSPDocument>();
        document->GetScript().GetMoreContinued().SetDocumentDefaults();
        Text().SetPageSizeByName("US Letter");
        document->GetScript().ResetElements();
        InsertParagraphs(Text(), document->GetScript().GetElementList(), GenerateScreenplay(120));
        Text().InvalidateView();
        Text().LayOutAll();
    }
    ~ExportScene() {
        document.reset();
        fEngine.reset();
        QMCoreExportObjectFactory::DestroyInstance();
    }
    QMMultiPageText& Text() { return dynamic_cast<QMMultiPageText&>(*document->GetText()); }

private:
    const QPBenchPDFServices fServices;  // made first, released last
    std::unique_ptr<QMTxEngineScope> fEngine;

public:
    std::unique_ptr<QMSPDocument> document;
};

void ExportToMemory(benchmark::State& state, const char* identifier) {
    ExportScene scene;
    for (auto _ : state) {
        QMMemObject block(256 * 1024, 256 * 1024);
        auto exporter =
            QMCoreExportObjectFactory::Instance()->CreateExportObject(identifier, *scene.document, "bench", block);
        const char* bytes = nullptr;
        benchmark::DoNotOptimize(exporter->ExportToText(&bytes));
    }
    state.counters["pages"] = double(scene.Text().GetPageCount(QMLayout::kAsIs));
}

void BM_PlainText(benchmark::State& state) { ExportToMemory(state, QMExportFormatID::kPlainText); }
void BM_HTML(benchmark::State& state) { ExportToMemory(state, QMExportFormatID::kHTML); }
void BM_LayoutText(benchmark::State& state) { ExportToMemory(state, QMExportFormatID::kLayoutText); }

void BM_PDFLayout(benchmark::State& state) {
    ExportScene scene;
    for (auto _ : state) {
        TxInvalidateAllText(scene.Text().GetEngineDocument());
        scene.Text().LayOutAll();
    }
}

void BM_PDFSave(benchmark::State& state) {
    ExportScene scene;
    qmtest::TempDir folder;
    const QMFileSpec file = QMFileSpec::QMFileSpecFromPath((folder.Path() / "script.pdf").string());
    for (auto _ : state)
        QMSaveAsFormat(new QMSPToPDFExportObject(false)).SaveDocument(*scene.document, file, QMSaveCopy::kCopy);
}

BENCHMARK(BM_PlainText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HTML)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PDFLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PDFSave)->Unit(benchmark::kMillisecond);

}  // namespace
