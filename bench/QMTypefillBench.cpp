// Typefill's look-up as the writer types a cue, with 5,000 names in the
// Characters list: the look-up a key costs (the first match for the
// suggestion and the pop-up's rows, for each of the prefixes "j" to
// "jname1"), whose goal is under 50 microseconds a key; and, for scale,
// whole keys through the script text (one typed into an empty Character
// paragraph and one Backspace), with and without the names.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "QMTypefillLists.h"
#include "TypefillKeys.h"
#include "TypefillScript.h"

namespace {

std::vector<std::string> Names(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(std::string(1, char('A' + i % 26)) + "NAME" + std::to_string(i));
    return names;
}

void BM_LookUpPerKeyWith5000Names(benchmark::State& state) {
    TypefillScript s;
    const QMTypefillLists lists(s.Text());
    QMTypefillLists(s.Text()).SetList(Names(5000), QMTypefillListKinds::kCharacters);
    const std::string typed = "jname1";
    size_t rows = 0;
    for (auto _ : state) {
        for (size_t n = 1; n <= typed.size(); ++n) {
            const std::string prefix = typed.substr(0, n);
            benchmark::DoNotOptimize(lists.FindFirstMatch(0, prefix));
            rows += lists.BuildMatchList(0, prefix, false, false).size();
        }
    }
    if (rows == 0) state.SkipWithError("nothing matched");
    state.SetItemsProcessed(state.iterations() * int64_t(typed.size()));
}
BENCHMARK(BM_LookUpPerKeyWith5000Names)->Unit(benchmark::kMicrosecond);

void TypeAndErase(benchmark::State& state, int count) {
    InstalledTypefill typefill;
    TypefillScript s;
    QMTypefillLists(s.Text()).SetList(Names(count), QMTypefillListKinds::kCharacters);
    s.PutWithCaretIn({{"Walks in.", "Action"}, {"", "Character"}, {"Later.", "Action"}}, 1);
    for (auto _ : state) {
        Type(s.Text(), "j");
        Press(s.Text(), QMKeyCodes::kBackspace);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
// The same keys with an empty list: what the text itself costs.
void BM_KeyWithNoNames(benchmark::State& state) { TypeAndErase(state, 0); }
BENCHMARK(BM_KeyWithNoNames)->Unit(benchmark::kMicrosecond);

void BM_TypefillKeyWith5000Names(benchmark::State& state) { TypeAndErase(state, 5000); }
BENCHMARK(BM_TypefillKeyWith5000Names)->Unit(benchmark::kMicrosecond);

}  // namespace
