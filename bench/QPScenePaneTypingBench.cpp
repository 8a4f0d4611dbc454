// Typing into a script of about 30 pages (a scene heading every few
// lines) with its index cards shown beside it, against the same typing
// with no cards: each key goes through the script text, then the event
// loop turns (the cards hear the rebuilt scene list and repaint)
// and the script's scene list is brought up to date as its idle step
// does. The two times should stay within a tenth of each other.
//
// Run it under a virtual X server or off-screen:
//   xvfb-run -a build-bench/bench/qp_scene_pane_typing_bench

#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "CommandTestSupport.h"
#include "QMKeyEvent.h"
#include "QMRangeSpec.h"
#include "QMScript.h"
#include "QMTxText.h"
#include "QPScenePane.h"
#include "ScriptWords.h"

namespace {

// Scenes of a heading, an action and a speech, about 30 pages in all.
doctest::Paragraphs ThirtyPages() {
    ScriptWords words;
    doctest::Paragraphs paragraphs;
    for (int scene = 0; scene < 120; ++scene) {
        paragraphs.push_back({"INT. KITCHEN " + std::to_string(scene) + " - NIGHT", "Scene Heading"});
        paragraphs.push_back({words(40) + ".", "Action"});
        paragraphs.push_back({"MARY", "Character"});
        paragraphs.push_back({words(15) + ".", "Dialogue"});
    }
    return paragraphs;
}

void Type(benchmark::State& state, bool withCards) {
    cmdtest::UndoableScript script;
    doctest::Put(script.document, ThirtyPages());
    QMScript& owner = script.document.GetScript();
    owner.RefreshSceneList();
    std::unique_ptr<QPScenePane> cards;
    if (withCards) {
        cards = std::make_unique<QPScenePane>(owner, 3, 3, nullptr);
        cards->resize(600, 800);
        cards->show();
        QApplication::processEvents();
    }
    const int32_t middle = script.Tx().GetTextLength() / 2;
    script.Tx().SetSelection(QMRangeSpec::QMRangeSpecAtOffset(middle), QMRedraw::kNo);
    QMKeyEvent key(QMKey::QMKeyFromCharacter('a', 0));
    for (auto _ : state) {
        script.Tx().CharTyped(key);
        owner.RebuildSceneListIfStale();
        QApplication::processEvents();
    }
}

void BM_TypingWithoutCards(benchmark::State& state) { Type(state, false); }
void BM_TypingWithCardsShown(benchmark::State& state) { Type(state, true); }
BENCHMARK(BM_TypingWithoutCards)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_TypingWithCardsShown)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsSet("DISPLAY") ? "xcb" : "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
