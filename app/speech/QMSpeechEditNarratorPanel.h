#pragma once

// The model of the voices sheet's Narrator page: which element types the
// narrator reads. The page shows one check box per element of the
// script's list, in order; a checked element type is read aloud. Loading
// checks every element whose upper-case name the voice settings do not
// skip; saving stores the upper-case names of the unchecked ones, in
// place in the settings it was given.

#include <cstdint>
#include <vector>

#include "QMElement.h"

class QMVoicePrefs;

class QMSpeechEditNarratorPanel {
public:
    QMSpeechEditNarratorPanel(std::vector<QMElement> elements, QMVoicePrefs& prefs)
        : fElements(std::move(elements)), fPrefs(prefs) {}
    virtual ~QMSpeechEditNarratorPanel() = default;

    virtual void SetElementChecked(int32_t index, bool checked) = 0;
    virtual bool IsElementUnchecked(int32_t index) = 0;

    void LoadElementChecks();
    void SaveElementChecks();

    const std::vector<QMElement>& GetElements() const { return fElements; }
    QMVoicePrefs& GetPrefs() { return fPrefs; }

private:
    std::vector<QMElement> fElements;
    QMVoicePrefs& fPrefs;
};

// The voices sheet's other rules that are not about controls.
namespace QMCharacterVoices {

// What Preview says for an actor: the name up to its first "(".
std::string PreviewText(const std::string& actorName);
// A name for a new actor: the base with the next free number, counting
// the numbers that actors named after the base already carry.
std::string NewActorName(const std::vector<std::string>& actorNames, const std::string& base);

}  // namespace QMCharacterVoices
