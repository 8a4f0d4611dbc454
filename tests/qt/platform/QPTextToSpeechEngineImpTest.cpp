// Speech rendered by espeak-ng into memory, handed to the main thread by
// the live event loop: the voice chosen is the voice heard, words come in
// text order, and Stop silences the worker at once.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "QMTextToSpeechEngine.h"
#include "QPEventLoopDriver.h"
#include "QPEventLoopTestSupport.h"
#include "QPSoundOutput.h"
#include "QPTextToSpeechEngineImp.h"

namespace espeak_binding_test {

// Keeps every sample the worker plays. Paced, it takes them no faster
// than they play, as a sound device would.
class CaptureOutput : public QPSoundOutput {
public:
    struct Shared {
        std::mutex mutex;
        std::vector<int16_t> samples;
        bool paced = false;
    };
    explicit CaptureOutput(std::shared_ptr<Shared> shared) : fShared(std::move(shared)) {}
    void Write(const int16_t* samples, size_t count) override {
        std::lock_guard lock(fShared->mutex);
        fShared->samples.insert(fShared->samples.end(), samples, samples + count);
    }
    void Discard() override {}
    bool KeepsTime() const override { return !fShared->paced; }
    bool IsAudible() const override { return false; }

private:
    std::shared_ptr<Shared> fShared;
};

class Listener : public QMSpeechCallbackObject {
public:
    void OnSpeechFinished() override {
        log.push_back("finished");
        onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
    }
    void OnWordBoundary(int32_t start, int32_t end) override {
        log.push_back(std::to_string(start) + "-" + std::to_string(end));
        onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
    }
    bool Finished() const { return !log.empty() && log.back() == "finished"; }
    std::vector<std::string> log;
    std::thread::id mainThread = std::this_thread::get_id();
    bool onMainThread = true;
};

// The median fundamental of the voiced 40 ms frames, by autocorrelation
// between 60 and 500 Hz.
double MedianPitch(const std::vector<int16_t>& s, int rate) {
    const size_t frame = static_cast<size_t>(rate / 25);
    std::vector<double> pitches;
    for (size_t at = 0; at + frame < s.size(); at += frame) {
        double energy = 0;
        for (size_t i = at; i < at + frame; ++i) energy += double(s[i]) * s[i];
        if (energy / double(frame) < 1e5) continue;  // silence
        double best = 0;
        int bestLag = 0;
        for (int lag = rate / 500; lag <= rate / 60; ++lag) {
            double sum = 0;
            for (size_t i = at; i + static_cast<size_t>(lag) < at + frame; ++i) sum += double(s[i]) * s[i + static_cast<size_t>(lag)];
            if (sum > best) {
                best = sum;
                bestLag = lag;
            }
        }
        if (bestLag > 0 && best > 0.3 * energy) pitches.push_back(double(rate) / bestLag);
    }
    if (pitches.empty()) return 0;
    std::sort(pitches.begin(), pitches.end());
    return pitches[pitches.size() / 2];
}

class QPTextToSpeechEngineImpTest : public testing::Test {
protected:
    QPTextToSpeechEngineImpTest() {
        auto binding = std::make_unique<QPTextToSpeechEngineImp>(
            [shared = fCaptured](int) { return std::make_unique<CaptureOutput>(shared); });
        imp = binding.get();
        engine = std::make_unique<QMTextToSpeechEngine>(std::move(binding));
    }

    // The samples of one text spoken to its end.
    std::vector<int16_t> Render(const std::string& text, const QMVoiceSpec& voice) {
        {
            std::lock_guard lock(fCaptured->mutex);
            fCaptured->samples.clear();
        }
        Listener listener;
        EXPECT_TRUE(engine->Speak(text, voice, &listener));
        EXPECT_TRUE(qptest::RunLoopUntil([&] { return listener.Finished(); }, 10000));
        std::lock_guard lock(fCaptured->mutex);
        return fCaptured->samples;
    }

    size_t Captured() {
        std::lock_guard lock(fCaptured->mutex);
        return fCaptured->samples.size();
    }

    QPEventLoopDriver driver;
    std::shared_ptr<CaptureOutput::Shared> fCaptured = std::make_shared<CaptureOutput::Shared>();
    QPTextToSpeechEngineImp* imp = nullptr;
    std::unique_ptr<QMTextToSpeechEngine> engine;
};

TEST_F(QPTextToSpeechEngineImpTest, TheVoicesAreEnglishWithMenWomenAndTheStandardVoices) {
    ASSERT_FALSE(engine->ListVoices(0, 4).empty());
    ASSERT_FALSE(engine->ListVoices(1, 4).empty());
    const std::string mary = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\MSMary";
    const std::string woman = engine->ValidateVoice(QMVoiceSpec(mary, 2, 2, 1, 2));
    EXPECT_EQ(engine->GetVoiceGender(woman), 1) << woman;
    for (const std::string& id : engine->ListVoices(3, 4))
        EXPECT_EQ(engine->VoiceIdFromText(engine->GetVoiceDescription(id)), id);
}

TEST_F(QPTextToSpeechEngineImpTest, EachVoiceSoundsItsOwnAndTheSameVoiceSoundsTheSame) {
    const std::string text = "The night was dark and stormy.";
    const std::string man = engine->ListVoices(0, 2).front();
    const std::string woman = engine->ListVoices(1, 4).front();
    const std::vector<int16_t> first = Render(text, QMVoiceSpec(man, 2, 2, 0, 2));
    const std::vector<int16_t> again = Render(text, QMVoiceSpec(man, 2, 2, 0, 2));
    const std::vector<int16_t> other = Render(text, QMVoiceSpec(woman, 2, 2, 1, 2));
    const std::vector<int16_t> higher = Render(text, QMVoiceSpec(man, 2, 4, 0, 2));
    const std::vector<int16_t> slower = Render(text, QMVoiceSpec(man, 0, 2, 0, 2));
    // More than a second of speech.
    ASSERT_GT(first.size(), static_cast<size_t>(imp->GetSampleRate()));
    // The synthesiser varies a little from one rendering to the next: the
    // same voice gives the same length and pitch, within a few per cent.
    const int rate = imp->GetSampleRate();
    const double pitch = MedianPitch(first, rate);
    ASSERT_GT(pitch, 0);
    EXPECT_NEAR(double(again.size()), double(first.size()), first.size() * 0.02);
    EXPECT_NEAR(MedianPitch(again, rate), pitch, pitch * 0.05);
    EXPECT_GT(MedianPitch(other, rate), pitch * 1.5) << "a woman's voice is higher";
    EXPECT_GT(MedianPitch(higher, rate), pitch * 1.25) << "the highest pitch is higher";
    EXPECT_GT(slower.size(), first.size() * 3 / 2);
}

TEST_F(QPTextToSpeechEngineImpTest, WordsArriveInTextOrderOnTheMainThreadThenTheEnd) {
    Listener listener;
    // 0x93 and 0x94 are typographic quotes in the program's code page:
    // one letter each.
    ASSERT_TRUE(engine->Speak("One \x93two\x94 three.", QMVoiceSpec(), &listener));
    ASSERT_TRUE(qptest::RunLoopUntil([&] { return listener.Finished(); }, 10000));
    EXPECT_TRUE(listener.onMainThread);
    ASSERT_GE(listener.log.size(), 4u);
    EXPECT_EQ(listener.log.front(), "0-3");
    EXPECT_EQ(listener.log.back(), "finished");
    EXPECT_EQ(std::count(listener.log.begin(), listener.log.end(), "finished"), 1);
    EXPECT_NE(std::find(listener.log.begin(), listener.log.end(), "10-15"), listener.log.end());
    // The word in curly quotes is the word itself.
    EXPECT_NE(std::find(listener.log.begin(), listener.log.end(), "5-8"), listener.log.end());
    // Every word is a word of the text: none empty, none past its end.
    for (size_t i = 0; i + 1 < listener.log.size(); ++i) {
        const std::string& word = listener.log[i];
        const int start = std::stoi(word.substr(0, word.find('-')));
        const int end = std::stoi(word.substr(word.find('-') + 1));
        EXPECT_LT(start, end) << word;
        EXPECT_LE(end, 16) << word;
    }
}

TEST_F(QPTextToSpeechEngineImpTest, StopSilencesTheWorkerWithinATenthOfASecondAndNothingFollows) {
    fCaptured->paced = true;  // as long as the speech lasts
    Listener listener;
    ASSERT_TRUE(engine->Speak(std::string(40, ' ') + "This sentence goes on and on and on for a long while yet.",
                              QMVoiceSpec(), &listener));
    ASSERT_TRUE(qptest::RunLoopUntil([&] { return Captured() > 0; }, 5000));

    QEventLoop waiting;
    QElapsedTimer sinceStop;
    qint64 stoppedAfter = -1;
    imp->SetIdleHandler([&] {
        stoppedAfter = sinceStop.elapsed();
        waiting.quit();
    });
    QTimer::singleShot(2000, &waiting, &QEventLoop::quit);  // a guard, not the measure
    sinceStop.start();
    engine->Stop();
    waiting.exec();
    ASSERT_GE(stoppedAfter, 0);
    EXPECT_LT(stoppedAfter, 100);
    const size_t heard = Captured();
    qptest::RunLoopFor(200);
    EXPECT_EQ(Captured(), heard);
    EXPECT_FALSE(listener.Finished());
    EXPECT_FALSE(imp->IsSpeaking());
}

TEST_F(QPTextToSpeechEngineImpTest, PauseHoldsTheSoundAndResumeGoesOnToTheEnd) {
    fCaptured->paced = true;
    Listener listener;
    ASSERT_TRUE(engine->Speak("Wait for it, then carry on.", QMVoiceSpec(), &listener));
    ASSERT_TRUE(qptest::RunLoopUntil([&] { return Captured() > 0; }, 5000));
    engine->Pause();
    ASSERT_TRUE(engine->IsPaused());
    qptest::RunLoopFor(60);  // a block in flight may finish
    const size_t held = Captured();
    qptest::RunLoopFor(300);
    EXPECT_EQ(Captured(), held);
    EXPECT_FALSE(listener.Finished());
    engine->Resume();
    EXPECT_TRUE(qptest::RunLoopUntil([&] { return listener.Finished(); }, 10000));
    EXPECT_GT(Captured(), held);
}

TEST_F(QPTextToSpeechEngineImpTest, AnEngineEndedMidSpeechLeavesNoReportBehind) {
    fCaptured->paced = true;
    Listener listener;
    ASSERT_TRUE(engine->Speak("A long sentence that is cut short by the end of the program.", QMVoiceSpec(),
                              &listener));
    ASSERT_TRUE(qptest::RunLoopUntil([&] { return Captured() > 0; }, 5000));
    engine.reset();  // reports still queued for the main thread are dropped
    qptest::RunLoopFor(200);
    EXPECT_FALSE(listener.Finished());
    EXPECT_EQ(QMTextToSpeechEngine::Get(), nullptr);
}

// The program begins setting the synthesiser up on a thread of its own at
// its start; the engine made while that runs (or after it) waits for it and
// then lists its voices and speaks as one that set it up itself.
struct SetUpBegunFirst {
    SetUpBegunFirst() {
        wasSetUp = QPTextToSpeechEngineImp::IsSynthesiserSetUp();
        QPTextToSpeechEngineImp::BeginSynthesiserSetUp();
    }
    bool wasSetUp = false;
};

class QPSynthesiserSetUpOnAThreadTest : private SetUpBegunFirst, public QPTextToSpeechEngineImpTest {
protected:
    bool WasSetUpBefore() const { return wasSetUp; }
};

TEST_F(QPSynthesiserSetUpOnAThreadTest, TheEngineMadeMeanwhileHasTheVoicesAndSpeaks) {
    if (WasSetUpBefore()) GTEST_SKIP() << "the synthesiser is set up in this process already";
    EXPECT_TRUE(QPTextToSpeechEngineImp::IsSynthesiserSetUp());
    ASSERT_FALSE(engine->ListVoices(0, 4).empty());
    ASSERT_FALSE(engine->ListVoices(1, 4).empty());
    const std::string man = engine->ListVoices(0, 2).front();
    const std::vector<int16_t> spoken = Render("The night was dark and stormy.", QMVoiceSpec(man, 2, 2, 0, 2));
    EXPECT_GT(spoken.size(), static_cast<size_t>(imp->GetSampleRate())) << "more than a second of speech";
    // A second start of the set-up changes nothing (the synthesiser varies
    // a little from one rendering to the next).
    QPTextToSpeechEngineImp::BeginSynthesiserSetUp();
    EXPECT_NEAR(double(Render("The night was dark and stormy.", QMVoiceSpec(man, 2, 2, 0, 2)).size()),
                double(spoken.size()), spoken.size() * 0.02);
}

// Without the synthesiser's data the program runs without reading aloud.
TEST(QPTextToSpeechEngineImpNoData, TheEngineDoesNotStartAndNothingCrashes) {
    if (QPTextToSpeechEngineImp::IsSynthesiserSetUp())
        GTEST_SKIP() << "the synthesiser is set up in this process already; the test needs a process of its own";
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "quillmate-no-espeak-data";
    std::filesystem::create_directories(empty);
    const char* saved = std::getenv("ESPEAK_DATA_PATH");
    const std::string restore = saved ? saved : "";
    setenv("ESPEAK_DATA_PATH", empty.c_str(), 1);
    EXPECT_THROW(QPTextToSpeechEngineImp{}, QMTextToSpeechException);
    EXPECT_EQ(QMTextToSpeechEngine::Start([] { return std::make_unique<QPTextToSpeechEngineImp>(); }), nullptr);
    EXPECT_FALSE(QMTextToSpeechEngine::IsAvailable());
    if (saved) {
        setenv("ESPEAK_DATA_PATH", restore.c_str(), 1);
    } else {
        unsetenv("ESPEAK_DATA_PATH");
    }
}

}  // namespace espeak_binding_test
