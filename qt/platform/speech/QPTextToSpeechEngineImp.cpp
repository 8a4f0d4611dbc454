#include "QPTextToSpeechEngineImp.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "QMCodePage.h"
#include "QMNotification.h"
#include "QMNotifyMainThreadFactory.h"
#include "QMSpeechVoiceKeys.h"
#include "QMTextToSpeechEngine.h"
#include "QPNotifyMainThreadFactory.h"
#include "QPSoundOutput.h"
#include "QPSpeechLibraries.h"

namespace {

// Blocks of this many milliseconds: Stop and Pause wait at most one.
constexpr int kBlockMs = 20;

// The voice the program uses where nothing else is asked for, and the
// variants that stand for the three standard voice keys (in the keys'
// order: the second man, the first man, the woman).
constexpr const char* kPreferredVoices[] = {"en-us", "en", "en-gb"};
constexpr std::array<const char*, 3> kStandardVariants = {"m3", "", "f3"};

// The one binding whose worker is speaking: espeak-ng's callback has no
// context of its own.
QPTextToSpeechEngineImp* gSpeaking = nullptr;

std::string LanguageOf(const espeak_VOICE& voice) {
    // A list of (priority byte, name, NUL) pairs; the first is the main one.
    return voice.languages != nullptr && voice.languages[0] != 0 ? std::string(voice.languages + 1) : std::string();
}

int32_t GenderOf(const espeak_VOICE& voice) {
    switch (voice.gender) {
        case 1: return 0;
        case 2: return 1;
        default: return 3;
    }
}

int32_t AgeOf(const espeak_VOICE& voice) {
    if (voice.age == 0) return 2;  // not said: an adult voice
    if (voice.age < 13) return 0;
    if (voice.age < 20) return 1;
    if (voice.age < 60) return 2;
    return 3;
}

std::string VariantName(const espeak_VOICE& variant) {
    // "!v/f3" -> "f3"
    const std::string id = variant.identifier != nullptr ? variant.identifier : "";
    const size_t slash = id.rfind('/');
    return slash == std::string::npos ? id : id.substr(slash + 1);
}

}  // namespace

namespace {

// A letter or digit of the program's code page, or an apostrophe inside a
// word.
bool IsWordByte(const std::string& text, size_t at) {
    const auto c = static_cast<unsigned char>(text[at]);
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    if (c >= 0xC0 && c != 0xD7 && c != 0xF7) return true;
    if (c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9A || c == 0x9C || c == 0x9E || c == 0x9F) return true;
    return (c == '\'' || c == 0x92) && at > 0 && at + 1 < text.size() && IsWordByte(text, at - 1) &&
           IsWordByte(text, at + 1);
}

// Where the word that starts at `start` ends. The synthesiser's own length
// is short or 0 after a letter outside ASCII (a curly quote, a dash), so
// the word is measured in the text; a word the text does not show there
// keeps the synthesiser's length, and 0 when it has none.
int32_t WordEnd(const std::string& text, int32_t start, int32_t reported) {
    const auto size = static_cast<int32_t>(text.size());
    if (start < 0 || start >= size) return start;
    int32_t end = start;
    while (end < size && IsWordByte(text, static_cast<size_t>(end))) ++end;
    if (end > start) return end;
    return std::clamp(start + std::max(reported, 0), start, size);
}

}  // namespace

struct QPSpeechWorkerAccess {
    static int Callback(short* samples, int count, espeak_EVENT* events) {
        QPTextToSpeechEngineImp* self = gSpeaking;
        if (self == nullptr) return 1;
        std::vector<QMSpeechEvent> words;
        for (; events != nullptr && events->type != espeakEVENT_LIST_TERMINATED; ++events) {
            if (events->type != espeakEVENT_WORD) continue;
            // Positions count letters from 1; the program's text has one
            // byte a letter.
            const int32_t start = std::max(0, events->text_position - 1);
            const int32_t end = WordEnd(self->fSpeakingText, start, events->length);
            // No word is spoken where the text has none (the synthesiser
            // reports one at a quotation mark or past the end).
            if (end <= start) continue;
            words.push_back({self->fSpeaking, QMSpeechEvent::Kind::kWord, start, end});
        }
        return self->PlayBlock(samples, samples != nullptr ? count : 0, words) ? 0 : 1;
    }
};

namespace {

// espeak-ng keeps process-wide state and threads that cannot be set up
// again once terminated (a second termination waits for ever): it is
// initialised once per process, by the first engine that finds its data,
// and left running until the process ends.
std::mutex gSynthesiserMutex;
bool gSynthesiserReady = false;

bool InitializeSynthesiser() {
    std::lock_guard lock(gSynthesiserMutex);
    bool& ready = gSynthesiserReady;
    if (ready) return true;
    const QPEspeakCalls* espeak = QPEspeak();
    if (espeak == nullptr) return false;
    espeak->initializePath(nullptr);
    espeak_ng_ERROR_CONTEXT context = nullptr;
    if (espeak->initialize(&context) != ENS_OK) {
        espeak->clearErrorContext(&context);
        return false;
    }
    ready = espeak->initializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, kBlockMs, nullptr) == ENS_OK;
    return ready;
}

// The installed English voices and the default one: the same for the whole
// process, so listed once (reading every voice file), under the
// synthesiser's lock.
struct FoundVoices {
    std::vector<QMInstalledVoice> voices;
    std::string defaultVoice;
};

FoundVoices CollectVoices() {
    FoundVoices found;
    std::string& defaultVoice = found.defaultVoice;
    std::vector<QMInstalledVoice>& voices = found.voices;
    // The synthesiser's file name of a voice is its id: it loads by it.
    std::vector<const espeak_VOICE*> english;
    for (const espeak_VOICE** voice = QPEspeak()->listVoices(nullptr); voice != nullptr && *voice != nullptr; ++voice) {
        if (LanguageOf(**voice).rfind("en", 0) == 0 && (*voice)->identifier != nullptr) english.push_back(*voice);
    }
    for (const char* preferred : kPreferredVoices) {
        for (const espeak_VOICE* voice : english)
            if (defaultVoice.empty() && LanguageOf(*voice) == preferred) defaultVoice = voice->identifier;
    }
    if (defaultVoice.empty() && !english.empty()) defaultVoice = english.front()->identifier;
    std::string baseName;
    for (const espeak_VOICE* voice : english) {
        // A language voice says no gender or age: its sound is a man's.
        const int32_t gender = GenderOf(*voice) == 3 ? 0 : GenderOf(*voice);
        voices.push_back({voice->identifier, voice->name, gender, AgeOf(*voice)});
        if (defaultVoice == voice->identifier) baseName = voice->name;
    }
    if (defaultVoice.empty()) return found;

    // The default voice in each variant.
    espeak_VOICE variants{};
    variants.languages = "variant";
    for (const espeak_VOICE** variant = QPEspeak()->listVoices(&variants); variant != nullptr && *variant != nullptr;
         ++variant) {
        const std::string name = VariantName(**variant);
        if (name.empty() || (*variant)->name == nullptr) continue;
        voices.push_back({defaultVoice + "+" + name, baseName + ", " + (*variant)->name, GenderOf(**variant),
                           AgeOf(**variant)});
    }
    return found;
}

std::optional<FoundVoices> gVoices;

const FoundVoices& VoicesOnce() {
    std::lock_guard lock(gSynthesiserMutex);
    if (!gVoices) gVoices = CollectVoices();
    return *gVoices;
}

}  // namespace

void QPTextToSpeechEngineImp::BeginSynthesiserSetUp() {
    static std::once_flag begun;
    std::call_once(begun, [] {
        // The set-up holds the synthesiser's lock until it is done, so an
        // engine made meanwhile waits for it and finds it ready. Detached:
        // it only loads the libraries and reads the synthesiser's data, and
        // a process that ends first loses nothing.
        std::thread([] {
            if (InitializeSynthesiser()) VoicesOnce();
            QPPulse();
        }).detach();
    });
}

bool QPTextToSpeechEngineImp::IsSynthesiserSetUp() {
    std::lock_guard lock(gSynthesiserMutex);
    return gSynthesiserReady;
}

QPTextToSpeechEngineImp::QPTextToSpeechEngineImp(OutputMaker makeOutput) : fMakeOutput(std::move(makeOutput)) {
    if (!InitializeSynthesiser()) throw QMTextToSpeechException();
    fSampleRate = QPEspeak()->getSampleRate();
    ListVoices();
    if (fVoices.empty()) throw QMTextToSpeechException();
    QPEspeak()->setSynthCallback(&QPSpeechWorkerAccess::Callback);

    if (!fMakeOutput) fMakeOutput = [](int rate) { return QPOpenSoundOutput(rate); };
    fOutput = fMakeOutput(fSampleRate);
    fAudible = fOutput->IsAudible();
    if (QMNotifyMainThreadFactory* factory = QMNotifyMainThreadFactory::Instance()) {
        fNotifier = factory->CreateNotifier(static_cast<QMObserver*>(this));
    } else {
        fNotifier = std::make_unique<QPNotifyMainThread>(static_cast<QMObserver*>(this));
    }
    fWorker = std::thread([this] { Run(); });
}

QPTextToSpeechEngineImp::~QPTextToSpeechEngineImp() {
    {
        std::lock_guard lock(fMutex);
        fQuit = true;
        fLive = -1;
        fPending.reset();
    }
    fWake.notify_all();
    fWorker.join();
    fNotifier.reset();
    fOutput.reset();
}

void QPTextToSpeechEngineImp::ListVoices() {
    const FoundVoices& found = VoicesOnce();
    fVoices = found.voices;
    fDefaultVoice = found.defaultVoice;
}

std::string QPTextToSpeechEngineImp::StandardVoice(const std::string& key) const {
    for (size_t i = 0; i < kStandardVoiceKeys.size(); ++i) {
        std::string narrow;
        for (const wchar_t c : kStandardVoiceKeys[i])
            narrow.push_back(static_cast<char>(c));
        if (narrow != key) continue;
        const std::string variant = kStandardVariants[i];
        return variant.empty() ? fDefaultVoice : fDefaultVoice + "+" + variant;
    }
    return {};
}

int QPTextToSpeechEngineImp::WordsPerMinute(int32_t rate) {
    switch (rate) {
        case 0: return 100;
        case 1: return 140;
        case 2: return 175;
        case 3: return 230;
        default: return 300;
    }
}

int QPTextToSpeechEngineImp::PitchOf(int32_t pitch) {
    switch (pitch) {
        case 0: return 15;
        case 1: return 33;
        case 2: return 50;
        case 3: return 67;
        default: return 85;
    }
}

int32_t QPTextToSpeechEngineImp::Speak(const std::string& text, const std::string& voiceId, int32_t rate,
                                       int32_t pitch) {
    int32_t stream;
    {
        std::lock_guard lock(fMutex);
        stream = fNextStream++;
        fLive = stream;
        fPaused = false;
        fPending = Job{stream, text, QMCodePage::ToUTF8(text), voiceId, rate, pitch};
        // Reports of the purged text that are still on their way are
        // dropped by their stream number.
    }
    fWake.notify_all();
    return stream;
}

void QPTextToSpeechEngineImp::Stop() {
    {
        std::lock_guard lock(fMutex);
        fLive = -1;
        fPaused = false;
        fPending.reset();
    }
    fWake.notify_all();
}

void QPTextToSpeechEngineImp::Pause() {
    std::lock_guard lock(fMutex);
    fPaused = true;
}

void QPTextToSpeechEngineImp::Resume() {
    {
        std::lock_guard lock(fMutex);
        fPaused = false;
    }
    fWake.notify_all();
}

bool QPTextToSpeechEngineImp::IsSpeaking() const {
    std::lock_guard lock(fMutex);
    return fPending.has_value() || (fBusy && fLive == fSpeaking);
}

void QPTextToSpeechEngineImp::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(fMutex);
            fWake.wait(lock, [this] { return fQuit || fPending.has_value(); });
            if (fQuit) return;
            job = std::move(*fPending);
            fPending.reset();
            fBusy = true;
            fSpeaking = job.stream;
            fSpeakingText = job.text;
        }
        SpeakJob(job);
        {
            std::lock_guard lock(fMutex);
            fBusy = false;
            ++fIdleCount;
        }
        fNotifier->Notify();
    }
}

void QPTextToSpeechEngineImp::SpeakJob(const Job& job) {
    if (QPEspeak()->setVoiceByName(job.voice.c_str()) != EE_OK) QPEspeak()->setVoiceByName(fDefaultVoice.c_str());
    QPEspeak()->setParameter(espeakRATE, WordsPerMinute(job.rate), 0);
    QPEspeak()->setParameter(espeakPITCH, PitchOf(job.pitch), 0);
    gSpeaking = this;
    // Plain text: the script's own letters are spoken, never read as
    // markup.
    const espeak_ERROR result = QPEspeak()->synth(job.utf8.c_str(), job.utf8.size() + 1, 0, POS_CHARACTER, 0,
                                             espeakCHARS_UTF8, nullptr, nullptr);
    gSpeaking = nullptr;
    bool live;
    {
        std::lock_guard lock(fMutex);
        live = IsLive(job.stream);
    }
    if (!live) {
        fOutput->Discard();
        return;
    }
    (void)result;
    Post({job.stream, QMSpeechEvent::Kind::kFinished, 0, 0});
}

bool QPTextToSpeechEngineImp::PlayBlock(const short* samples, int count, const std::vector<QMSpeechEvent>& words) {
    {
        std::unique_lock lock(fMutex);
        fWake.wait(lock, [&] { return fQuit || !fPaused || !IsLive(fSpeaking); });
        if (fQuit || !IsLive(fSpeaking)) return false;
    }
    for (const QMSpeechEvent& word : words) Post(word);
    if (count <= 0) return true;
    fOutput->Write(samples, static_cast<size_t>(count));
    if (fOutput->KeepsTime()) return true;
    // Keep the time the block takes to hear, waking at once on Stop.
    const auto lasts = std::chrono::microseconds(static_cast<int64_t>(count) * 1000000 / fSampleRate);
    std::unique_lock lock(fMutex);
    fWake.wait_for(lock, lasts, [&] { return fQuit || !IsLive(fSpeaking); });
    return !fQuit && IsLive(fSpeaking);
}

void QPTextToSpeechEngineImp::Post(const QMSpeechEvent& event) {
    {
        std::lock_guard lock(fMutex);
        fEvents.push_back(event);
    }
    fNotifier->Notify();
}

void QPTextToSpeechEngineImp::Notify(const QMNotification&) {
    // Main thread: hand over what the worker reported, oldest first.
    for (;;) {
        QMSpeechEvent event;
        {
            std::lock_guard lock(fMutex);
            if (fEvents.empty()) break;
            event = fEvents.front();
            fEvents.pop_front();
        }
        if (fSink != nullptr) fSink->OnSpeechEvent(event);
    }
    int idle;
    {
        std::lock_guard lock(fMutex);
        idle = fIdleCount;
        fIdleCount = 0;
    }
    if (idle > 0 && fIdleHandler) fIdleHandler();
}
