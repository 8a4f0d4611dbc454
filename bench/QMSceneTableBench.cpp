// The scene table of a 200-page screenplay: every row made afresh (the
// work the table does when the script changes or the filter text is
// applied), sorted by order and by length, and with a filter that keeps a
// few scenes. The script is laid out on the engine's deterministic test
// device, so that scene lengths are measured as in the program. Goal: a
// rebuild under 20 ms.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "GeneratedScreenplay.h"
#include "QMDynamicTable.h"
#include "QMSceneDynamicTableDelegate.h"
#include "ScriptOnPages.h"

namespace {

// The scene delegate without the user preferences: the sort is set, not
// kept.
struct BenchDelegate : QMSceneDynamicTableDelegate {
    void SaveSort(QMScript*, const std::string&, bool) override {}
};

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

void Rebuild(benchmark::State& state, const char* sortKey, const char* filter) {
    BenchScript script(200);
    QMDynamicTable table(new BenchDelegate);
    table.SetFixedScript(script.script.get());
    table.SetSort(sortKey, true);
    table.SetFilterText(filter);
    for (auto _ : state) {
        table.Rebuild();
        benchmark::DoNotOptimize(table.GetRowCount());
    }
    state.counters["scenes"] = script.script->GetSceneCount();
    state.counters["rows"] = table.GetRowCount();
}

void BM_SceneTableRebuild(benchmark::State& state) { Rebuild(state, "Order", ""); }
void BM_SceneTableRebuildSortedByLength(benchmark::State& state) { Rebuild(state, "Length", ""); }
void BM_SceneTableRebuildFiltered(benchmark::State& state) { Rebuild(state, "Order", "kitchen 1"); }

}  // namespace

BENCHMARK(BM_SceneTableRebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneTableRebuildSortedByLength)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneTableRebuildFiltered)->Unit(benchmark::kMillisecond);
