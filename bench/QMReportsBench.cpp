// Reports over a 200-page screenplay laid out on the engine's deterministic
// test device, each written into a report text in memory: the statistics
// report (the collector's pass and the report) and the scene report, over
// the generated screenplay (137 scenes) and over a script of the same
// length in 1,200 short scenes (arg 1200). The whole path from a dialog's OK
// to the report window is qp_report_window_bench.

#include <benchmark/benchmark.h>

#include "BenchShortScenes.h"
#include "GeneratedScreenplay.h"
#include "QMReportImp.h"
#include "QMReportOutput.h"
#include "QMReportPrefs.h"
#include "ScriptOnPages.h"

namespace {

struct BenchScript : ScriptOnPages {
    // The generated 200-page screenplay, or `scenes` short scenes.
    explicit BenchScript(int32_t scenes) : ScriptOnPages(ScriptElements::kStandard, StandardBodyHeight()) {
        Tx().SuspendDrawing();
        Insert(scenes > 0 ? ShortScenes(scenes) : GenerateScreenplay(200));
        Tx().ResumeDrawing(QMRedraw::kNo);
        TxInvalidateAllText(Document());
        LayOut();
        script->RefreshSceneList();
    }
};

template <class Prefs>
void Report(benchmark::State& state, int32_t kind) {
    BenchScript script(static_cast<int32_t>(state.range(0)));
    Prefs prefs;
    size_t lines = 0;
    for (auto _ : state) {
        QMPlainReportOutput output;
        auto report = QMReportImp::CreateReport(kind, script.Text(), output, prefs, "Bench.qmx");
        report->RunToEnd();
        lines = output.GetLines().size();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["scenes"] = script.script->GetSceneCount();
    state.counters["pages"] = static_cast<double>(script.PageStarts().size());
    state.counters["lines"] = static_cast<double>(lines);
}

void BM_StatisticsReport(benchmark::State& state) {
    Report<QMStatisticsReportPrefs>(state, QMReportKind::kStatistics);
}
void BM_SceneReport(benchmark::State& state) { Report<QMSceneReportPrefs>(state, QMReportKind::kScene); }

}  // namespace

BENCHMARK(BM_StatisticsReport)->Arg(0)->Arg(1200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneReport)->Arg(0)->Arg(1200)->Unit(benchmark::kMillisecond);
