/*
 * Chooses an installed voice for a text, hands both to the binding, and passes the binding's
 * reports to the callback of the newest text. Start makes the one engine, which gEngine holds
 * until Shutdown. Speak replaces the target and the stream number, and OnSpeechEvent drops reports
 * that carry another number. While paused, reports queue in fHeld until Resume delivers them in
 * order. The engine does not own its target: a callback's destructor removes it through Forget.
 */
#include "QMTextToSpeechEngine.h"

#include <utility>

#include <stdexcept>

#include "QMLog.h"

namespace {

QMTextToSpeechEngine* gEngine = nullptr;

bool GenderMatches(const QMInstalledVoice& voice, int32_t gender) {
    // Both 2 and kAnyGender take any voice, so a voice of unknown gender (3) is found only through
    // them.
    if (gender == 2 || gender == QMTextToSpeechEngine::kAnyGender) return true;
    return voice.gender == gender;
}

// Ages outside 0 to 3 other than "any" ask for an adult voice.
bool AgeMatches(const QMInstalledVoice& voice, int32_t age) {
    if (age == QMTextToSpeechEngine::kAnyAge) return true;
    // An age of 7 or -1 becomes 2, adult. A voice whose own age is unknown (4) matches only
    // kAnyAge.
    const int32_t wanted = (age >= 0 && age <= 3) ? age : 2;
    return voice.age == wanted;
}

}  // namespace

QMSpeechCallbackObject::~QMSpeechCallbackObject() {
    // A callback may outlive the engine, and then there is nothing to forget it.
    if (gEngine != nullptr) gEngine->Forget(this);
}

QMTextToSpeechEngine::QMTextToSpeechEngine(std::unique_ptr<QMTextToSpeechBinding> binding) {
    if (gEngine != nullptr) throw std::runtime_error("More than one text-to-speech object cannot be created.");
    if (!binding) throw QMTextToSpeechException();
    fBinding = std::move(binding);
    fBinding->SetSink(this);
    // Set last: when a constructor throws, the destructor does not run, so nothing would clear the
    // pointer.
    gEngine = this;
}

QMTextToSpeechEngine::~QMTextToSpeechEngine() {
    // The target and the sink are cleared before the binding goes, so a report sent while it shuts
    // down reaches no callback.
    fTarget = nullptr;
    fBinding->SetSink(nullptr);
    fBinding.reset();
    if (gEngine == this) gEngine = nullptr;
}

QMTextToSpeechEngine* QMTextToSpeechEngine::Get() { return gEngine; }

bool QMTextToSpeechEngine::IsAvailable() { return gEngine != nullptr; }

QMTextToSpeechEngine* QMTextToSpeechEngine::Start(
    const std::function<std::unique_ptr<QMTextToSpeechBinding>()>& makeBinding) {
    // A second call answers the existing engine and never calls makeBinding.
    if (gEngine != nullptr) return gEngine;
    try {
        std::unique_ptr<QMTextToSpeechBinding> binding = makeBinding();
        if (!binding) return nullptr;
        // Owned through gEngine until Shutdown.
        new QMTextToSpeechEngine(std::move(binding));
    } catch (const QMTextToSpeechException&) {
        QMLog::Warning("Reading aloud is off: the speech synthesiser could not start.");
    }
    return gEngine;
}

// The destructor clears gEngine, so a repeated call deletes null, which does nothing.
void QMTextToSpeechEngine::Shutdown() { delete gEngine; }

// The result points into the binding's own list, so it is meant for use at once and not for
// keeping.
const QMInstalledVoice* QMTextToSpeechEngine::FindVoice(const std::string& id) const {
    for (const QMInstalledVoice& voice : fBinding->GetVoices())
        if (voice.id == id) return &voice;
    return nullptr;
}

// An id that is installed wins over a standard key of the same text, and a key counts only when
// the voice it stands for is itself in the list.
std::string QMTextToSpeechEngine::InstalledId(const std::string& id) const {
    if (FindVoice(id) != nullptr) return id;
    const std::string standard = fBinding->StandardVoice(id);
    return FindVoice(standard) != nullptr ? standard : std::string();
}

int32_t QMTextToSpeechEngine::GetVoiceGender(const std::string& voiceId) const {
    const QMInstalledVoice* voice = FindVoice(voiceId);
    if (voice == nullptr || (voice->gender != 0 && voice->gender != 1)) return 3;
    return voice->gender;
}

int32_t QMTextToSpeechEngine::GetVoiceAge(const std::string& voiceId) const {
    const QMInstalledVoice* voice = FindVoice(voiceId);
    if (voice == nullptr || voice->age < 0 || voice->age > 3) return 4;
    return voice->age;
}

std::vector<std::string> QMTextToSpeechEngine::ListVoices(int32_t gender, int32_t age) const {
    std::vector<std::string> ids;
    for (const QMInstalledVoice& voice : fBinding->GetVoices())
        if (GenderMatches(voice, gender) && AgeMatches(voice, age)) ids.push_back(voice.id);
    return ids;
}

std::string QMTextToSpeechEngine::GetVoiceIdForDescription(const std::string& description) const {
    // When several voices share a description, the first in the list is taken.
    for (const QMInstalledVoice& voice : fBinding->GetVoices())
        if (voice.description == description) return voice.id;
    return {};
}

std::string QMTextToSpeechEngine::GetVoiceDescription(const std::string& voiceId) const {
    const QMInstalledVoice* voice = FindVoice(voiceId);
    return voice ? voice->description : std::string();
}

std::string QMTextToSpeechEngine::VoiceIdFromText(const std::string& text) const {
    const std::string id = GetVoiceIdForDescription(text);
    return id.empty() ? text : id;
}

std::string QMTextToSpeechEngine::VoiceDescriptionFromText(const std::string& text) const {
    const QMInstalledVoice* voice = FindVoice(text);
    return voice ? voice->description : text;
}

std::string QMTextToSpeechEngine::ValidateVoice(const QMVoiceSpec& spec) const {
    const std::string installed = InstalledId(spec.GetVoiceId());
    if (!installed.empty()) return installed;
    // The search widens step by step. For a female teen (1, 1) with only an adult woman installed,
    // the first list is empty and the second, for any age, finds her.
    std::vector<std::string> ids = ListVoices(spec.GetGender(), spec.GetAge());
    if (ids.empty()) ids = ListVoices(spec.GetGender(), kAnyAge);
    if (ids.empty()) ids = ListVoices(kAnyGender, kAnyAge);
    if (ids.empty()) throw QMTextToSpeechException();
    return ids.front();
}

QMVoiceSpec QMTextToSpeechEngine::ResolveVoiceSpec(const QMVoiceSpec& spec) const {
    QMVoiceSpec resolved = spec;
    // A missing voice is replaced by a male adult one, whatever gender and
    // age were asked for.
    QMVoiceSpec probe;
    probe.SetVoiceId(spec.GetVoiceId());
    const std::string id = ValidateVoice(probe);
    if (id != spec.GetVoiceId()) {
        resolved.SetVoiceId(id);
        // A standard voice key names the voice the writer chose: its rate
        // and pitch stay.
        if (id != fBinding->StandardVoice(spec.GetVoiceId())) {
            resolved.SetRate(QMVoiceSpec::kDefaultRate);
            resolved.SetPitch(QMVoiceSpec::kDefaultPitch);
        }
    }
    return resolved;
}

bool QMTextToSpeechEngine::Speak(const std::string& text, const QMVoiceSpec& spec, QMSpeechCallbackObject* callback) {
    QMVoiceSpec resolved;
    try {
        // The voice is chosen before anything changes, so when this fails the text being spoken
        // keeps its callback, its held reports and its pause.
        resolved = ResolveVoiceSpec(spec);
    } catch (const QMTextToSpeechException&) {
        return false;
    }
    // Held reports belong to the text before and are dropped. The pause is lifted too, so that the
    // new text does not start on a paused binding.
    fHeld.clear();
    if (fPaused) {
        fBinding->Resume();
        fPaused = false;
    }
    // The exchange clears fTarget before the call, so the engine no longer points to the old
    // callback while that reacts. A callback that replaces its own text is not told of a
    // cancellation.
    if (fTarget != nullptr && fTarget != callback) std::exchange(fTarget, nullptr)->OnSpeechCancelled();
    fTarget = callback;
    fStream = fBinding->Speak(text, resolved.GetVoiceId(), resolved.GetRate(), resolved.GetPitch());
    return true;
}

void QMTextToSpeechEngine::Stop() {
    // The callback is let go without OnSpeechCancelled, which only a new text from another
    // callback brings about.
    fTarget = nullptr;
    fHeld.clear();
    if (fPaused) {
        fBinding->Resume();
        fPaused = false;
    }
    fBinding->Stop();
    fStream = -1;
}

void QMTextToSpeechEngine::Pause() {
    // With nothing being spoken the engine does not enter the paused state, so no later report is
    // held back by it.
    if (fPaused || !fBinding->IsSpeaking()) return;
    fBinding->Pause();
    fPaused = true;
}

void QMTextToSpeechEngine::Resume() {
    if (fPaused) {
        fBinding->Resume();
        fPaused = false;
    }
    // This has to follow the clearing of fPaused, because the delivery loop runs only while not
    // paused.
    DeliverQueued();
}

void QMTextToSpeechEngine::OnSpeechEvent(const QMSpeechEvent& event) {
    if (event.stream != fStream) return;  // a purged text's
    if (fPaused) {
        fHeld.push_back(event);
        return;
    }
    Deliver(event);
}

void QMTextToSpeechEngine::DeliverQueued() {
    // A callback may pause, stop or start another text from inside a report, so both conditions
    // are checked again for each event.
    while (!fHeld.empty() && !fPaused) {
        // Copied and removed before delivery, since the callback can empty the queue through Speak
        // or Stop.
        const QMSpeechEvent event = fHeld.front();
        fHeld.pop_front();
        if (event.stream == fStream) Deliver(event);
    }
}

void QMTextToSpeechEngine::Deliver(const QMSpeechEvent& event) {
    QMSpeechCallbackObject* target = fTarget;
    if (target == nullptr) return;
    if (event.kind == QMSpeechEvent::Kind::kWord) {
        target->OnWordBoundary(event.start, event.end);
    } else {
        target->OnSpeechFinished();
    }
}

void QMTextToSpeechEngine::Forget(QMSpeechCallbackObject* callback) {
    // Destroying a callback that is not the current target changes nothing. For the current one
    // the speech goes on, but its reports end in Deliver.
    if (fTarget == callback) fTarget = nullptr;
}
