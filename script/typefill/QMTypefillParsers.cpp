/*
 * Splits headings and cues by the separators' mark characters and by parentheses alone, without
 * consulting any list. The constructors record offsets, and the caret queries compare a position
 * with them to tell which list applies, where the part ends and how much of a separator is still
 * to be typed. The string helpers at the top fold only ASCII letters, so their results do not
 * depend on the locale and other bytes must match exactly.
 */
#include "QMTypefillParsers.h"

#include <algorithm>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
char FoldASCII(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

// The character that marks a separator in the text: its first one that is
// not a space; a space for a separator of spaces only.
char MarkOf(const std::string& separator) {
    for (char c : separator)
        if (!IsBlank(c)) return c;
    return ' ';
}

int32_t SkipSpaces(const std::string& text, int32_t pos) {
    while (pos < int32_t(text.size()) && IsBlank(text[size_t(pos)])) ++pos;
    return pos;
}

}  // namespace

std::string QMTrimTypefillLeft(const std::string& text) {
    size_t start = 0;
    while (start < text.size() && IsBlank(text[start])) ++start;
    return text.substr(start);
}

std::string QMTrimTypefill(const std::string& text) {
    std::string left = QMTrimTypefillLeft(text);
    while (!left.empty() && IsBlank(left.back())) left.pop_back();
    return left;
}

std::string QMUpperASCII(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), FoldASCII);
    return text;
}

// Equal sizes turn the prefix test into a test of the whole text.
bool QMSameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && QMStartsIgnoringCase(a, b);
}

bool QMStartsIgnoringCase(const std::string& text, const std::string& prefix) {
    if (prefix.size() > text.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (FoldASCII(text[i]) != FoldASCII(prefix[i])) return false;
    return true;
}

std::string QMStraightenQuotes(std::string text) {
    for (char& c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u == 145 || u == 146) c = '\'';
        if (u == 147 || u == 148) c = '"';
    }
    return text;
}

int32_t QMTextElement::BackOverSpaces(int32_t start, int32_t end) const {
    while (end > start && IsBlank(fText[size_t(end - 1)])) --end;
    return end;
}

// With ". " and " - ", "INT. HOUSE - DAY" gets intro end 3, location 5 to 10, time mark 11 and
// time start 13. The offsets never decrease in that order, which the substr in GetLocation relies
// on.
QMSceneHeading::QMSceneHeading(std::string text, const std::string& introSeparator, const std::string& timeSeparator)
    : QMTextElement(std::move(text)), fIntroSeparator(introSeparator), fTimeSeparator(timeSeparator) {
    const size_t introMark = fText.find(MarkOf(introSeparator));
    // Without the mark the whole text is an intro still being typed, so the later parts are empty
    // at its end.
    if (introMark == std::string::npos) {
        fIntroEnd = fLocationStart = fLocationEnd = fTimeStart = Length();
        return;
    }
    fIntroEnd = int32_t(introMark);
    fLocationStart = SkipSpaces(fText, fIntroEnd + 1);
    const char timeMark = MarkOf(timeSeparator);
    // A space as the time mark would cut every location of two words; a
    // location then runs to the end.
    const size_t found = timeMark == ' ' ? std::string::npos : fText.find(timeMark, size_t(fLocationStart));
    fTimeMark = found == std::string::npos ? -1 : int32_t(found);
    const int32_t spacedEnd = fTimeMark < 0 ? Length() : fTimeMark;
    // The location start is the lower bound, so a location of nothing but spaces ends where it
    // starts, not inside the intro.
    fLocationEnd = BackOverSpaces(fLocationStart, spacedEnd);
    fTimeStart = fTimeMark < 0 ? Length() : SkipSpaces(fText, fTimeMark + 1);
}

std::string QMSceneHeading::GetLocation() const {
    return QMTrimTypefillLeft(fText.substr(size_t(fLocationStart), size_t(fLocationEnd - fLocationStart)));
}

// The second case allows for spaces or a separator already typed: in "INT. HOUSE - " the location
// ends at 10, but a caret at 13 can complete too.
bool QMSceneHeading::CanCompleteAt(int32_t pos) const {
    return pos == fLocationEnd || (pos == fTimeStart && fTimeStart == Length());
}

// The mark, not the location's end, divides the parts, so a caret in the spaces before the mark
// still belongs to the location.
int32_t QMSceneHeading::PartAt(int32_t pos) const {
    using namespace QMTypefillListTypes;
    if (pos <= fIntroEnd) return kSceneIntros;
    if (fTimeMark >= 0 && pos > fTimeMark) return kTimesOfDay;
    return kLocations;
}

// For a caret in the location of "INT. HOUSE - DAY" the end is 11 with keepSpaces and 10 without.
// A location without a time mark runs to the end of the text.
int32_t QMSceneHeading::PartEndAt(int32_t pos, bool keepSpaces) const {
    int32_t end = Length();
    if (pos <= fIntroEnd)
        end = fIntroEnd;
    else if (fTimeMark >= 0 && pos <= fTimeMark)
        end = keepSpaces ? fTimeMark : fLocationEnd;
    return keepSpaces ? end : BackOverSpaces(0, end);
}

int32_t QMSceneHeading::NextListTypeAt(int32_t pos) const {
    return pos > fLocationStart ? QMTypefillListTypes::kTimesOfDay : QMTypefillListTypes::kLocations;
}

// Counts the characters between the part's end and the caret as already typed, without looking at
// what they are. In "INT. HOUSE -" a caret at 12 is 2 past the location, so only the last space of
// " - " is missing. The intro is tested first, which decides when its offsets and the location's
// coincide.
std::string QMSceneHeading::MissingSeparatorAt(int32_t pos) const {
    const auto rest = [](const std::string& separator, int32_t typed) {
        return typed >= int32_t(separator.size()) ? std::string() : separator.substr(size_t(typed));
    };
    if (pos >= fIntroEnd && pos <= fLocationStart) return rest(fIntroSeparator, pos - fIntroEnd);
    if (pos >= fLocationEnd && pos <= fTimeStart) return rest(fTimeSeparator, pos - fLocationEnd);
    return {};
}

QMCharacterElement::QMCharacterElement(std::string text) : QMTextElement(std::move(text)) {
    const size_t open = fText.find('(');
    fOpen = open == std::string::npos ? -1 : int32_t(open);
}

std::string QMCharacterElement::GetNamePart() const { return QMTrimTypefill(fText.substr(0, size_t(NameEnd()))); }

std::string QMCharacterElement::GetExtensionPart() const {
    if (fOpen < 0) return {};
    // The rfind cannot fail here, since fOpen shows that there is a parenthesis.
    return QMTrimTypefill(fText.substr(fText.rfind('(')));
}

// Any ")" after the first "(" ends completion for the whole cue: "ANNA (V.O" can complete at its
// end, "ANNA (V.O.)" cannot.
bool QMCharacterElement::CanCompleteAt(int32_t pos) const {
    if (fOpen >= 0 && fText.find(')', size_t(fOpen)) != std::string::npos) return false;
    return pos == Length();
}

// Spaces between the name and "(" already count as extension; without a parenthesis the whole cue
// is name.
int32_t QMCharacterElement::PartAt(int32_t pos) const {
    return pos <= BackOverSpaces(0, NameEnd()) || fOpen < 0 ? QMTypefillListTypes::kCharacters
                                                            : QMTypefillListTypes::kExtensions;
}

int32_t QMCharacterElement::PartEndAt(int32_t pos, bool keepSpaces) const {
    const int32_t end = pos <= NameEnd() ? NameEnd() : Length();
    return keepSpaces ? end : BackOverSpaces(0, end);
}
