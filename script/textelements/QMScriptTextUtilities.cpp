/*
 * Cuts character cues and scene headings into their parts by looking for a few marks: parentheses
 * in cues, the first blank and the last " -" in headings. The functions work on copies and keep no
 * state.
 */
#include "QMScriptTextUtilities.h"

#include "QMPrintAreaInfo.h"
#include "QMSceneLength.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr const char* kWhiteSpace = "\t\r ";

bool IsAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

std::string TrimEnd(std::string text) {
    size_t last = text.find_last_not_of(kWhiteSpace);
    // Text of nothing but white space has no last character to keep and becomes empty.
    text.erase(last == std::string::npos ? 0 : last + 1);
    return text;
}

}  // namespace

std::string TrimWhiteSpace(const std::string& text, bool bothEnds) {
    size_t first = text.find_first_not_of(kWhiteSpace);
    std::string rest = first == std::string::npos ? std::string() : text.substr(first);
    return bothEnds ? TrimEnd(std::move(rest)) : rest;
}

std::string StripCharacterExtension(const std::string& text, bool trimEnd) {
    return TrimWhiteSpace(text.substr(0, text.find('(')), trimEnd);
}

std::string GetCharacterExtension(const std::string& text, bool trimEnd) {
    // The last parenthesis counts here, the first one when stripping: "BOB (V.O.) (CONT'D)" has
    // the extension "(CONT'D)" and the name "BOB".
    size_t paren = text.rfind('(');
    return paren == std::string::npos ? std::string() : TrimWhiteSpace(text.substr(paren), trimEnd);
}

std::string GetHeadingLocation(const std::string& text, bool trimEnd) {
    size_t space = text.find(' ');
    if (space == std::string::npos || space == 0) return {};
    std::string rest = text.substr(space + 1);
    auto alnum = std::find_if(rest.begin(), rest.end(), IsAlnum);
    rest.erase(rest.begin(), alnum);
    // Only the last dash parts off the time of day, so "INT. BAR - BACK ROOM - NIGHT" gives "BAR -
    // BACK ROOM". The blank before it keeps hyphenated names whole.
    size_t dash = rest.rfind(" -");
    if (dash != std::string::npos) rest.erase(dash);
    return trimEnd ? TrimEnd(std::move(rest)) : rest;
}

std::string GetHeadingTimeOfDay(const std::string& text) {
    size_t dash = text.rfind(" -");
    if (dash == std::string::npos) return {};
    std::string rest = text.substr(dash + 2);
    rest.erase(rest.begin(), std::find_if(rest.begin(), rest.end(), IsAlnum));
    return rest;
}

std::string GetFirstWord(const std::string& text, bool lettersOnly) {
    std::string word = text.substr(0, text.find(' '));
    if (lettersOnly) {
        auto last = std::find_if(word.rbegin(), word.rend(), IsAlnum);
        // The base of the reverse iterator lies just after the last letter or digit, so "INT."
        // gives "INT" while marks inside the word stay; a word without either becomes empty.
        word.erase(last.base(), word.end());
    }
    return word;
}

std::string FormatLengthOnPage(int32_t length) {
    return FormatSceneLength(length, QMPrintAreaInfo().GetPageRect().height);
}
