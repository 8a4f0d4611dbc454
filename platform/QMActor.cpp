#include "QMActor.h"

#include <array>

#include "QMIStream.h"
#include "QMOStream.h"
#include "QMSpeechVoiceKeys.h"
#include "QMStringResourceKeys.h"

namespace {

struct ActorRow {
    const char* name;  // where the string list is not loaded
    int32_t gender;
    int32_t age;
    int32_t rate;
    int32_t pitch;
};

// In the order of kDefaultActorVoices, which gives each row its voice.
constexpr std::array<ActorRow, 10> kActorRows = {{
    {"Man 1", 0, 2, 2, 2},
    {"Man 2", 0, 2, 2, 2},
    {"Woman 1", 1, 2, 2, 2},
    {"Woman 2", 1, 2, 3, 2},
    {"Boy 1", 0, 1, 2, 4},
    {"Boy 2", 0, 1, 1, 3},
    {"Girl 1", 1, 1, 2, 4},
    {"Girl 2", 1, 1, 1, 4},
    {"Old Man", 0, 3, 1, 1},
    {"Old Woman", 1, 3, 1, 1},
}};

// The first of the ten names in the "Additional Strings" list.
constexpr size_t kFirstActorNameKey = 256;

// The voice keys are plain ASCII: each wide character is one narrow one.
std::string Narrow(std::wstring_view wide) {
    std::string narrow;
    for (const wchar_t c : wide) narrow.push_back(static_cast<char>(c));
    return narrow;
}

}  // namespace

void QMActor::Read(QMIStream& in) {
    QMNameObject::Read(in);
    in.ReadObject(fVoice);
}

void QMActor::Write(QMOStream& out) const {
    QMNameObject::Write(out);
    out.WriteObject(fVoice);
}

std::vector<QMActor> QMActor::DefaultActors() {
    std::vector<QMActor> actors;
    for (size_t i = 0; i < kActorRows.size(); ++i) {
        const ActorRow& row = kActorRows[i];
        std::string name = QMStringKeys::kAdditionalStrings[kFirstActorNameKey + i].GetResourceString();
        if (name.empty()) name = row.name;
        const std::string voice = Narrow(kStandardVoiceKeys[static_cast<size_t>(kDefaultActorVoices[i])]);
        actors.emplace_back(std::move(name), QMVoiceSpec(voice, row.rate, row.pitch, row.gender, row.age));
    }
    return actors;
}
