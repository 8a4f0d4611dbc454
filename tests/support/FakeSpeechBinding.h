/*
 * Speak logs its arguments and hands out a new stream number; Report later passes an event bearing
 * such a number to the sink last given to SetSink. In between, plain flags hold the playing state,
 * so nothing advances until a test calls for it. An event reported while no sink is set is
 * dropped.
 */
#pragma once

// A speech binding without a synthesiser: a fixed voice list, and a record
// of what it was asked to speak. Reports are sent by hand (Report).

#include <string>
#include <utility>
#include <vector>

#include "QMTextToSpeechBinding.h"

class FakeSpeechBinding : public QMTextToSpeechBinding {
public:
    struct Spoken {
        std::string text;
        std::string voice;
        int32_t rate;
        int32_t pitch;
    };

    explicit FakeSpeechBinding(std::vector<QMInstalledVoice> voices,
                               std::vector<std::pair<std::string, std::string>> standard = {})
        : fVoices(std::move(voices)), fStandard(std::move(standard)) {}

    const std::vector<QMInstalledVoice>& GetVoices() const override { return fVoices; }
    std::string StandardVoice(const std::string& key) const override {
        // The first pair with a matching key wins; an unknown key gives an empty string.
        for (const auto& [from, to] : fStandard)
            if (from == key) return to;
        return {};
    }
    void SetSink(QMSpeechEventSink* sink) override { fSink = sink; }
    int32_t Speak(const std::string& text, const std::string& voice, int32_t rate, int32_t pitch) override {
        spoken.push_back({text, voice, rate, pitch});
        speaking = true;
        paused = false;
        return ++fStream;
    }
    void Stop() override {
        speaking = false;
        ++stops;
    }
    void Pause() override { paused = true; }
    void Resume() override { paused = false; }
    bool IsSpeaking() const override { return speaking; }

    // The synthesiser's report for the newest text (or an older one).
    void Report(QMSpeechEvent::Kind kind, int32_t start = 0, int32_t end = 0, int32_t streamsBack = 0) {
        // Only a finish of the newest stream clears the flag, and it does so before the sink is
        // called. A late finish of an older one still reaches the sink.
        if (kind == QMSpeechEvent::Kind::kFinished && streamsBack == 0) speaking = false;
        if (fSink != nullptr) fSink->OnSpeechEvent({fStream - streamsBack, kind, start, end});
    }
    void Finish() { Report(QMSpeechEvent::Kind::kFinished); }

    std::vector<Spoken> spoken;
    bool speaking = false;
    bool paused = false;
    int stops = 0;

private:
    std::vector<QMInstalledVoice> fVoices;
    std::vector<std::pair<std::string, std::string>> fStandard;
    QMSpeechEventSink* fSink = nullptr;
    // Raised before it is returned: the first Speak yields 101, the second 102, and streamsBack 1
    // then names 101.
    int32_t fStream = 100;
};
