/*
 * Stores a voice's settings as a stream record and translates its numbers to and from their fixed
 * names. Two templates do the lookups for the four kinds of value, each over its own table. The
 * numbers are not range-checked when set or read, so an out-of-range one is kept as it is and
 * shows up only as an empty name.
 */
#include "QMVoiceSpec.h"

#include <array>
#include <string_view>

#include "QMIStream.h"
#include "QMOStream.h"

namespace {

// An entry's position in these four tables is the number kept in records, so reordering them would
// change what stored voices mean. New names can only go at the end.
constexpr std::array<std::string_view, 5> kRates = {"Very Slow", "Slow", "Medium", "Fast", "Very Fast"};
constexpr std::array<std::string_view, 5> kPitches = {"Very Low", "Low", "Normal", "High", "Very High"};
constexpr std::array<std::string_view, 4> kGenders = {"Male", "Female", "Neutral", "All Genders"};
constexpr std::array<std::string_view, 5> kAges = {"Toddler", "Youth", "Adult", "Old", "All Ages"};

template <size_t N>
std::string NameOf(const std::array<std::string_view, N>& names, int32_t value) {
    // The limit is the table's own length: 4 is "All Ages" for an age, but is past the end for a
    // gender, which has four names.
    if (value < 0 || static_cast<size_t>(value) >= N) return {};
    return std::string(names[static_cast<size_t>(value)]);
}

template <size_t N>
int32_t ValueOf(const std::array<std::string_view, N>& names, const std::string& name, int32_t fallback) {
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<int32_t>(i);
    return fallback;
}

}  // namespace

// The second voice is left empty by this form.
QMVoiceSpec::QMVoiceSpec(std::string voiceId, int32_t rate, int32_t pitch, int32_t gender, int32_t age)
    : fVoiceId(std::move(voiceId)), fRate(rate), fPitch(pitch), fGender(gender), fAge(age) {}

QMVoiceSpec::QMVoiceSpec(std::string secondVoice, std::string voiceId, int32_t rate, int32_t pitch,
                         int32_t gender, int32_t age)
    : fVoiceId(std::move(voiceId)),
      fSecondVoice(std::move(secondVoice)),
      fRate(rate),
      fPitch(pitch),
      fGender(gender),
      fAge(age) {}

void QMVoiceSpec::SetVoices(const std::string& secondVoice, const std::string& voiceId) {
    fSecondVoice = secondVoice;
    fVoiceId = voiceId;
}

void QMVoiceSpec::Read(QMIStream& in) {
    // The order must match Write exactly, both strings and then the four integers, or later fields
    // would be read from the wrong bytes.
    in.ReadString(fVoiceId).ReadString(fSecondVoice);
    in.ReadInt32(fRate).ReadInt32(fPitch).ReadInt32(fGender).ReadInt32(fAge);
}

void QMVoiceSpec::Write(QMOStream& out) const {
    out.WriteString(fVoiceId).WriteString(fSecondVoice);
    out.WriteInt32(fRate).WriteInt32(fPitch).WriteInt32(fGender).WriteInt32(fAge);
}

std::string QMRateName(int32_t rate) { return NameOf(kRates, rate); }
std::string QMPitchName(int32_t pitch) { return NameOf(kPitches, pitch); }
std::string QMGenderName(int32_t gender) { return NameOf(kGenders, gender); }
std::string QMAgeName(int32_t age) { return NameOf(kAges, age); }

// "Fast" gives 3, while "fast" matches nothing and falls back to 2, the medium rate.
int32_t QMRateFromName(const std::string& name) { return ValueOf(kRates, name, QMVoiceSpec::kDefaultRate); }
int32_t QMPitchFromName(const std::string& name) { return ValueOf(kPitches, name, QMVoiceSpec::kDefaultPitch); }
int32_t QMGenderFromName(const std::string& name) { return ValueOf(kGenders, name, QMVoiceSpec::kDefaultGender); }
int32_t QMAgeFromName(const std::string& name) { return ValueOf(kAges, name, QMVoiceSpec::kDefaultAge); }
