// Script compare of two generated 120-page drafts that differ in 50 places
// (a changed word in a speech, a new paragraph, a cut paragraph, in turn),
// the result written into a new script. Goal: under 1 s.
//
// Memory: the heap the two scripts take (glibc's count of bytes in use,
// after they are built) against what the compare adds at its peak (every
// operator new counted while it runs, plus the result's text). Goal: the
// compare under 4 times the two scripts. Both are printed once.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "CompareSupport.h"
#include "GeneratedScreenplay.h"

namespace {

std::atomic<size_t> gLive{0};
std::atomic<size_t> gPeak{0};

size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

using comparetest::Compared;
using comparetest::Engine;
using comparetest::Script;

// The first draft with 50 changes spread over it.
Paragraphs SecondDraft(const Paragraphs& first) {
    Paragraphs second = first;
    const size_t step = second.size() / 52;
    for (int change = 49; change >= 0; --change) {
        const size_t at = step * size_t(change + 1);
        switch (change % 3) {
            case 0: second[at].first = "Changed " + second[at].first; break;
            case 1: second.insert(second.begin() + long(at), {"She turns back at the door.", "Action"}); break;
            default: second.erase(second.begin() + long(at)); break;
        }
    }
    return second;
}

void BM_CompareTwoDrafts(benchmark::State& state) {
    Engine engine;
    const Paragraphs firstDraft = GenerateScreenplay(120);
    const size_t before = HeapInUse();
    Script older(firstDraft, comparetest::Elements::kStandard);
    Script newer(SecondDraft(firstDraft), comparetest::Elements::kStandard);
    const size_t scripts = HeapInUse() - before;
    static bool reported = false;
    for (auto _ : state) {
        const size_t start = HeapInUse();
        gPeak = gLive.load();
        const size_t liveAtStart = gLive.load();
        Compared compared(older, newer);
        const size_t peak = gPeak.load() - liveAtStart;
        const size_t result = HeapInUse() - start;
        if (!compared.ok) state.SkipWithError("cancelled");
        if (!reported) {
            reported = true;
            std::fprintf(stderr,
                         "paragraphs %zu; two scripts %.1f MiB; compare peak %.1f MiB (%.2f x the two scripts); "
                         "result kept %.1f MiB\n",
                         firstDraft.size(), scripts / 1048576.0, (peak + result) / 1048576.0,
                         double(peak + result) / double(scripts), result / 1048576.0);
        }
    }
    state.counters["paragraphs"] = double(firstDraft.size());
}
BENCHMARK(BM_CompareTwoDrafts)->Unit(benchmark::kMillisecond);

}  // namespace

// Every allocation through operator new, counted with its size in front.
// Never inlined: the compiler would otherwise pair the malloc and free
// inside them with the new and delete of its callers.
[[gnu::noinline]] void* operator new(size_t size) {
    auto* block = static_cast<size_t*>(std::malloc(size + 16));
    if (!block) throw std::bad_alloc();
    *block = size;
    const size_t live = gLive += size;
    size_t peak = gPeak.load();
    while (live > peak && !gPeak.compare_exchange_weak(peak, live)) {}
    return reinterpret_cast<char*>(block) + 16;
}
[[gnu::noinline]] void operator delete(void* pointer) noexcept {
    if (!pointer) return;
    auto* block = reinterpret_cast<size_t*>(static_cast<char*>(pointer) - 16);
    gLive -= *block;
    std::free(block);
}
void operator delete(void* pointer, size_t) noexcept { operator delete(pointer); }
