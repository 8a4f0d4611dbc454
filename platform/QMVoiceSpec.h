#pragma once

// How a speaker sounds when the script is read aloud: which installed
// voice (its speech-engine id), a voice name kept for the document's other
// platform (stored and copied, never spoken with), the rate and pitch
// (0 to 4), and the gender (0 to 3) and age (0 to 4) the voice stands for.
// Its record is the voice id, the second voice, then rate, pitch, gender
// and age as 32-bit integers.

#include <cstdint>
#include <string>

#include "QMStreamObject.h"

class QMVoiceSpec : public QMStreamObject {
public:
    static constexpr int32_t kDefaultRate = 2;
    static constexpr int32_t kDefaultPitch = 2;
    static constexpr int32_t kDefaultGender = 0;
    static constexpr int32_t kDefaultAge = 2;

    QMVoiceSpec() = default;
    QMVoiceSpec(std::string voiceId, int32_t rate, int32_t pitch, int32_t gender, int32_t age);
    QMVoiceSpec(std::string secondVoice, std::string voiceId, int32_t rate, int32_t pitch, int32_t gender,
                int32_t age);

    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    const std::string& GetVoiceId() const { return fVoiceId; }
    void SetVoiceId(const std::string& id) { fVoiceId = id; }
    const std::string& GetSecondVoice() const { return fSecondVoice; }
    // The second voice first, then the voice id.
    void SetVoices(const std::string& secondVoice, const std::string& voiceId);

    int32_t GetRate() const { return fRate; }
    void SetRate(int32_t rate) { fRate = rate; }
    int32_t GetPitch() const { return fPitch; }
    void SetPitch(int32_t pitch) { fPitch = pitch; }
    int32_t GetGender() const { return fGender; }
    void SetGender(int32_t gender) { fGender = gender; }
    int32_t GetAge() const { return fAge; }
    void SetAge(int32_t age) { fAge = age; }

    friend bool operator==(const QMVoiceSpec& a, const QMVoiceSpec& b) {
        return a.fVoiceId == b.fVoiceId && a.fSecondVoice == b.fSecondVoice && a.fRate == b.fRate &&
               a.fPitch == b.fPitch && a.fGender == b.fGender && a.fAge == b.fAge;
    }

private:
    std::string fVoiceId;
    std::string fSecondVoice;
    int32_t fRate = kDefaultRate;
    int32_t fPitch = kDefaultPitch;
    int32_t fGender = kDefaultGender;
    int32_t fAge = kDefaultAge;
};

// The fixed English name of each value, and back. A value outside its
// table gives an empty name; a name that is not in the table (compared
// exactly, letter case included) gives the default value of its kind.
//
//   value  rate         pitch        gender         age
//   0      "Very Slow"  "Very Low"   "Male"         "Toddler"
//   1      "Slow"       "Low"        "Female"       "Youth"
//   2      "Medium"     "Normal"     "Neutral"      "Adult"
//   3      "Fast"       "High"       "All Genders"  "Old"
//   4      "Very Fast"  "Very High"                 "All Ages"
std::string QMRateName(int32_t rate);
std::string QMPitchName(int32_t pitch);
std::string QMGenderName(int32_t gender);
std::string QMAgeName(int32_t age);
int32_t QMRateFromName(const std::string& name);
int32_t QMPitchFromName(const std::string& name);
int32_t QMGenderFromName(const std::string& name);
int32_t QMAgeFromName(const std::string& name);
