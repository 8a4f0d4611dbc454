// Typing into a long script: 1,000 characters typed one at a time into the
// middle of screenplay-like text, each keystroke laying its block out at
// once as an edit that draws does. The time per keystroke must not grow
// with the length of the text, because only the edited block's changed
// lines are built again. Also: laying out the whole text from scratch.
//
// Runs on the engine's deterministic test device, so the figures measure
// the layout and not a font system.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "TxDeviceLayer.h"
#include "TxDocInfo.h"
#include "TxDocument.h"
#include "TxDocumentAreas.h"
#include "TxBlockLayout.h"
#include "TxEdit.h"
#include "TxGlobals.h"
#include "TxMemory.h"
#include "TxShape.h"
#include "TxTestGraphics.h"
#include "TxTextBlock.h"

namespace {

// Scene headings, character cues, dialogue and action paragraphs, in the
// proportions of a typical script.
std::string ScriptText(size_t length) {
    static const char* const kWords[] = {"the",   "door",  "opens", "and",    "she",   "looks", "at",
                                         "him",   "for",   "a",     "long",   "time",  "before", "turning",
                                         "away",  "rain",  "hits",  "window", "quiet", "kitchen"};
    std::mt19937 random(7);
    auto words = [&](size_t count) {
        std::string out;
        for (size_t i = 0; i < count; ++i) {
            if (i) out += ' ';
            out += kWords[random() % std::size(kWords)];
        }
        return out;
    };
    std::string text;
    while (text.size() < length) {
        text += "INT. KITCHEN - NIGHT\r";
        text += words(40 + random() % 30) + ".\r";
        for (int exchange = 0; exchange < 3; ++exchange) {
            text += (exchange % 2 ? "JOHN\r" : "MARY\r");
            text += words(8 + random() % 20) + ".\r";
        }
    }
    text.resize(length);
    return text;
}

class Engine {
public:
    explicit Engine(size_t length) {
        TxInitMemory(&fMemory, 0);
        TxInitEngine(&fGlobals, &fMemory);
        TxSetDefaultResolution(72);
        fDoc = TxNewDocument(&fGlobals, kTxScreenDevice, 0, 0, 0, 0);
        // Letter pages with one-inch margins at 72 units an inch, one
        // under the other.
        TxSetShapeRects(TxGetPageArea(fDoc), {TxRect{72, 108, 720, 540}});
        TxRecomputeShapeBounds(TxGetPageArea(fDoc));
        TxDocInfo info;
        TxGetDocInfo(fDoc, &info);
        info.flags = kTxInfoRepeatDown | kTxInfoFixedPageArea;
        TxSetDocInfo(fDoc, info, false, 0);
        const std::string text = ScriptText(length);
        TxInsertText(fDoc, reinterpret_cast<const uint8_t*>(text.data()), int32_t(text.size()), 0, kTxInsertBulk, 0, 0);
    }
    ~Engine() {
        TxDisposeDocument(fDoc);
        TxShutdown(&fGlobals);
        TxDisposeMemory(&fMemory);
        TxSetDefaultResolution(kTxScreenResolution);
    }
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    void LayOutAll() {
        for (int32_t b = 0; b < TxGetTextBlockCount(fDoc); ++b) TxUpdateTextBlock(fDoc, b, nullptr, true);
    }
    // Types one character at `offset`, laying its block out as drawing
    // would, and the block at the caret when the balance split it.
    void Type(char c, int32_t offset) {
        TxInsertText(fDoc, reinterpret_cast<const uint8_t*>(&c), 1, offset, kTxInsertBulk, 0, 1);
        TxUpdateTextBlock(fDoc, TxFindTextBlock(fDoc, offset + 1, false), nullptr, true);
    }
    TxDocRef doc() const { return fDoc; }

private:
    TxTestPlatformScope fPlatform;
    TxMemoryGlobals fMemory;
    TxGlobals fGlobals;
    TxDocRef fDoc = 0;
};

void BM_LayoutFromScratch(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>(size_t(state.range(0)));
        state.ResumeTiming();
        engine->LayOutAll();
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

constexpr int kKeystrokes = 1000;

void BM_TypingIntoTheMiddle(benchmark::State& state) {
    const std::string typed = "and then, without a word, she walks out into the rain ";
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>(size_t(state.range(0)));
        engine->LayOutAll();
        const int32_t offset = int32_t(state.range(0) / 2);
        state.ResumeTiming();
        for (int k = 0; k < kKeystrokes; ++k) engine->Type(typed[size_t(k) % typed.size()], offset + k);
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["per_key"] = benchmark::Counter(double(state.iterations()) * kKeystrokes,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_LayoutFromScratch)->Arg(30000)->Arg(300000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypingIntoTheMiddle)->Arg(30000)->Arg(300000)->Unit(benchmark::kMillisecond);
