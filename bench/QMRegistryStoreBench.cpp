// The settings file must load, and answer look-ups, in time linear in its
// size: a file of 80,000 values loads in well under a second, so the first
// settings access of a run never stalls.

#include "QMRegistryFile.h"
#include "QMRegistryStore.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

constexpr const char* kRoot = "SOFTWARE\\Quillmate\\Quillmate\\9.0";

// One section of `values` integers and, below it, `keys` small subkeys.
std::string SettingsText(int values, int keys) {
    std::string text = std::string("[") + kRoot + "]\n";
    for (int i = 0; i < values; ++i) text += "\"Value " + std::to_string(i) + "\"=integer:" + std::to_string(i) + "\n";
    for (int i = 0; i < keys; ++i)
        text += std::string("[") + kRoot + "\\Key " + std::to_string(i) + "]\n\"X Position\"=integer:1\n";
    return text;
}

void BM_ParseValues(benchmark::State& state) {
    const std::string text = SettingsText(static_cast<int>(state.range(0)), 0);
    for (auto _ : state) benchmark::DoNotOptimize(QMRegistryFile::Parse(text));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseValues)
    ->RangeMultiplier(4)
    ->Range(5000, 80000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void BM_ParseSubkeys(benchmark::State& state) {
    const std::string text = SettingsText(0, static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(QMRegistryFile::Parse(text));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseSubkeys)
    ->RangeMultiplier(4)
    ->Range(5000, 80000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// A fresh store over a file of 80,000 values: the first look-up loads it,
// then every value is looked up once.
void BM_LoadAndLookUpEveryValue(benchmark::State& state) {
    const auto file = std::filesystem::temp_directory_path() / ("qm_registry_bench_" + std::to_string(::getpid()));
    std::ofstream(file) << SettingsText(80000, 0);
    for (auto _ : state) {
        QMRegistryStore store(file);
        for (int i = 0; i < 80000; ++i) benchmark::DoNotOptimize(store.GetValue(kRoot, "value " + std::to_string(i)));
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_LoadAndLookUpEveryValue)->Unit(benchmark::kMillisecond);

}  // namespace
