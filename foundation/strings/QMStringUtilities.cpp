/*
 * Edits and examines byte strings by fixed ASCII rules, either in place (the trims and ReplaceAll)
 * or by returning a new string. ReplaceAll is the most involved: it searches an upper-case copy,
 * asks FindWordAround whether a hit is a whole word, and writes each replacement into both
 * strings. ReplaceAllExact is its plain counterpart, on which StripMnemonics and
 * AccentedLettersToNames are built.
 */
#include "QMStringUtilities.h"

namespace {

constexpr bool IsCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Printable, neither letter nor digit nor blank: the C locale's punctuation.
constexpr bool IsCPunct(char c) {
    const auto u = static_cast<unsigned char>(c);
    // The four ranges are what remains of 33 to 126 without the digits (48 to 57), the capitals
    // (65 to 90) and the small letters (97 to 122).
    return (u >= 33 && u <= 47) || (u >= 58 && u <= 64) || (u >= 91 && u <= 96) || (u >= 123 && u <= 126);
}

// The joining characters are tested first because IsCPunct counts all three as punctuation. Bytes
// from 128 up are in neither class, so accented letters belong to words.
bool IsWordSeparator(char c, bool periodJoins, bool apostropheJoins) {
    if (c == '_' || (periodJoins && c == '.') || (apostropheJoins && c == '\''))
        return false;
    return IsCSpace(c) || IsCPunct(c);
}

}  // namespace

void TrimRight(std::string& text, std::string_view set) {
    const size_t last = text.find_last_not_of(set);
    text.erase(last == std::string::npos ? 0 : last + 1);
}

void TrimLeft(std::string& text, std::string_view set) {
    const size_t first = text.find_first_not_of(set);
    text.erase(0, first == std::string::npos ? text.size() : first);
}

void Trim(std::string& text, std::string_view set) {
    TrimLeft(text, set);
    TrimRight(text, set);
}

std::string IntToString(int32_t number) {
    return std::to_string(number);
}

std::string PascalToString(std::string_view lengthPrefixed) {
    if (lengthPrefixed.empty())
        return {};
    // Without the unsigned cast, a length byte from 128 up could turn negative and then into a
    // huge size.
    const size_t length = static_cast<unsigned char>(lengthPrefixed[0]);
    // Position 1 is valid even for a lone length byte, and substr shortens the count: the bytes 5,
    // A, B give "AB".
    std::string_view chars = lengthPrefixed.substr(1, length);
    return std::string(chars.substr(0, chars.find('\0')));
}

std::string ConvertLineEnds(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            // The pair is written at the carriage return and a following line feed is skipped, so
            // text that already has CR LF ends comes out unchanged, while LF CR counts as two line
            // ends.
            out += "\r\n";
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            // A line feed that follows a carriage return was taken with it above.
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

std::string RemoveLineFeeds(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != '\n')
            out += c;
    }
    return out;
}

std::string StripExtension(std::string_view name) {
    // Without a dot, rfind gives npos and substr takes the whole name; ".qmx" gives the empty
    // text. A dot in a folder part would count too, so pass a bare file name.
    return std::string(name.substr(0, name.rfind('.')));
}

std::string StripMnemonics(std::string_view text) {
    return ReplaceAllExact(text, "&", "");
}

std::string RemoveCharacter(std::string_view text, char c) {
    // Removing a character shifts its successor into the examined place, and
    // the walk moves on without looking at it: that is what keeps the second
    // of a doubled character.
    std::string out;
    out.reserve(text.size());
    bool removedLast = false;
    for (char ch : text) {
        // In a run of three, the first is removed, the second is kept and clears the flag, and the
        // third is removed again: "&&&" gives "&".
        if (ch == c && !removedLast) {
            removedLast = true;
            continue;
        }
        removedLast = false;
        out += ch;
    }
    return out;
}

std::string ToAsciiUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = ToAsciiUpper(c);
    return out;
}

std::string ToAsciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = ToAsciiLower(c);
    return out;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (ToAsciiUpper(a[i]) != ToAsciiUpper(b[i]))
            return false;
    }
    return true;
}

std::pair<size_t, size_t> FindWordAround(std::string_view text, size_t position,
                                         bool periodJoins, bool apostropheJoins) {
    const size_t length = text.size();
    if (length == 0 || position >= length)
        return {length, length};
    auto separator = [&](size_t i) { return IsWordSeparator(text[i], periodJoins, apostropheJoins); };

    // Walk left to the separator before the word; index 0 is never examined
    // here, the forward walk below decides about it.
    size_t i = position == 0 ? 0 : position - 1;
    // In "ab cd", positions 3 and 4 both stop at the blank at 2 and step forward to give (3, 5).
    // Position 2, the blank itself, starts at 1 and gives (0, 2).
    while (i > 0 && !separator(i))
        --i;
    // When nothing but separators follows, start and end both reach the length, which makes an
    // empty word.
    while (i < length && separator(i))
        ++i;
    const size_t start = i;
    size_t end = start;
    while (end < length && !separator(end))
        ++end;
    return {start, end};
}

void ReplaceAll(std::string& text, std::string_view find, std::string_view replacement,
                bool preserveCase, bool wholeWord) {
    if (find.empty())
        return;
    // The upper-case copy of the text is kept in step with the text: every
    // replacement goes into both, so their positions always agree.
    std::string upperText = ToAsciiUpper(text);
    // ASCII folding keeps the length, so a position found in the upper-case copy is valid in the
    // text as well.
    const std::string upperFind = ToAsciiUpper(find);
    const std::string upperReplacement = ToAsciiUpper(replacement);

    size_t from = 0;
    for (;;) {
        const size_t found = upperText.find(upperFind, from);
        if (found == std::string::npos)
            return;
        if (wholeWord) {
            // In "don't stop" a search for "don" hits at 0, but the word there is (0, 5) and not
            // (0, 3), so the hit is passed over. A search text that holds a separator never passes
            // this test.
            const auto [start, end] = FindWordAround(text, found, false, true);
            if (start != found || end != found + find.size()) {
                from = found + find.size();
                continue;
            }
        }
        // With "pilot" replaced by "captain", "PILOT" becomes "CAPTAIN" and "Pilot" becomes
        // "captain". A search text of one byte never counts as capitals, because the next byte
        // lies outside the hit.
        const bool allCaps = preserveCase && find.size() >= 2 && IsAsciiUpper(text[found]) &&
                             IsAsciiUpper(text[found + 1]);
        const std::string_view inserted = allCaps ? std::string_view(upperReplacement) : replacement;
        text.replace(found, find.size(), inserted);
        // The copy takes the capitals whichever form went into the text; both forms have the same
        // length, so one resume position serves both strings.
        upperText.replace(found, find.size(), upperReplacement);
        from = found + inserted.size();
    }
}

std::string ReplaceAllExact(std::string_view text, std::string_view find, std::string_view replacement) {
    std::string out(text);
    if (find.empty())
        return out;
    // Resuming behind the inserted text lets a replacement contain the search text: "a" to "aa"
    // turns "aa" into "aaaa" and ends.
    for (size_t at = out.find(find); at != std::string::npos; at = out.find(find, at + replacement.size()))
        out.replace(at, find.size(), replacement);
    return out;
}

std::string ReplaceCharactersInSet(std::string_view text, std::string_view set, char replacement) {
    std::string out(text);
    for (char& c : out) {
        if (set.find(c) != std::string_view::npos)
            c = replacement;
    }
    return out;
}

std::string ControlCharactersToSpaces(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // As a signed char, bytes from 128 up would be negative, pass the test for below 32 and be
        // blanked.
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 && u != 7 && u != 9 && u != 10 && u != 13)
            c = ' ';
    }
    return out;
}

std::string AccentedLettersToNames(std::string_view text) {
    // The replacements are plain ASCII and hold none of the three search bytes, so no pass
    // disturbs the result of another.
    std::string out = ReplaceAllExact(text, kCapitalEDiaeresis, "E-UMLAUT");
    out = ReplaceAllExact(out, kCapitalIDiaeresis, "I-UMLAUT");
    return ReplaceAllExact(out, kCapitalAAcute, "A-ACCENT");
}
