#pragma once

// What the speech engine asks of the installed speech synthesiser: its
// voices, and speaking one text at a time. The binding speaks off the main
// thread and reports on it, through the sink the engine gives it. The
// window layer binds the synthesiser (QPTextToSpeechEngineImp); tests bind
// a fake one.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "QMVoiceSpec.h"

struct QMInstalledVoice {
    std::string id;           // how the engine and documents name it
    std::string description;  // what a writer reads in a voice list
    int32_t gender = 3;       // 0 male, 1 female, 3 unknown
    int32_t age = 4;          // 0 child, 1 teen, 2 adult, 3 senior, 4 unknown
};

struct QMSpeechEvent {
    enum class Kind { kWord, kFinished };
    int32_t stream = -1;
    Kind kind = Kind::kFinished;
    // A word's byte offsets into the spoken text.
    int32_t start = 0;
    int32_t end = 0;
};

class QMSpeechEventSink {
public:
    virtual ~QMSpeechEventSink() = default;
    virtual void OnSpeechEvent(const QMSpeechEvent& event) = 0;
};

class QMTextToSpeechBinding {
public:
    virtual ~QMTextToSpeechBinding() = default;

    // The installed voices, in the synthesiser's order.
    virtual const std::vector<QMInstalledVoice>& GetVoices() const = 0;
    // The installed voice that a standard voice key (QMSpeechVoiceKeys)
    // stands for; empty when the key is not one.
    virtual std::string StandardVoice(const std::string& key) const = 0;

    // Main thread. Reports go to the sink, on the main thread, until the
    // binding is destroyed.
    virtual void SetSink(QMSpeechEventSink* sink) = 0;
    // Purges what is being spoken and starts the text with the installed
    // voice; answers the text's stream number, which its reports carry.
    virtual int32_t Speak(const std::string& text, const std::string& voiceId, int32_t rate, int32_t pitch) = 0;
    // Purges what is being spoken; its reports stop.
    virtual void Stop() = 0;
    // Holds the sound where it is, and the reports with it.
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    // A text is being spoken (paused or not).
    virtual bool IsSpeaking() const = 0;
    // Whether a sound device hears the speech; else it is read silently,
    // at its own pace.
    virtual bool IsAudible() const { return true; }
};
