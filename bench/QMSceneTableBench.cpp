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

// The table with a window half that keeps only what the rebuild sets.
class BenchTable : public QMDynamicTable {
public:
    using QMDynamicTable::QMDynamicTable;
    std::vector<QMDynamicTableColumn> GetColumns(bool) override { return {}; }
    std::string GetSortColumn() const override { return sortKey; }
    bool IsShown() const override { return true; }
    void SetSort(const std::string& key, bool) override { sortKey = key; }
    bool IsSortAscending() const override { return true; }
    int32_t GetSelectedRow() override { return -1; }
    void AddColumn(const QMDynamicTableColumn&) override {}
    void RemoveColumn(const std::string&) override {}
    void RemoveAllColumns() override {}
    void SelectRow(int32_t) override {}
    void EnsureRowVisible(int32_t) override {}
    void ScrollToLastColumn() override {}
    void ClearSelection() override {}
    void SetRowCount(int32_t count) override { rows = count; }
    std::string sortKey = "Order";
    int32_t rows = 0;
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
    BenchTable table(new QMSceneDynamicTableDelegate);
    table.SetFixedScript(script.script.get());
    table.sortKey = sortKey;
    table.SetFilterText(filter);
    for (auto _ : state) {
        table.Rebuild();
        benchmark::DoNotOptimize(table.rows);
    }
    state.counters["scenes"] = script.script->GetSceneCount();
    state.counters["rows"] = table.rows;
}

void BM_SceneTableRebuild(benchmark::State& state) { Rebuild(state, "Order", ""); }
void BM_SceneTableRebuildSortedByLength(benchmark::State& state) { Rebuild(state, "Length", ""); }
void BM_SceneTableRebuildFiltered(benchmark::State& state) { Rebuild(state, "Order", "kitchen 1"); }

}  // namespace

BENCHMARK(BM_SceneTableRebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneTableRebuildSortedByLength)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneTableRebuildFiltered)->Unit(benchmark::kMillisecond);
