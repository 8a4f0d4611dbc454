#pragma once

// The program's one speech engine. It lists the installed voices, finds a
// voice for the voice settings asked for (a voice that is not installed is
// replaced by one of the gender and age it stands for), and speaks one
// text at a time with a voice, rate and pitch, telling a callback object
// on the main thread when a word starts and when the text has been
// spoken. A new text purges the one before, so only the newest text's
// reports ever arrive.
//
// The engine speaks through a binding (QMTextToSpeechBinding) that the
// window layer makes over the installed speech synthesiser; tests give it
// a fake one. The start-up makes the engine; when the synthesiser cannot
// start, the program runs without one (Get() is null, IsAvailable() false)
// and offers no reading aloud.
//
// Documents keep each actor's voice under the name the engine lists for
// it (ListedName, StoredName), so that a file carries names a writer
// recognises; without an engine every name passes unchanged.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QMException.h"
#include "QMTextToSpeechBinding.h"
#include "QMVoiceSpec.h"

// The synthesiser cannot start, or no voice is installed.
class QMTextToSpeechException : public QMException {
public:
    QMTextToSpeechException() : QMException("error", 0) {}
};

// Told on the main thread about the text it asked the engine to speak.
// Destroying it takes it off the engine, so no report reaches it after.
class QMSpeechCallbackObject {
public:
    virtual ~QMSpeechCallbackObject();
    // The whole text has been spoken.
    virtual void OnSpeechFinished() = 0;
    // The word now spoken: byte offsets into the spoken text.
    virtual void OnWordBoundary(int32_t start, int32_t end) = 0;
    // Another text took the engine over: this one is spoken no further.
    virtual void OnSpeechCancelled() {}
};

class QMTextToSpeechEngine : public QMSpeechEventSink {
public:
    // Voice filters: a gender of 2 or 3 and an age of 4 take any voice.
    static constexpr int32_t kAnyGender = 3;
    static constexpr int32_t kAnyAge = 4;

    // Throws std::runtime_error when an engine exists already; rethrows
    // the binding's QMTextToSpeechException (IsAvailable then answers
    // false).
    explicit QMTextToSpeechEngine(std::unique_ptr<QMTextToSpeechBinding> binding);
    ~QMTextToSpeechEngine() override;
    QMTextToSpeechEngine(const QMTextToSpeechEngine&) = delete;
    QMTextToSpeechEngine& operator=(const QMTextToSpeechEngine&) = delete;

    // Null before the start-up made the engine and after it is gone.
    static QMTextToSpeechEngine* Get();
    // False once making the engine failed.
    static bool IsAvailable();
    // Makes the engine over the binding the factory gives; a synthesiser
    // that cannot start leaves the program without one. Answers the engine
    // or null.
    static QMTextToSpeechEngine* Start(const std::function<std::unique_ptr<QMTextToSpeechBinding>()>& makeBinding);
    static void Shutdown();

    // 1 female, 0 male, 3 not installed or neither.
    int32_t GetVoiceGender(const std::string& voiceId) const;
    // 0 to 3, or 4 when not installed or unknown.
    int32_t GetVoiceAge(const std::string& voiceId) const;
    // The ids of the voices of that gender and age, in the synthesiser's
    // order.
    std::vector<std::string> ListVoices(int32_t gender, int32_t age) const;
    std::string GetVoiceIdForDescription(const std::string& description) const;
    std::string GetVoiceDescription(const std::string& voiceId) const;
    // The id of the voice listed under the text, else the text itself.
    std::string VoiceIdFromText(const std::string& text) const;
    // The listed name of the voice with that id, else the text itself.
    std::string VoiceDescriptionFromText(const std::string& text) const;

    // An installed voice for the settings: their own when installed
    // (a standard voice key counts as the voice it stands for), else the
    // first of its gender and age, of its gender, or of all. Throws
    // QMTextToSpeechException when no voice is installed.
    std::string ValidateVoice(const QMVoiceSpec& spec) const;
    // A copy whose voice is installed. A voice that had to be replaced by
    // another gets the replacement with the normal rate and pitch.
    QMVoiceSpec ResolveVoiceSpec(const QMVoiceSpec& spec) const;

    // Starts speaking the text (program code page) and purges what was
    // being spoken. False when no voice could be chosen.
    bool Speak(const std::string& text, const QMVoiceSpec& spec, QMSpeechCallbackObject* callback);
    // Stops and discards everything queued; the stopped text reports
    // nothing more.
    void Stop();
    // Only while speaking; reports wait until Resume.
    void Pause();
    void Resume();
    bool IsPaused() const { return fPaused; }

    // For the document format.
    static std::string ListedName(const std::string& stored) {
        return Get() ? Get()->VoiceDescriptionFromText(stored) : stored;
    }
    static std::string StoredName(const std::string& listed) {
        return Get() ? Get()->VoiceIdFromText(listed) : listed;
    }

    QMTextToSpeechBinding& GetBinding() { return *fBinding; }

    // QMSpeechEventSink, main thread: the binding's reports.
    void OnSpeechEvent(const QMSpeechEvent& event) override;

private:
    friend class QMSpeechCallbackObject;
    const QMInstalledVoice* FindVoice(const std::string& id) const;
    // The installed id the text names: itself, or the voice a standard
    // voice key stands for; empty when neither.
    std::string InstalledId(const std::string& id) const;
    void Deliver(const QMSpeechEvent& event);
    void DeliverQueued();
    void Forget(QMSpeechCallbackObject* callback);

    std::unique_ptr<QMTextToSpeechBinding> fBinding;
    QMSpeechCallbackObject* fTarget = nullptr;
    int32_t fStream = -1;
    bool fPaused = false;
    // Reports that came while paused, delivered on Resume.
    std::deque<QMSpeechEvent> fHeld;
};
