/*
 * Moves the narrator's check boxes to and from the set of skipped element names, and makes the
 * preview text and new names for actors. The settings hold what is not read, so an element they do
 * not mention loads as checked.
 */
#include "QMSpeechEditNarratorPanel.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "QMVoicePrefs.h"

namespace {

// Changes only a to z, whatever the locale; other bytes, such as those of UTF-8 letters, stay as
// they are.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    });
    return text;
}

// The decimal number at the start of the text after blanks; -1 when there
// is none.
long NumberAt(const std::string& text) {
    size_t at = 0;
    while (at < text.size() && text[at] == ' ') ++at;
    if (at == text.size() || !std::isdigit(static_cast<unsigned char>(text[at]))) return -1;
    long number = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        number = number * 10 + (text[at] - '0');
        if (number > 1000000000L) return -1;  // not a number this sheet made
    }
    return number;
}

}  // namespace

void QMSpeechEditNarratorPanel::LoadElementChecks() {
    const std::set<std::string> skipped = fPrefs.GetSkippedElements();
    for (size_t i = 0; i < fElements.size(); ++i)
        SetElementChecked(static_cast<int32_t>(i), skipped.count(Upper(fElements[i].GetName())) == 0);
}

void QMSpeechEditNarratorPanel::SaveElementChecks() {
    std::set<std::string> skipped;
    // Names are stored in upper case to match the lookup in LoadElementChecks; elements whose
    // names differ only in the case of a to z share one entry.
    for (size_t i = 0; i < fElements.size(); ++i)
        if (IsElementUnchecked(static_cast<int32_t>(i))) skipped.insert(Upper(fElements[i].GetName()));
    fPrefs.SetSkippedElements(std::move(skipped));
}

namespace QMCharacterVoices {

std::string PreviewText(const std::string& actorName) {
    // Without a "(" find gives npos and substr takes the whole name. A blank before the "(" stays:
    // "Ann (UK)" gives "Hello, this is Ann ".
    return "Hello, this is " + actorName.substr(0, actorName.find('('));
}

std::string NewActorName(const std::vector<std::string>& actorNames, const std::string& base) {
    if (base.empty()) return "1";
    // The last character of the base is taken as the separator before the number and left out of
    // the match. With base "Man ", the names "Man 2" and "Man 7" both match "Man" and the result
    // is "Man 8".
    const std::string stem = base.substr(0, base.size() - 1);
    long largest = 0;
    bool any = false;
    for (const std::string& name : actorNames) {
        if (name.rfind(stem, 0) != 0) continue;
        const long number = NumberAt(name.substr(stem.size()));
        if (!any || number > largest) largest = number;
        any = true;
    }
    // When no name starts with the stem, numbering begins at 1.
    return base + std::to_string(any ? largest + 1 : 1);
}

}  // namespace QMCharacterVoices
