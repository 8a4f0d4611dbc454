// Exporting a script to PDF: a real script of about 120 laid-out Letter
// pages (the standard elements in Courier Prime) and a title page printed
// through the script printout on the PDF context. Measures the printing
// path (page choice, hiding switches, drawing with the page marks, writing
// the file), not the layout.
//
// BM_ExportDraftToPDF does the same for a production draft opened from its
// file (BenchDraftScript.h): revision marks, scene numbers in the margins,
// script notes hidden for the job, the page-number header.
// BM_ExportDraftToPDFWithQtWriter: the same through Qt's PDF writer.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BenchDraftScript.h"
#include "QPBenchPDFServices.h"
#include "QPPrintToPDFContext.h"
#include "QMMultiPageText.h"
#include "QMSPTextPrintPages.h"
#include "QMScriptPDFExport.h"
#include "QMTestSupport.h"
#include "QMTxEngine.h"
#include "QMElementDefaults.h"
#include "PageBreakRules.h"
#include "QMXercesXMLFactory.h"
#include "TxEdit.h"

#include "ScriptWords.h"
#include "../tests/qt/platform/QPRealScript.h"

namespace {

void Insert(QMMultiPageText& text, const std::string& body) {
    TxInsertText(text.GetEngineDocument(), reinterpret_cast<const uint8_t*>(body.data()), int32_t(body.size()), 0,
                 kTxInsertBulk, 0, 0);
}

void BM_ExportScriptToPDF(benchmark::State& state) {
    const QPBenchPDFServices services;
    {
        QMTxEngineScope engine;
        RealScript script("US Letter");
        QMMultiPageText title(nullptr, nullptr, QMDefaultPageSize());
        Insert(title, "THE LONG SCRIPT\rwritten by a writer\r");
        // Scenes of action, a cue and a speech: about 120 pages.
        ScriptWords words;
        std::vector<std::pair<std::string, const char*>> paragraphs;
        for (int scene = 0; scene < 486; ++scene) {
            paragraphs.push_back({"INT. ROOM " + std::to_string(scene) + " - DAY", "Scene Heading"});
            paragraphs.push_back({words(30), "Action"});
            paragraphs.push_back({"ANNA", "Character"});
            paragraphs.push_back({words(25), "Dialogue"});
        }
        script.Put(paragraphs);
        QMSPTextPrintPages pages(script.script->GetText(), &title, nullptr);
        qmtest::TempDir folder;
        const QMFileSpec file = QMFileSpec::QMFileSpecFromPath((folder.Path() / "script.pdf").string());
        for (auto _ : state) {
            if (QMExportScriptToPDF(file, pages, script.Tx().GetPageRect(), "bench", QMTitlePage::kPrint,
                                    QMPrintOptions()) != QMExportOutcome::kSaved)
                state.SkipWithError("the export failed");
        }
        state.counters["pages"] = double(pages.GetPageCount());
    }
}
BENCHMARK(BM_ExportScriptToPDF)->Unit(benchmark::kMillisecond);

// Qt's PDF writer behind the same export, to compare the writers.
class QtWriterPDFFactory : public QMPDFFactory {
public:
    QMPrintContext CreatePDFContext(const QMFileSpec& file) override {
        return QMPrintContext(std::make_shared<QPPrintToPDFContext>(file.GetPath(), QPPdfWriterKind::kQt));
    }
};

// The PDF services with the document format, to open the draft's file.
class DraftServices : public QPBenchPDFServices {
public:
    explicit DraftServices(QMPDFFactory* pdf) : QPBenchPDFServices(pdf) {
        QMXMLFactory::SetInstance(new QMXercesXMLFactory);
        QMXMLDocumentFactory::SetInstance(new QMXMLDocumentFactory);
    }
    ~DraftServices() {
        QMXMLDocumentFactory::DestroyInstance();
        QMXMLFactory::DestroyInstance();
    }
};

void ExportDraftToPDF(benchmark::State& state, QMPDFFactory* factory) {
    const DraftServices services(factory);
    {
        QMTxEngineScope engine;
        QMBuildDefaultElement();
        PageBreakRules::Register();
        const DraftFile draft;
        auto document = NewBenchScript();
        auto xml = QMXMLDocumentFactory::Instance()->OpenDocumentFile(draft.File());
        if (!xml) {
            state.SkipWithError("the draft did not open");
            return;
        }
        xml->ReadIntoDocument(*document, "Draft.qmx");
        xml.reset();
        QMMultiPageText& text = BenchTextOf(*document);
        text.LayOutAll();
        QMSPTextPrintPages pages(document->GetScript().GetText(), document->GetTitlePage().get(), nullptr);
        qmtest::TempDir folder;
        const QMFileSpec file = QMFileSpec::QMFileSpecFromPath((folder.Path() / "draft.pdf").string());
        const QMRect page = text.GetPageRect();
        for (auto _ : state) {
            if (QMExportScriptToPDF(file, pages, QMRect(0, 0, page.width, page.height), "bench", QMTitlePage::kPrint,
                                    QMPrintOptions()) != QMExportOutcome::kSaved)
                state.SkipWithError("the export failed");
        }
        state.counters["pages"] = double(pages.GetPageCount());
        state.counters["kB"] = double(std::filesystem::file_size(file.GetPath())) / 1024.0;
    }
}
void BM_ExportDraftToPDF(benchmark::State& state) { ExportDraftToPDF(state, new QPPDFFactory); }
BENCHMARK(BM_ExportDraftToPDF)->Unit(benchmark::kMillisecond);

void BM_ExportDraftToPDFWithQtWriter(benchmark::State& state) { ExportDraftToPDF(state, new QtWriterPDFFactory); }
BENCHMARK(BM_ExportDraftToPDFWithQtWriter)->Unit(benchmark::kMillisecond);

}  // namespace
