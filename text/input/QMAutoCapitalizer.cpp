/*
 * Turns typed lower-case letters into capitals by comparing each key's offset with the one
 * expected after the previous key. A key in sequence goes to Advance, which steps fState and
 * answers whether the key opens a sentence; a gap restarts the tracking. fTyped gathers the keys
 * of the current run, so that at the letter after a period and one blank IsAbbreviation can look
 * back at the word before it. The abbreviation list is a single static vector shared by all
 * capitalizers, and replacing it affects them at once.
 */
#include "QMAutoCapitalizer.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "QMKeyEvent.h"
#include "QMStringResourceKeys.h"
#include "QMStringResourceMgr.h"

namespace {

bool IsBlank(uint8_t c) { return std::isspace(c) != 0; }
bool IsOtherPunctuation(uint8_t c) { return c != '.' && std::ispunct(c) != 0; }
bool IsLower(uint8_t c) { return std::islower(c) != 0; }

std::string Upper(std::string_view text) {
    std::string upper(text);
    // The cast matters because toupper is undefined for the negative values a plain char may hold.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// The word at p with its periods: back to a blank or a punctuation mark
// other than a period, forward to the first letter, digit or period, and on
// to the next blank or punctuation mark other than a period.
std::pair<size_t, size_t> WordAt(std::string_view text, int32_t p) {
    const auto at = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    // Starting one character before p lands on the separator in front of a word that begins at p,
    // so the backward walk stops there at once. In "e.g., Mr." p = 6 starts at the blank at 5 and
    // yields 6 to 9, the word "Mr.".
    size_t i = static_cast<size_t>(std::clamp<int32_t>(p - 1, 0, static_cast<int32_t>(text.size())));
    if (text.empty()) return {0, 0};
    i = std::min(i, text.size() - 1);
    while (i > 0 && !IsBlank(at(i)) && !IsOtherPunctuation(at(i))) --i;
    size_t start = i;
    while (start < text.size() && std::isalnum(at(start)) == 0 && at(start) != '.') ++start;
    size_t end = start;
    while (end < text.size() && !IsBlank(at(end)) && !IsOtherPunctuation(at(end))) ++end;
    return {start, end};
}

std::vector<std::string>& Abbreviations() {
    static std::vector<std::string> list;
    return list;
}

}  // namespace

QMAutoCapitalizer::QMAutoCapitalizer() {
    static bool filled = false;
    // A list already set through SetAbbreviations is kept. The flag goes up before loading, so a
    // failed load is not tried again by later constructors.
    if (filled || !Abbreviations().empty()) return;
    filled = true;
    // A missing or unreadable string list leaves the list empty: only short
    // typed texts then count as abbreviations. Making a text never fails
    // for it.
    if (const std::optional<std::string> list = QMStringResourceMgr::TryGetString(QMStringKeys::kCoreAbbreviations))
        SetAbbreviations(*list);
    else
        Abbreviations().clear();
}

const std::vector<std::string>& QMAutoCapitalizer::GetAbbreviations() { return Abbreviations(); }

void QMAutoCapitalizer::SetAbbreviations(std::string_view resourceText) {
    std::vector<std::string>& list = Abbreviations();
    list.clear();
    size_t position = 0;
    // Each turn moves the position by at least three characters, so the loop ends even when no
    // word is found. Duplicates and empty words are dropped.
    while (position < resourceText.size()) {
        const auto [start, end] = WordAt(resourceText, static_cast<int32_t>(position));
        std::string word(resourceText.substr(start, end - start));
        if (!word.empty() && std::find(list.begin(), list.end(), word) == list.end()) list.push_back(std::move(word));
        // Entries are two characters apart (a comma and a blank).
        position = std::max(end, position + 1) + 2;
    }
}

bool IsAbbreviation(std::string_view typed) {
    if (typed.size() < 5) return true;
    const auto [start, end] = WordAt(typed, static_cast<int32_t>(typed.size()) - 4);
    const std::string word = Upper(typed.substr(start, end - start));
    const std::vector<std::string>& list = QMAutoCapitalizer::GetAbbreviations();
    return std::any_of(list.begin(), list.end(), [&](const std::string& entry) { return Upper(entry) == word; });
}

void QMAutoCapitalizer::Reset() {
    fState = kPlain;
    fTyped.clear();
}

void QMAutoCapitalizer::HandleTypedKey(QMKeyEvent& event, QMGenericRange<int> selection,
                                       QMGenericRange<int> paragraphs) {
    // Keys that are not characters count as 0, which matches no punctuation mark, blank or letter.
    const uint8_t ch = event.GetKey().IsCharacterKey() ? event.GetKey().GetCharacter() : 0;
    bool capitalise = false;
    const int32_t s = selection.GetStart();
    // At a paragraph start the expected offset becomes s + 1 below, so the key takes the branch
    // for a break in typing; capitalise stays true and the letter is still raised.
    if (paragraphs.GetStart() == selection.GetEnd()) {
        capitalise = true;
        Reset();
        fLastOffset = s;
    }
    ++fLastOffset;
    if (fLastOffset == s) {
        fTyped.push_back(static_cast<char>(ch));
        capitalise = Advance(ch) || capitalise;
    } else {
        // A break in typing: only the end of an exclamation or a question
        // is remembered.
        Reset();
        if (ch == '!' || ch == '?') {
            fState = kAfterExclamation;
            fTyped.push_back(static_cast<char>(ch));
        } else if (ch == '.') {
            fState = kAfterPeriod;
        }
        fLastOffset = s;
    }
    if (capitalise && IsLower(ch))
        event.SetKey(QMKey::QMKeyFromCharacter(static_cast<uint8_t>(std::toupper(ch)), 0));
}

bool QMAutoCapitalizer::Advance(uint8_t ch) {
    const bool blank = ch == ' ';
    switch (fState) {
        // Keys other than a space leave this state as it is, so a closing quotation mark between
        // the exclamation mark and the space does not cancel the sentence end.
        case kAfterExclamation:
            if (blank) fState = kSentenceStart;
            return false;
        // A letter keeps this state too. In "e.g. a" the g changes nothing, the second period
        // leads to kAfterTwoPeriods, the space to kAfterPeriodBlank, and the a is then checked
        // against the list. A third period resets to plain, so an ellipsis ends no sentence.
        case kAfterPeriod:
            if (blank) fState = kAfterPeriodBlank;
            else if (ch == '.') fState = kAfterTwoPeriods;
            return false;
        case kSentenceStart:
            if (blank) return false;
            Reset();
            return IsLower(ch);
        case kAfterTwoPeriods:
            if (blank) fState = kAfterPeriodBlank;
            else if (ch == '.') Reset();
            else fState = kPlain;
            return false;
        case kAfterPeriodBlank: {
            // A second space settles the sentence end without consulting the abbreviations.
            if (blank) {
                fState = kSentenceStart;
                return false;
            }
            // The lookup must come before Reset, which clears the typed text it reads.
            const bool letter = IsLower(ch) && !IsAbbreviation(fTyped);
            Reset();
            return letter;
        }
        default:
            fState = ch == '!' || ch == '?' ? kAfterExclamation : ch == '.' ? kAfterPeriod : kPlain;
            return false;
    }
}
