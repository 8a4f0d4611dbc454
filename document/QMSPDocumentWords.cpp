// The words a script document teaches the spelling checker: its Typefill
// entries as stored, in capitals and in the case the list's entries take
// in running text.

#include <cctype>
#include <vector>

#include "QMNameObject.h"
#include "QMSPDocument.h"
#include "QMScript.h"
#include "QMStringUtilities.h"

namespace {

// The cast keeps std::isalnum defined for bytes above 127, which are negative where char is
// signed. The apostrophe counts as part of a word, so the letter after it does not start a new
// one.
bool IsWordChar(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return std::isalnum(byte) != 0 || c == '\'';
}

enum class QMRunningCase { kTitle, kLower };

// An entry goes in whole, spaces and punctuation included, in up to three forms; the set drops
// forms that coincide.
void AddEntries(const std::vector<QMNameObject>& entries, QMRunningCase running, std::set<std::string>& words) {
    for (const QMNameObject& entry : entries) {
        const std::string name = entry.GetName();
        words.insert(name);
        words.insert(ToAsciiUpper(name));
        words.insert(running == QMRunningCase::kTitle ? QMTitleCase(name) : ToAsciiLower(name));
    }
}

}  // namespace

std::string QMTitleCase(const std::string& text) {
    std::string result = text;
    bool inWord = false;
    for (char& c : result) {
        c = inWord ? ToAsciiLower(c) : ToAsciiUpper(c);
        // Decided here for the next character: "(CONT'D)" becomes "(Cont'd)", because the bracket
        // is no word character and the apostrophe is one.
        inWord = IsWordChar(c);
    }
    return result;
}

std::set<std::string> QMSPDocument::CollectKnownWords() {
    std::set<std::string> words;
    QMSPTextData& data = GetSPText().GetTextData();
    AddEntries(data.GetTypefillLocations(), QMRunningCase::kLower, words);
    AddEntries(data.GetTypefillSceneIntros(), QMRunningCase::kTitle, words);
    AddEntries(data.GetTypefillTimesOfDay(), QMRunningCase::kLower, words);
    AddEntries(data.GetTypefillExtensions(), QMRunningCase::kTitle, words);
    AddEntries(data.GetTypefillTransitions(), QMRunningCase::kLower, words);
    return words;
}
