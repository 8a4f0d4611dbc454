// The Format Assistant over a generated screenplay of about 200 pages: the
// whole-script pass before printing (every paragraph checked; goal: under
// 50 ms; the script's only faults are about 200 cues of the character who
// spoke last), and the window's Next: to the first of those, and round the
// whole script finding nothing (that rule switched off).

#include <benchmark/benchmark.h>

#include "GeneratedScreenplay.h"
#include "QMDisplayMgr.h"
#include "QMFormatAssistantRun.h"
#include "QMProofreader.h"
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
    void SelectRangeAndShow(int32_t, const QMRangeSpec& range) override { fText.SelectRange(range, QMRedraw::kNo); }

private:
    QMTextInterface& fText;
};

class Displays : public QMDisplayMgr {
public:
    explicit Displays(QMTextDisplay& display) : fDisplay(display) { QMDisplayMgr::SetInstance(this); }
    ~Displays() override { QMDisplayMgr::SetInstance(nullptr); }
    QMTextDisplay* GetActiveTextDisplay() override { return &fDisplay; }

private:
    QMTextDisplay& fDisplay;
};

void BM_WholeScriptPass(benchmark::State& state) {
    TypefillScript s;
    s.Put(GenerateScreenplay(200));
    int32_t problems = 0;
    for (auto _ : state) {
        QMProofreaderIncrementalActionTaker pass(s.Text());
        int32_t counter = 0;
        while (pass.TakeAction(counter)) {}
        problems = pass.GetProblemCount();
    }
    state.counters["chars"] = double(s.Tx().GetTextLength());
    state.counters["problems"] = double(problems);
}
BENCHMARK(BM_WholeScriptPass)->Unit(benchmark::kMillisecond);

void Next(benchmark::State& state, bool sameSpeakerCheck) {
    TypefillScript s;
    s.Put(GenerateScreenplay(200));
    Display display(s.Tx());
    Displays displays(display);
    QMProofreader reader;
    reader.SetCheckOn(QMProofCheck::kSameSpeaker, sameSpeakerCheck);
    for (auto _ : state) {
        s.Tx().SelectRange(QMRangeSpec(0, 0), QMRedraw::kNo);
        benchmark::DoNotOptimize(reader.FindNextProblem(QMDirection::kForward));
    }
    state.counters["chars"] = double(s.Tx().GetTextLength());
    state.counters["round"] = reader.IsSearchedThrough() ? 1 : 0;
}
void BM_NextProblem(benchmark::State& state) { Next(state, true); }
BENCHMARK(BM_NextProblem)->Unit(benchmark::kMillisecond);

void BM_NextRoundTheScript(benchmark::State& state) { Next(state, false); }
BENCHMARK(BM_NextRoundTheScript)->Unit(benchmark::kMillisecond);

}  // namespace
