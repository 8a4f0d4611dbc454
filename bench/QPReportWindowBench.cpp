// From OK in a report dialog to the report's window shown: the program's own
// start-up and main window (off screen unless a display is named), a script
// of about 200 pages and 1,200 short scenes in its window, then for each run
// the report made as the dialog's OK makes it (QMMakeReport: the new window,
// the report written into its text, the window titled) and the window's
// first picture drawn. The report window is closed between runs, outside
// the time. Goals: the scene report under 100 ms, the statistics report
// (its collector's pass included) under 200 ms.
//
//   build/bench/qp_report_window_bench

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "QMBenchSupport.h"
#include "QMCoreStartupBindings.h"
#include "QMPreference.h"
#include "QMReportDialog.h"
#include "QMReportImp.h"
#include "QMReportPrefs.h"
#include "QMSPDocument.h"
#include "QMScript.h"
#include "QMStartup.h"
#include "QMTxText.h"
#include "QPChildFrame.h"
#include "QPCommandLineInfo.h"
#include "QPDocumentWindows.h"
#include "QPMainFrame.h"
#include "QPPlatformBindings.h"
#include "QPQuillmateApp.h"
#include "QPRTView.h"
#include "QPSPDocument.h"
#include "BenchShortScenes.h"
#include "ScriptStyles.h"

namespace {

class Program {
public:
    Program() : fHome("qp-report-window-bench") {
        QMStartupBindings bindings = QMCoreStartupBindings();
        QPBindPlatformServices(bindings);
        QPBindApplication(bindings);
        fStartup = std::make_unique<QMStartup>(bindings);
        QMPreference().SetBool("Navigator Visible", false);
        QPQuillmateApp* app = QPQuillmateApp::Get();
        if (!app || !app->InitInstance(QPCommandLineInfo(1), nullptr)) return;
        fFrame = app->GetMainFrame();
        fScript = fFrame->GetDocumentWindows().NewScript();
        if (!fScript) return;
        QMSPDocument& document = fScript->GetDocument().GetScriptDocument();
        InsertParagraphs(*document.GetText(), document.GetScript().GetElementList(), ShortScenes(1200));
        document.GetScript().RefreshSceneList();
        // The script laid out as its window leaves it once idle.
        QMTxText& text = *document.GetText();
        while (text.IsLayoutPending()) QApplication::processEvents();
        text.GetPageCount(QMLayout::kUpdate);
        QApplication::processEvents();
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    QMSPDocument* Script() const { return fScript ? &fScript->GetDocument().GetScriptDocument() : nullptr; }
    int32_t Pages() const { return Script() ? Script()->GetText()->GetPageCount(QMLayout::kAsIs) : 0; }
    QPRTView* ActiveReport() const {
        QMdiSubWindow* frame = fFrame->GetMdiArea()->activeSubWindow();
        return frame ? dynamic_cast<QPRTView*>(frame->widget()) : nullptr;
    }
    void CloseReport(QPRTView* report) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(report->parentWidget())) frame->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }

private:
    qmbench::PrivateHome fHome;
    std::unique_ptr<QMStartup> fStartup;
    QPMainFrame* fFrame = nullptr;
    QPChildFrame* fScript = nullptr;
};

// Made in main, once the application object exists, and gone before it.
Program* gProgram = nullptr;
Program& TheProgram() { return *gProgram; }

template <class Prefs>
void ReportWindow(benchmark::State& state, int32_t kind) {
    Program& program = TheProgram();
    QMSPDocument* script = program.Script();
    if (!script) {
        state.SkipWithError("the program did not start");
        return;
    }
    Prefs prefs;
    for (auto _ : state) {
        QMMakeReport(*script, kind, prefs);
        QPRTView* report = program.ActiveReport();
        if (!report) {
            state.SkipWithError("no report window");
            return;
        }
        QApplication::processEvents();
        // The window's first picture.
        benchmark::DoNotOptimize(report->GetTextWindow().grab());
        state.PauseTiming();
        program.CloseReport(report);
        state.ResumeTiming();
    }
    state.counters["scenes"] = script->GetScript().GetSceneCount();
    state.counters["pages"] = program.Pages();
}

void BM_SceneReportWindow(benchmark::State& state) {
    ReportWindow<QMSceneReportPrefs>(state, QMReportKind::kScene);
}
void BM_StatisticsReportWindow(benchmark::State& state) {
    ReportWindow<QMStatisticsReportPrefs>(state, QMReportKind::kStatistics);
}

}  // namespace

BENCHMARK(BM_SceneReportWindow)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StatisticsReportWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    {
        Program program;
        gProgram = &program;
        benchmark::RunSpecifiedBenchmarks();
        gProgram = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
