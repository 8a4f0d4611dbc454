/*
 * Checks a name typed for a non-speaking character and suggests one that is free. Both jobs work
 * on the list from QMScene::GetCastList, which may first have a stale cast rebuilt, so they judge
 * the scene by its current text. The check shows its own alert, and the caller needs only the
 * result.
 */
#include "QMNonSpeakingCast.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>

#include "QMAlert.h"
#include "QMDialogTypes.h"
#include "QMScene.h"
#include "QMStringUtilities.h"

namespace {

constexpr std::string_view kNewCharacter = "NEW CHARACTER";

std::string ToUpper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// The decimal number after "NEW CHARACTER"; 1 when none can be read. A
// number too large to count on is held below the largest, so that the
// next one can still be made.
long NumberAfterPrefix(const std::string& name) {
    // The name must start with the prefix: substr throws when the name is shorter than it.
    // SuggestNonSpeakingName tests this before calling.
    const std::string rest = name.substr(kNewCharacter.size());
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(rest.c_str(), &end, 10);
    // strtol skips leading blanks and stops at the first character that is no digit: " 7B" gives
    // 7, while "S" or nothing gives 1.
    if (end == rest.c_str()) return 1;
    if (errno == ERANGE || number >= LONG_MAX) return LONG_MAX - 1;
    return number;
}

}  // namespace

std::string QMBlankNonSpeakingNameText() { return "Non-speaking characters cannot have blank names"; }

std::string QMNameAlreadyInSceneText(const std::string& name) { return ToUpper(name) + " is already in the scene"; }

bool IsInSceneCast(const QMScene& scene, const std::string& name) {
    const std::string wanted = ToUpper(name);
    // Held in a local because entries refers into it.
    const QMCastEntryList cast = scene.GetCastList();
    const auto& entries = cast.GetEntries();
    // Entry names are compared as they stand, so they match only when stored in capitals.
    return std::any_of(entries.begin(), entries.end(), [&](const QMCastEntry& e) { return e.name == wanted; });
}

bool CheckNonSpeakingCharacterName(const std::string& name, const QMScene& scene) {
    // A name of blanks would show as an empty line in the cast.
    std::string trimmed = name;
    Trim(trimmed, " \t\r\n");
    if (trimmed.empty()) {
        ShowAlert(QMBlankNonSpeakingNameText(), {}, kQMAlertButtonsOK, WarningDialogType());
        return false;
    }
    if (IsInSceneCast(scene, name)) {
        ShowAlert(QMNameAlreadyInSceneText(name), {}, kQMAlertButtonsOK, WarningDialogType());
        return false;
    }
    return true;
}

std::string SuggestNonSpeakingName(const QMScene& scene) {
    const QMCastEntryList cast = scene.GetCastList();
    bool found = false;
    long highest = 0;
    for (const QMCastEntry& entry : cast.GetEntries()) {
        if (entry.name.compare(0, kNewCharacter.size(), kNewCharacter) != 0) continue;
        const long number = NumberAfterPrefix(entry.name);
        // With "NEW CHARACTER" and "NEW CHARACTER 4" in the cast, highest goes from 1 to 4 and the
        // suggestion is "NEW CHARACTER 5".
        highest = found ? std::max(highest, number) : number;
        found = true;
    }
    if (!found) return std::string(kNewCharacter);
    return std::string(kNewCharacter) + " " + std::to_string(highest + 1);
}
