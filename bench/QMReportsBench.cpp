// Reports over a 200-page screenplay laid out on the engine's deterministic
// test device: the statistics report (the collector's pass and the report,
// goal under 100 ms) and the scene report (goal under 200 ms), each written
// into a report text in memory.

#include <benchmark/benchmark.h>

#include "GeneratedScreenplay.h"
#include "QMReportImp.h"
#include "QMReportOutput.h"
#include "QMReportPrefs.h"
#include "ScriptOnPages.h"

namespace {

struct BenchScript : ScriptOnPages {
    explicit BenchScript(int32_t pages) : ScriptOnPages(ScriptElements::kStandard, StandardBodyHeight()) {
        Tx().SuspendDrawing();
        Insert(GenerateScreenplay(pages));
        Tx().ResumeDrawing(QMRedraw::kNo);
        TxInvalidateAllText(Document());
        LayOut();
        script->RefreshSceneList();
    }
};

template <class Prefs>
void Report(benchmark::State& state, int32_t kind) {
    BenchScript script(200);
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
    state.counters["lines"] = static_cast<double>(lines);
}

void BM_StatisticsReport(benchmark::State& state) {
    Report<QMStatisticsReportPrefs>(state, QMReportKind::kStatistics);
}
void BM_SceneReport(benchmark::State& state) { Report<QMSceneReportPrefs>(state, QMReportKind::kScene); }

}  // namespace

BENCHMARK(BM_StatisticsReport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneReport)->Unit(benchmark::kMillisecond);
