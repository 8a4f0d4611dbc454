// Typing at the start, in the middle and at the end of a generated 200-page
// screenplay on the real Qt device with Courier Prime: 1,000 keys typed one
// at a time through the key handler into a speech, the pages and the page
// count brought up to date after each key, in a window a page high. Each
// key is timed on its own (the thread's CPU time): what a writer feels is
// the slowest key, so the benchmark reports the slowest and the median key
// per place, how many keys took over 2 ms and which key was the slowest
// (to profile around it: QM_TYPING_KEYS=N types only the first N keys, so
// that two instruction counts, N-1 and N keys, differ by that key alone).
// Rows `defer:1` type as the program's window does: a key lays the page
// shift out only as far as the window shows, and between keys the idle
// slices the window's idle action takes lay out the rest (each slice timed
// on its own: max_slice_ms, slices); the page count is read once they are
// done. Rows `defer:0` lay the whole shift out in the key and read the page
// count in it.
// Once with the screenplay page rules, once with
// the engine's own keeping rules instead (headings and cues kept with the
// next paragraph).
// Rows `spell:1` type with spell-as-you-type on, as the script window
// does (the real en_US dictionary): every key is also heard by the
// background checker, whose own runs wait for half a second of idleness
// and so fall between keys only when the writer pauses; after the keys the
// checker's runs over the window's text are timed on their own
// (max_spell_run_ms, spell_runs). Compare each with its `spell:0` row.

#include <benchmark/benchmark.h>
#include <time.h>

#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "QMAutoSpellChecker.h"
#include "QMBenchQtDevice.h"
#include "QMIgnoreUncapPolicy.h"
#include "QMProxSpellCheckEngine.h"
#include "QMTestSupport.h"
#include "QMTxTextSpellMgr.h"
#include "QMKeyEvent.h"
#include "QMTxKeyHandler.h"
#include "QPGraphicsPlatform.h"
#include "ScriptOnPages.h"
#include "TxFormat.h"
#include "TxGraphicsPlatform.h"
#include "TxHooks.h"
#include "TxPageHook.h"
#include "TxParInfo.h"
#include "TxProcTable.h"
#include "TxScroll.h"

#include "GeneratedScreenplay.h"

namespace {

constexpr int32_t kPages = 200;
constexpr int kKeystrokes = 1000;

int KeysToType() {
    const char* asked = std::getenv("QM_TYPING_KEYS");
    const int n = asked != nullptr ? std::atoi(asked) : 0;
    return n > 0 && n < kKeystrokes ? n : kKeystrokes;
}

enum class Place { kStart = 0, kMiddle = 1, kEnd = 2 };
enum class Rules { kScreenplay = 0, kKeepWithNext = 1 };


struct PlacesScript : ScriptOnPages {
    PlacesScript(Rules rules, Place place) : ScriptOnPages(ScriptElements::kStandard, StandardBodyHeight()) {
        paragraphs = GenerateScreenplay(kPages);
        Tx().SuspendDrawing();
        Insert(paragraphs);
        Tx().ResumeDrawing(QMRedraw::kNo);
        if (rules == Rules::kKeepWithNext) KeepWithNext();
        caret = SpeechAt(place);
        TxInvalidateAllText(Document());
        LayOut();
        Tx().SelectRange(QMRangeSpec(caret, caret), QMRedraw::kNo);
        const TxRect window{0, 0, 800, 612};
        TxSetAreaRects(Document(), nullptr, &window);
        TxScrollToOffset(Document(), caret, 0, 100, 0, 0);
    }

    // The engine's own page hook in place of the screenplay rules, with
    // every heading and cue kept with the paragraph after it.
    void KeepWithNext() {
        TxDocumentHooks hooks;
        TxGetDocumentHooks(Document(), &hooks);
        hooks.slot[kTxHookPageBreak] = TxRegisterProc(&TxDefaultPageHook);
        TxSetDocumentHooks(Document(), hooks, false);
        TxLayOutInStretches(Document(), kTxWholeBlock);
        TxJudgeSentLinesAgainWithin(Document(), 0);
        for (size_t i = 0; i < paragraphs.size(); ++i) {
            const std::string element = paragraphs[i].second;
            if (element != "Scene Heading" && element != "Character") continue;
            TxParInfo par = TxGetParInfoAt(Document(), starts[i]), mask{};
            par.parFlags |= kTxParKeepWithNext;
            mask.parFlags = 0xFFFF;
            TxRange range{starts[i], starts[i]};
            TxSetParInfo(Document(), &range, par, mask, 0);
        }
    }

    // The middle of a speech: the first of the text, the first in its
    // second half, or the last.
    int32_t SpeechAt(Place place) const {
        const int32_t half = starts.back() / 2;
        int32_t found = -1;
        for (size_t i = 0; i < paragraphs.size(); ++i) {
            if (std::string(paragraphs[i].second) != "Dialogue") continue;
            if (place == Place::kMiddle && starts[i] < half) continue;
            found = starts[i] + static_cast<int32_t>(paragraphs[i].first.size()) / 2;
            if (place != Place::kEnd) break;
        }
        return found;
    }

    Paragraphs paragraphs;
    int32_t caret = -1;
};

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The spelling engine over the system's en_US dictionary, its user
// dictionary in a fresh folder, held as the program holds its engine: by
// the engine's own program-wide slot, which the script's teardown empties
// (it runs the exit handlers, deleting the engine). So the engine is made
// afresh for each script and is never owned here as well; going, this
// releases it only if the script's teardown has not.
struct SpellingOn {
    SpellingOn() {
        QMSpellEngineFolders folders = QMSpellEngineFolders::System();
        folders.userSettingsFolder = settings.Path().string();
        QMSpellCheckEngineImp::SetInstance(new QMProxSpellCheckEngine(folders));
        EnsureSpellEngineStarted();
    }
    ~SpellingOn() { QMSpellCheckEngineImp::DestroyInstance(); }
    SpellingOn(const SpellingOn&) = delete;
    SpellingOn& operator=(const SpellingOn&) = delete;
    // Outlives the engine, which may write its user dictionary there.
    qmtest::TempDir settings;
};

void BM_KeysAtAPlace(benchmark::State& state) {
    const std::string typed = "and then, without a word, she walks out into the rain. ";
    std::vector<QMKeyEvent> keys;
    for (int k = 0; k < KeysToType(); ++k)
        keys.emplace_back(QMKey::QMKeyFromCharacter(static_cast<unsigned char>(typed[size_t(k) % typed.size()]), 0));
    QMBenchQtDevice device;
    std::vector<double> perKey;
    int32_t pages = 0;
    // The slowest key (its number, from 1) of the last iteration, so that
    // a profile can be taken around it.
    size_t slowestKey = 0;
    double slowest = 0;
    const bool defer = state.range(2) != 0;
    double slowestSlice = 0;
    int64_t slices = 0;
    const bool spell = state.range(3) != 0;
    double slowestSpellRun = 0;
    int64_t spellRuns = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<SpellingOn> spelling;
        if (spell) spelling = std::make_unique<SpellingOn>();
        auto script = std::make_unique<PlacesScript>(Rules(state.range(1)), Place(state.range(0)));
        script->Tx().DeferLayoutPastView(defer);
        std::shared_ptr<QMTxTextSpellMgr> session;
        std::unique_ptr<QMSPAutoSpellChecker> checker;
        if (spell) {
            session = std::make_shared<QMTxTextSpellMgr>(
                &script->Tx(), std::make_shared<QMIgnoreUncapInParentheticals>(script->Text()));
            checker = std::make_unique<QMSPAutoSpellChecker>(script->Text(), script->Tx(), session);
        }
        state.ResumeTiming();
        for (const QMKeyEvent& key : keys) {
            const double before = ThreadSeconds();
            QMTxKeyHandler(script->Tx(), key).HandleKey();
            if (!defer) pages = script->Tx().GetPageCount(QMLayout::kAsIs);
            perKey.push_back(ThreadSeconds() - before);
            // The idle calls before the next key, one slice each, as the
            // window's idle action takes them.
            for (bool more = defer && script->Tx().IsLayoutPending(); more;) {
                const double start = ThreadSeconds();
                more = script->Tx().ContinuePendingLayout();
                slowestSlice = std::max(slowestSlice, ThreadSeconds() - start);
                ++slices;
            }
            if (defer) pages = script->Tx().GetPageCount(QMLayout::kAsIs);
            if (perKey.back() >= slowest) {
                slowest = perKey.back();
                slowestKey = size_t(&key - keys.data()) + 1;
            }
        }
        state.PauseTiming();
        // The writer pauses: the checker's idle runs over what shows.
        for (int run = 0; checker && run < 50 && checker->IsReady(); ++run) {
            const double start = ThreadSeconds();
            checker->Perform();
            slowestSpellRun = std::max(slowestSpellRun, ThreadSeconds() - start);
            ++spellRuns;
        }
        checker.reset();
        session.reset();
        script.reset();
        spelling.reset();
        state.ResumeTiming();
    }
    const auto over = std::count_if(perKey.begin(), perKey.end(), [](double t) { return t > 2e-3; });
    std::sort(perKey.begin(), perKey.end());
    state.counters["pages"] = pages;
    state.counters["max_ms"] = perKey.back() * 1e3;
    state.counters["median_ms"] = perKey[perKey.size() / 2] * 1e3;
    state.counters["p99_ms"] = perKey[perKey.size() * 99 / 100] * 1e3;
    state.counters["over_2ms"] = double(over);
    state.counters["slowest_key"] = double(slowestKey);
    state.counters["max_slice_ms"] = slowestSlice * 1e3;
    state.counters["slices"] = double(slices);
    if (spell) {
        state.counters["max_spell_run_ms"] = slowestSpellRun * 1e3;
        state.counters["spell_runs"] = double(spellRuns);
    }
}

void Places(benchmark::internal::Benchmark* b) {
    for (const int defer : {0, 1})
        for (const int rules : {0, 1})
            for (const int place : {0, 1, 2}) b->Args({place, rules, defer, 0});
    // As the program types: screenplay rules, deferred layout, spelling on.
    for (const int place : {0, 1, 2}) b->Args({place, 0, 1, 1});
    b->ArgNames({"place", "keep", "defer", "spell"});
}

}  // namespace

BENCHMARK(BM_KeysAtAPlace)->Apply(Places)->Unit(benchmark::kMillisecond)->Iterations(1);
