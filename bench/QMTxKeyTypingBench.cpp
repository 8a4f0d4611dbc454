// Typing into a long script through the text object's key path: each of
// 1,000 characters typed into the middle of the text is a key event handed
// to the text's key handler, which records its undo step (one merged typing
// action, as a document's undo manager keeps it), types through the engine
// with drawing on (the edited block laid out again and its changed lines
// drawn), gathers change flags and posts its notification. The time per key
// must not grow with the length of the text.
//
// Runs on the engine's deterministic test device, so the figures measure
// the text model and the layout, not a font system.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "QMKeyEvent.h"
#include "QMTxEngine.h"
#include "QMTxKeyHandler.h"
#include "QMTxText.h"
#include "QMUndoMgr.h"
#include "QMUndoObject.h"
#include "TxBlockLayout.h"
#include "TxDocumentAreas.h"
#include "TxEdit.h"
#include "TxSelectionList.h"
#include "TxTestGraphics.h"
#include "TxTextBlock.h"

#include "ScriptWords.h"

namespace {

// Headings, action, cues and dialogue in the proportions of a script.
std::string ScriptText(size_t length) {
    ScriptWords words;
    auto& random = words.random;
    std::string text;
    while (text.size() < length) {
        text += "INT. KITCHEN - NIGHT\r" + words(40 + random() % 30) + ".\r";
        for (int exchange = 0; exchange < 3; ++exchange)
            text += std::string(exchange % 2 ? "JOHN" : "MARY") + "\r" + words(8 + random() % 20) + ".\r";
    }
    text.resize(length);
    return text;
}

// One open action at a time; typing keys merge into the object on top.
class UndoStack : public QMUndoMgr {
public:
    void BeginAction(int32_t actionID, QMUndoable& undoable) override {
        if (fDepth++ > 0) return;
        if (!fUndo.empty() && fUndo.back()->CanMerge(actionID, *fUndo.back())) {
            fOpen = std::move(fUndo.back());
            fUndo.pop_back();
        } else {
            fOpen = undoable.CreateUndoObject(actionID);
        }
    }
    void EndAction() override {
        if (--fDepth > 0) return;
        if (fOpen && !fOpen->IsEmpty()) fUndo.push_back(std::move(fOpen));
        fOpen.reset();
    }
    QMUndoObject* GetOpenObject() override { return fOpen.get(); }
    size_t Count() const { return fUndo.size(); }

private:
    int32_t fDepth = 0;
    std::unique_ptr<QMUndoObject> fOpen;
    std::vector<std::unique_ptr<QMUndoObject>> fUndo;
};

struct Script {
    explicit Script(size_t length) {
        // Letter pages with one-inch margins, shown whole in the window.
        const TxRect page{72, 108, 720, 540};
        TxSetAreaRects(text.GetEngineDocument(), &page, &page);
        const std::string chars = ScriptText(length);
        TxInsertText(text.GetEngineDocument(), reinterpret_cast<const uint8_t*>(chars.data()),
                     int32_t(chars.size()), 0, kTxInsertBulk, 0, 0);
        const TxDocRef document = text.GetEngineDocument();
        for (int32_t b = 0; b < TxGetTextBlockCount(document); ++b) TxUpdateTextBlock(document, b, nullptr, true);
        const int32_t middle = int32_t(length / 2);
        TxSetSelectionRange(document, TxRange{middle, middle});
    }

    TxTestPlatformScope platform;
    QMTxEngineScope engine;
    UndoStack undo;
    QMTxText text{&undo, nullptr};
};

constexpr int kKeystrokes = 1000;

void BM_KeysTypedIntoTheMiddle(benchmark::State& state) {
    const std::string typed = "and then, without a word, she walks out into the rain ";
    std::vector<QMKeyEvent> keys;
    for (int k = 0; k < kKeystrokes; ++k)
        keys.emplace_back(QMKey::QMKeyFromCharacter(static_cast<unsigned char>(typed[size_t(k) % typed.size()]), 0));
    for (auto _ : state) {
        state.PauseTiming();
        auto script = std::make_unique<Script>(size_t(state.range(0)));
        state.ResumeTiming();
        for (const QMKeyEvent& key : keys) QMTxKeyHandler(script->text, key).HandleKey();
        state.PauseTiming();
        if (script->text.GetTextLength() != state.range(0) + kKeystrokes || script->undo.Count() != 1)
            state.SkipWithError("the keys were not typed as one undoable action");
        script.reset();
        state.ResumeTiming();
    }
    state.counters["per_key"] = benchmark::Counter(double(state.iterations()) * kKeystrokes,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_KeysTypedIntoTheMiddle)->Arg(30000)->Arg(300000)->Unit(benchmark::kMillisecond);
