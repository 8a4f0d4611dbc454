// Paginating a screenplay: a generated script with the standard elements
// (scene headings, one- to six-line action, cues, parentheticals, one- to
// eight-line speeches, transitions) at about 30, 120 and 300 pages is laid
// out from scratch with the screenplay page rules, and 1,000 characters are
// typed one key at a time into a speech in the middle, the pages brought up
// to date after each key (the key lays its block out again and the page
// rules run on it, as typing into a window does). Each runs on the engine's deterministic test
// device and on the real Qt device with Courier Prime, whose figures are
// what a writer's machine pays. The time per key must stay flat with the
// length of the script.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QGuiApplication>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "QMBenchQtDevice.h"
#include "QMKeyEvent.h"
#include "QMTxKeyHandler.h"
#include "QPGraphicsPlatform.h"
#include "ScriptOnPages.h"
#include "TxGraphicsPlatform.h"
#include "TxScroll.h"

#include "GeneratedScreenplay.h"

namespace {

enum class Device { kTest = 0, kQt = 1 };


// A generated script of about `pages` pages with the standard elements,
// laid out on the standard page body.
struct BenchScript : ScriptOnPages {
    explicit BenchScript(int32_t pages) : ScriptOnPages(ScriptElements::kStandard, StandardBodyHeight()) {
        const Paragraphs paragraphs = GenerateScreenplay(pages);
        // Nothing is drawn or laid out while the paragraphs take their
        // elements; the script is laid out once, below.
        Tx().SuspendDrawing();
        Insert(paragraphs);
        Tx().ResumeDrawing(QMRedraw::kNo);
        // The middle of the first speech that starts in the second half of
        // the text.
        const int32_t half = (starts.back() + static_cast<int32_t>(paragraphs.back().first.size())) / 2;
        for (size_t i = 0; i < paragraphs.size() && speechInMiddle < 0; ++i)
            if (starts[i] > half && std::string(paragraphs[i].second) == "Dialogue")
                speechInMiddle = starts[i] + static_cast<int32_t>(paragraphs[i].first.size()) / 2;
        Paginate();
    }

    // Every block laid out: every page end decided by the rules.
    int32_t Paginate() {
        TxInvalidateAllText(Document());
        LayOut();
        return Tx().GetPageCount(QMLayout::kAsIs);
    }

    // The writer's window: a page high, scrolled to the offset; what the
    // engine draws after a key is clipped to it.
    void ShowWindowAt(int32_t offset) {
        const TxRect window{0, 0, 800, 612};
        TxSetAreaRects(Document(), nullptr, &window);
        TxScrollToOffset(Document(), offset, 0, 100, 0, 0);
    }

    int32_t speechInMiddle = -1;
};

void ReportPeakMemory(benchmark::State& state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MiB"] = double(usage.ru_maxrss) / 1024.0;
}

template <typename Body>
void OnDevice(Device device, Body body) {
    if (device == Device::kQt) {
        QMBenchQtDevice scope;
        body();
    } else {
        // No device in the program keeps a log of its drawing calls.
        TxTestPlatformScope scope;
        scope->logging = TxTestLogging::kOff;
        body();
    }
}

void BM_PaginateFromScratch(benchmark::State& state) {
    OnDevice(Device(state.range(1)), [&] {
        BenchScript script(int32_t(state.range(0)));
        int32_t pages = 0;
        for (auto _ : state) pages = script.Paginate();
        state.counters["pages"] = pages;
        ReportPeakMemory(state);
    });
}

constexpr int kKeystrokes = 1000;

void BM_KeysTypedIntoAMiddleSpeech(benchmark::State& state) {
    const std::string typed = "and then, without a word, she walks out into the rain. ";
    std::vector<QMKeyEvent> keys;
    for (int k = 0; k < kKeystrokes; ++k)
        keys.emplace_back(QMKey::QMKeyFromCharacter(static_cast<unsigned char>(typed[size_t(k) % typed.size()]), 0));
    OnDevice(Device(state.range(1)), [&] {
        int32_t pages = 0;
        for (auto _ : state) {
            state.PauseTiming();
            auto script = std::make_unique<BenchScript>(int32_t(state.range(0)));
            script->Tx().SelectRange(QMRangeSpec(script->speechInMiddle, script->speechInMiddle), QMRedraw::kNo);
            script->ShowWindowAt(script->speechInMiddle);
            state.ResumeTiming();
            for (const QMKeyEvent& key : keys) {
                QMTxKeyHandler(script->Tx(), key).HandleKey();
                pages = script->Tx().GetPageCount(QMLayout::kAsIs);
            }
            state.PauseTiming();
            script.reset();
            state.ResumeTiming();
        }
        state.counters["pages"] = pages;
        state.counters["per_key"] = benchmark::Counter(double(state.iterations()) * kKeystrokes,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        ReportPeakMemory(state);
    });
}

void Lengths(benchmark::internal::Benchmark* b) {
    for (const int device : {0, 1})
        for (const int pages : {30, 120, 300}) b->Args({pages, device});
    b->ArgNames({"pages", "qt"});
}

}  // namespace

BENCHMARK(BM_PaginateFromScratch)->Apply(Lengths)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeysTypedIntoAMiddleSpeech)->Apply(Lengths)->Unit(benchmark::kMillisecond)->Iterations(3);
