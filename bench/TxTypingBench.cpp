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
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "TxDeviceLayer.h"
#include "TxDocInfo.h"
#include "TxDocument.h"
#include "TxDocumentAreas.h"
#include "TxBlockLayout.h"
#include "TxEdit.h"
#include "TxFormat.h"
#include "TxHooks.h"
#include "TxProcTable.h"
#include "TxGlobals.h"
#include "TxMemory.h"
#include "TxShape.h"
#include "TxTestGraphics.h"
#include "TxTextBlock.h"

#include "ScriptWords.h"

namespace {

// The paragraph kinds of a script, each with its own paragraph format.
enum Kind : int { kHeading, kAction, kCue, kDialogue };

struct Paragraph {
    int32_t start;
    Kind kind;
};

// Scene headings, character cues, dialogue and action paragraphs, in the
// proportions of a typical script.
std::string ScriptText(size_t length, std::vector<Paragraph>* paragraphs) {
    ScriptWords words;
    auto& random = words.random;
    std::string text;
    auto add = [&](Kind kind, const std::string& paragraph) {
        paragraphs->push_back({int32_t(text.size()), kind});
        text += paragraph + "\r";
    };
    while (text.size() < length) {
        add(kHeading, "INT. KITCHEN - NIGHT");
        add(kAction, words(40 + random() % 30) + ".");
        for (int exchange = 0; exchange < 3; ++exchange) {
            add(kCue, exchange % 2 ? "JOHN" : "MARY");
            add(kDialogue, words(8 + random() % 20) + ".");
        }
    }
    text.resize(length);
    while (!paragraphs->empty() && paragraphs->back().start >= int32_t(length)) paragraphs->pop_back();
    return text;
}

// Document hook 22: a paragraph runs from after one paragraph break to the
// next.
void ParagraphBounds(TxDocRef document, int32_t offset, int32_t* start, int32_t* end) {
    const int32_t length = TxGetTextLength(document);
    auto isBreak = [&](int32_t at) {
        TxBlockRef locked = 0;
        const uint8_t* c = TxLocateText(document, at, &locked, nullptr);
        const bool answer = c != nullptr && *c == '\r';
        if (locked != 0) TxUnlockBlock(locked);
        return answer;
    };
    *start = std::clamp(offset, 0, length);
    while (*start > 0 && !isBreak(*start - 1)) --*start;
    *end = std::clamp(offset, 0, length);
    while (*end < length && !isBreak(*end)) ++*end;
    if (*end < length) ++*end;
}

// Indents of the paragraph kinds, in units (72 an inch); with `keep`,
// headings and character cues keep with the next paragraph, which brings
// in the page hook's keeping rules.
void FormatParagraphs(TxDocRef document, const std::vector<Paragraph>& paragraphs, bool keep) {
    TxDocumentHooks hooks;
    TxGetDocumentHooks(document, &hooks);
    hooks.slot[kTxHookParagraphBounds] = TxRegisterProc(&ParagraphBounds);
    TxSetDocumentHooks(document, hooks, false);
    static const int32_t kLeft[] = {0, 0, 158, 72};
    static const int32_t kRight[] = {0, 0, 0, 108};
    for (const Paragraph& p : paragraphs) {
        TxParInfo par{}, mask{};
        par.leftIndent = kLeft[p.kind];
        par.rightIndent = kRight[p.kind];
        par.spaceBefore = p.kind == kHeading || p.kind == kAction || p.kind == kCue ? 12 : 0;
        mask.leftIndent = mask.rightIndent = mask.spaceBefore = -1;
        if (keep && (p.kind == kHeading || p.kind == kCue)) {
            par.parFlags = kTxParKeepWithNext;
            mask.parFlags = 0xFFFF;
        }
        TxRange range{p.start, p.start};
        TxSetParInfo(document, &range, par, mask, 0);
    }
}

class Engine {
public:
    Engine(size_t length, bool keep) {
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
        std::vector<Paragraph> paragraphs;
        const std::string text = ScriptText(length, &paragraphs);
        TxInsertText(fDoc, reinterpret_cast<const uint8_t*>(text.data()), int32_t(text.size()), 0, kTxInsertBulk, 0, 0);
        FormatParagraphs(fDoc, paragraphs, keep);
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
        TxUpdateTextBlock(fDoc, TxFindTextBlock(fDoc, offset + 1, TxBlockFetch::Find), nullptr, true);
    }
    // Types one character without laying anything out: what the edit
    // alone costs.
    void TypeOnly(char c, int32_t offset) {
        TxInsertText(fDoc, reinterpret_cast<const uint8_t*>(&c), 1, offset, kTxInsertBulk, 0, 0);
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
        auto engine = std::make_unique<Engine>(size_t(state.range(0)), state.range(1) != 0);
        state.ResumeTiming();
        engine->LayOutAll();
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

constexpr int kKeystrokes = 1000;

template <bool kLayOut>
void BM_TypingIntoTheMiddle(benchmark::State& state) {
    const std::string typed = "and then, without a word, she walks out into the rain ";
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>(size_t(state.range(0)), state.range(1) != 0);
        engine->LayOutAll();
        const int32_t offset = int32_t(state.range(0) / 2);
        state.ResumeTiming();
        for (int k = 0; k < kKeystrokes; ++k) {
            if constexpr (kLayOut) engine->Type(typed[size_t(k) % typed.size()], offset + k);
            else engine->TypeOnly(typed[size_t(k) % typed.size()], offset + k);
        }
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["per_key"] = benchmark::Counter(double(state.iterations()) * kKeystrokes,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

// Arguments: the text's length, and whether headings and cues keep with the
// next paragraph.
BENCHMARK(BM_LayoutFromScratch)->Args({30000, 0})->Args({300000, 0})->Args({30000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypingIntoTheMiddle<true>)
    ->Args({30000, 0})
    ->Args({300000, 0})
    ->Args({30000, 1})
    ->Args({300000, 1})
    ->Unit(benchmark::kMillisecond);
// The edit alone, without layout, for comparison.
BENCHMARK(BM_TypingIntoTheMiddle<false>)->Args({30000, 0})->Args({300000, 0})->Unit(benchmark::kMillisecond);
