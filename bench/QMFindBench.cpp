// Find over a generated screenplay of about 200 pages: a word that is not
// in the script (the whole text is searched; goal: under 10 ms), the same
// whole-word and case-sensitive, a word backwards from the end, and for
// scale a word that occurs early (found at once).

#include <benchmark/benchmark.h>

#include <string>

#include "GeneratedScreenplay.h"
#include "QMFindReplace.h"
#include "QMRangeSpec.h"
#include "QMTextDisplay.h"
#include "QMTextInterface.h"
#include "TypefillScript.h"

namespace {

class Display : public QMTextDisplay {
public:
    explicit Display(QMTextInterface& text) : fText(text) {}
    void Activate() override {}
    QMTextInterface* GetTextInterface() override { return &fText; }
    void SelectRange(const QMRangeSpec& range, QMRedraw redraw) override { fText.SelectRange(range, redraw); }
    void SelectRangeAndShow(int32_t, const QMRangeSpec&) override {}

private:
    QMTextInterface& fText;
};

class Engine : public QMDocFindReplace {
public:
    explicit Engine(QMTextDisplay& display) : fDisplay(display) {}
    QMTextDisplay* GetTextPane() override { return &fDisplay; }

private:
    QMTextDisplay& fDisplay;
};

void Search(benchmark::State& state, const std::string& word, bool matchCase, bool wholeWord, bool backward,
            bool expectFound) {
    TypefillScript s;
    s.Put(GenerateScreenplay(200));
    const int32_t caret = backward ? s.Tx().GetTextLength() : 0;
    Display display(s.Tx());
    Engine engine(display);
    for (auto _ : state) {
        s.Tx().SelectRange(QMRangeSpec(caret, caret), QMRedraw::kNo);
        engine.ResetSearch();
        engine.BuildElementFilter();
        if (engine.FindNext(word, matchCase, wholeWord, backward, true) != expectFound) {
            state.SkipWithError("unexpected result");
            break;
        }
    }
    state.counters["chars"] = double(s.Tx().GetTextLength());
}

void BM_WordNotThere(benchmark::State& state) { Search(state, "zebra", false, false, false, false); }
BENCHMARK(BM_WordNotThere)->Unit(benchmark::kMillisecond);

void BM_WordNotThereWholeWordMatchCase(benchmark::State& state) {
    Search(state, "Zebra", true, true, false, false);
}
BENCHMARK(BM_WordNotThereWholeWordMatchCase)->Unit(benchmark::kMillisecond);

void BM_WordNotThereBackward(benchmark::State& state) { Search(state, "zebra", false, false, true, false); }
BENCHMARK(BM_WordNotThereBackward)->Unit(benchmark::kMillisecond);

void BM_WordNearTheStart(benchmark::State& state) { Search(state, "KITCHEN", true, true, false, true); }
BENCHMARK(BM_WordNearTheStart)->Unit(benchmark::kMicrosecond);

}  // namespace
