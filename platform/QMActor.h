#pragma once

// A named voice that characters are assigned to for reading aloud. The
// script keeps its actors by value, in order; a character names its actor
// by the actor's name, matched exactly. Its record is the name, then the
// voice settings (voice, rate, pitch) as a nested record.

#include <string>
#include <vector>

#include "QMNameObject.h"
#include "QMVoiceSpec.h"

class QMActor : public QMNameObject {
public:
    QMActor() = default;
    explicit QMActor(std::string name) : QMNameObject(std::move(name)) {}
    QMActor(std::string name, QMVoiceSpec voice) : QMNameObject(std::move(name)), fVoice(std::move(voice)) {}

    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    QMVoiceSpec GetVoiceSpec() const { return fVoice; }
    void SetVoiceSpec(const QMVoiceSpec& voice) { fVoice = voice; }

    // The ten actors a new script starts with: men, women, boys, girls and
    // old voices over the three standard voices, named from the
    // "Additional Strings" list (built-in English names where the list is
    // not loaded). A voice that is not installed is replaced when the actor
    // speaks, so the list serves on any machine.
    static std::vector<QMActor> DefaultActors();

private:
    QMVoiceSpec fVoice;
};
