#pragma once

// The speech engine's binding over espeak-ng. The synthesiser renders into
// memory on a worker thread of the binding's own (espeak-ng is not
// thread-safe, so only that thread speaks); the worker plays the samples
// through a sound output and hands the word and end reports to the main
// thread through a main-thread notifier, where they reach the engine in
// order. Stop and Pause take effect between two short blocks of samples
// (a few tens of milliseconds).
//
// The voices are espeak-ng's English voices, and the default English
// voice in each of its voice variants (female, male, old and the others);
// a voice's id is the synthesiser's voice name, "+variant" for a variant.
// Rate and pitch 0 to 4 map onto the synthesiser's words a minute and
// pitch.
//
// Construction throws QMTextToSpeechException when the synthesiser or its
// data cannot be found, or when it lists no voice.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "QMObserver.h"
#include "QMTextToSpeechBinding.h"

class QMNotifyMainThread;
class QPSoundOutput;

class QPTextToSpeechEngineImp : public QMTextToSpeechBinding, private QMObserver {
public:
    // Makes the output once the synthesiser's sample rate is known;
    // without one, the desktop's sound server or the null output.
    using OutputMaker = std::function<std::unique_ptr<QPSoundOutput>(int sampleRate)>;
    explicit QPTextToSpeechEngineImp(OutputMaker makeOutput = {});
    ~QPTextToSpeechEngineImp() override;

    const std::vector<QMInstalledVoice>& GetVoices() const override { return fVoices; }
    std::string StandardVoice(const std::string& key) const override;
    void SetSink(QMSpeechEventSink* sink) override { fSink = sink; }
    int32_t Speak(const std::string& text, const std::string& voiceId, int32_t rate, int32_t pitch) override;
    void Stop() override;
    void Pause() override;
    void Resume() override;
    bool IsSpeaking() const override;

    int GetSampleRate() const { return fSampleRate; }
    // Whether a sound device hears the speech (else it is read silently).
    bool IsAudible() const override { return fAudible; }
    // Main thread: called each time the worker has left a text, spoken
    // to its end or stopped.
    void SetIdleHandler(std::function<void()> handler) { fIdleHandler = std::move(handler); }

    // Whether this process set the synthesiser up already (it stays so).
    static bool IsSynthesiserSetUp();
    // Begins setting the synthesiser up (reading its phoneme and language
    // data) on a thread of its own, so that the engine made later at the
    // start-up finds it ready instead of reading the data itself; the
    // engine's own set-up waits for it to finish. Once per process.
    static void BeginSynthesiserSetUp();
    // The synthesiser's rate (words a minute) and pitch (0 to 100) for
    // the voice settings' 0 to 4.
    static int WordsPerMinute(int32_t rate);
    static int PitchOf(int32_t pitch);

private:
    struct Job {
        int32_t stream;
        std::string text;  // the program's text, one byte a letter
        std::string utf8;
        std::string voice;
        int32_t rate;
        int32_t pitch;
    };

    void Notify(const QMNotification& notification) override;
    void ListVoices();
    void Run();
    void SpeakJob(const Job& job);
    friend struct QPSpeechWorkerAccess;
    // Worker: plays one block and reports the words that start in it;
    // false when the text was stopped.
    bool PlayBlock(const short* samples, int count, const std::vector<QMSpeechEvent>& words);
    bool IsLive(int32_t stream) const { return stream == fLive; }
    void Post(const QMSpeechEvent& event);

    std::vector<QMInstalledVoice> fVoices;
    std::string fDefaultVoice;
    int fSampleRate = 0;
    bool fAudible = false;
    QMSpeechEventSink* fSink = nullptr;
    std::function<void()> fIdleHandler;
    std::unique_ptr<QMNotifyMainThread> fNotifier;

    mutable std::mutex fMutex;
    std::condition_variable fWake;
    std::optional<Job> fPending;
    int32_t fNextStream = 0;
    int32_t fLive = -1;  // the text that may still sound; -1 none
    bool fBusy = false;
    bool fPaused = false;
    bool fQuit = false;
    std::deque<QMSpeechEvent> fEvents;
    int fIdleCount = 0;  // worker idle reports not yet handed over

    // Worker only.
    std::unique_ptr<QPSoundOutput> fOutput;
    OutputMaker fMakeOutput;
    int32_t fSpeaking = -1;
    std::string fSpeakingText;  // the text of fSpeaking
    std::thread fWorker;
};
