/*
 * Turns a raw line into a record of its text and shape, which the classification then reads
 * instead of the bytes. Make trims the line, measures its indent, takes off a scene number and
 * only then works out the flags, so they describe the text without its number. A record either has
 * empty text or holds at least one visible character, and the helpers that look at the first or
 * last byte count on that. The remaining functions work on a finished record and leave it
 * unchanged.
 */
#include "QMPlainTextLine.h"

#include <algorithm>
#include <array>

#include "QMStringUtilities.h"

namespace QMPlainTextChars {

// 0xA0, the no-break space, shows nothing, yet Trim does not remove it. A line can therefore be
// non-empty after trimming and still have no visible character.
bool IsVisible(unsigned char c) {
    if (c <= 0x20 || c == 0x7F || c == 0xA0) return false;
    return c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D;
}

bool IsSeparator(unsigned char c) {
    // Asked of every byte of every line three times over: a table.
    static const std::array<bool, 256> kTable = [] {
        std::array<bool, 256> table{};
        for (unsigned char separator : {0x09, 0x0A, 0x0D, 0x20, 0x22, 0x23, 0x26, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2E,
                                        0x2F, 0x3A, 0x3B, 0x3D, 0x40, 0x5B, 0x5D, 0x5E, 0x60, 0x7B, 0x7C, 0x7D, 0x7E,
                                        0xA6})
            table[separator] = true;
        return table;
    }();
    return kTable[c];
}

}  // namespace QMPlainTextChars

using namespace QMPlainTextChars;

namespace {

// The result is a view into the argument's bytes and lives no longer than they do.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsTrimmed(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && IsTrimmed(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

bool HasLower(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return IsLower(static_cast<unsigned char>(c)); });
}

// Counted up to the first visible character; blanks and control
// characters other than spaces and tabs are passed over uncounted.
int32_t CountIndent(std::string_view raw) {
    int32_t indent = 0;
    for (char ch : raw) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsVisible(c)) break;
        // A tab counts as one, whatever width it is shown at.
        if (c == ' ' || c == '\t') ++indent;
    }
    return indent;
}

// A word starts wherever a non-separator follows a separator or the start. "ANN (O.S.)" has three
// words (ANN, O, S) and so has "ROOF - DAY", because the hyphen is no separator.
int32_t CountWords(std::string_view text) {
    int32_t words = 0;
    bool inWord = false;
    for (char ch : text) {
        const bool separator = IsSeparator(static_cast<unsigned char>(ch));
        if (!separator && !inWord) ++words;
        inWord = !separator;
    }
    return words;
}

// "1ST", "22ND", "3RD", "104TH": a number that starts a line of action or
// a location ("1ST FLOOR"), not a scene number.
bool IsOrdinal(std::string_view number) {
    // The third byte from the end must be a digit: in "22ND" it is the second 2. The size test
    // keeps that index in range.
    if (number.size() < 3 || !IsDigit(static_cast<unsigned char>(number[number.size() - 3]))) return false;
    const std::string_view suffix = number.substr(number.size() - 2);
    return EqualsIgnoringAsciiCase(suffix, "ST") || EqualsIgnoringAsciiCase(suffix, "ND") ||
           EqualsIgnoringAsciiCase(suffix, "RD") || EqualsIgnoringAsciiCase(suffix, "TH");
}

bool HasLetterOrDigit(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return IsLetter(c) || IsDigit(c);
    });
}

// A scene number in front ("12 INT. HOUSE - DAY", also repeated at the
// end, "12 INT. HOUSE - DAY 12") comes off when what remains is in
// capitals; "5 men walk in." and "1ST FLOOR" keep their numbers.
void TakeSceneNumber(QMPlainTextLine& line) {
    const std::string& text = line.text;
    if (text.empty() || !IsDigit(static_cast<unsigned char>(text[0]))) return;
    const size_t space = text.find(' ');
    const size_t p = space == std::string::npos ? text.size() : space;
    // A number with nothing after it stays as text, so that IsPageMarker can still recognise a
    // bare page number. The part before the first blank may have six characters at most.
    if (p + 1 >= text.size() || p >= 7) return;
    const std::string number = text.substr(0, p);
    // The size test keeps the two numbers from overlapping. In "12 INT. HOUSE - DAY 12", p is 2,
    // so two bytes come off each end and the trimmed rest is "INT. HOUSE - DAY".
    const bool bothEnds = text.size() >= 2 * p && text.compare(text.size() - p, p, number) == 0;
    std::string_view rest(text);
    rest.remove_prefix(p);
    if (bothEnds) rest.remove_suffix(p);
    rest = Trim(rest);
    // Asking for a letter or digit also ensures that the remaining text is not empty, which Make
    // needs for front() and back().
    if (HasLower(rest) || !HasLetterOrDigit(rest) || IsOrdinal(number)) return;
    // The rest is a view into line.text itself, so it is copied into a new string before the
    // assignment replaces those bytes.
    line.text = std::string(rest);
    line.sceneNumber = number;
    line.numbered = true;
    line.numberedAtBothEnds = bothEnds;
}

// Capitals throughout; a name in capitals with a lower-case extension
// after it ("ANN (cont'd)") still counts.
bool ScanAllCaps(std::string_view text) {
    // Needs a non-empty text. "ANN (cont'd)" is read only up to its parenthesis, while "(beat)"
    // starts with one and is read in full, so its small letters count.
    const bool skipExtension = text.back() == ')' && text.front() != '(';
    for (char ch : text) {
        if (skipExtension && ch == '(') break;
        if (IsLower(static_cast<unsigned char>(ch))) return false;
    }
    return true;
}

}  // namespace

QMPlainTextLine QMPlainTextLine::Make(std::string_view raw, int32_t blankLines) {
    QMPlainTextLine line;
    line.blankLinesBefore = blankLines;
    const std::string_view trimmed = Trim(raw);
    // Tests for visible characters rather than for an empty view, because a line of no-break
    // spaces survives Trim. The record returned keeps its defaults, allCaps among them, apart from
    // the blank line count.
    if (std::none_of(trimmed.begin(), trimmed.end(), [](char c) { return IsVisible(static_cast<unsigned char>(c)); }))
        return line;
    line.indent = CountIndent(raw);
    line.text = std::string(trimmed);
    // The indent comes from the raw line, number included. All the flags below come after this
    // call because it may replace the text.
    TakeSceneNumber(line);
    const std::string& text = line.text;
    const auto first = static_cast<unsigned char>(text.front());
    const auto last = static_cast<unsigned char>(text.back());
    line.hasOpenParen = text.find('(') != std::string::npos;
    line.hasCloseParen = text.find(')') != std::string::npos;
    line.startsWithParen = first == '(';
    line.endsWithCloseParen = last == ')';
    line.endsSentence = last == '!' || last == '.' || last == '?';
    line.endsUpper = IsUpper(last);
    line.letterToUpper = IsLetter(first) && line.endsUpper;
    line.allCaps = ScanAllCaps(text);
    line.words = CountWords(text);
    return line;
}

bool QMPlainTextLine::IsPageMarker() const {
    // Parentheses and the colon are separators, so "(CONTINUED)" and "CONTINUED:" are one word
    // each.
    if (words == 1) {
        for (std::string_view marker : {"(CONTINUED)", "CONTINUED:", "CONTINUED", "(MORE)", "MORE"})
            if (text == marker) return true;
        // Reading stops at the first byte that is no digit, so "12." is page 12, while "1984"
        // exceeds the limit and stays in the script. Five characters cannot overflow the sum.
        if (text.size() <= 5 && IsDigit(static_cast<unsigned char>(text[0]))) {
            int32_t number = 0;
            for (size_t i = 0; i < text.size() && IsDigit(static_cast<unsigned char>(text[i])); ++i)
                number = number * 10 + (text[i] - '0');
            return number <= 499;
        }
        return false;
    }
    if (words == 2 && text.size() <= 10 && text.starts_with("Page ")) {
        return std::any_of(text.begin() + 5, text.end(), [](char c) { return IsDigit(static_cast<unsigned char>(c)); });
    }
    return false;
}

// Without a parenthesis, find answers npos and the whole text is the name; "ANN (CONT'D)" gives
// "ANN". A text that starts with "(" gives an empty name.
std::string QMPlainTextLine::NamePart() const {
    return std::string(Trim(std::string_view(text).substr(0, text.find('('))));
}

std::string QMPlainTextInsertedText(const QMPlainTextLine& line) {
    std::string text;
    text.reserve(line.text.size());
    for (char ch : line.text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 || c == '\t') text += ch;
    }
    return text;
}
