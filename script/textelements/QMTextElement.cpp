/*
 * Cuts a heading or cue into parts by recording offsets into fText once, in the constructor; the
 * getters and caret queries then only compare or slice by those offsets. The Typefill lists are
 * asked first: a text that could still grow into a list entry is taken whole as that part, and
 * only otherwise are separators, marks and parentheses searched for. Offsets start at 0 and later
 * heading steps read 0 as "not found yet", so the order of the steps matters. The free functions
 * at the end work on plain strings without any lists.
 */
#include "QMTextElement.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr const char* kWhiteSpace = "\t\r ";

bool IsAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// The part [start, end) of text, empty when the range is empty or outside.
std::string Slice(const std::string& text, size_t start, size_t end) {
    // Clamping comes first so that start < end also proves that start lies inside the text; substr
    // would throw for a start beyond it.
    end = std::min(end, text.size());
    return start < end ? text.substr(start, end - start) : std::string();
}

std::string TrimEnd(std::string text) {
    size_t last = text.find_last_not_of(kWhiteSpace);
    text.erase(last == std::string::npos ? 0 : last + 1);
    return text;
}

// Whether text at pos begins with entry, ignoring case.
bool StartsWithNoCase(const std::string& text, size_t pos, const std::string& entry) {
    // The bounds test on pos must precede the subtraction, which is unsigned and would wrap.
    if (pos > text.size() || text.size() - pos < entry.size()) return false;
    return UpperCase(text.substr(pos, entry.size())) == UpperCase(entry);
}

}  // namespace

// Works byte by byte, so the text has to be in a single-byte code page; in UTF-8 the bytes 145 to
// 148 can be the tail of another character. Where char is signed, byte 145 would read as -111
// without the cast.
std::string StraightenQuotes(std::string text) {
    for (char& c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (byte == 145 || byte == 146) c = '\'';
        if (byte == 147 || byte == 148) c = '"';
    }
    return text;
}

std::string UpperCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// An empty text counts as being typed once the list holds a non-empty entry, since it is found at
// 0. With only "INT" listed, "IN" answers true and "INT" false.
bool ListContainsText(const std::vector<std::string>& list, const std::string& text) {
    std::string needle = UpperCase(text);
    for (const std::string& entry : list) {
        std::string hay = UpperCase(entry);
        for (size_t p = hay.find(needle); p != std::string::npos; p = hay.find(needle, p + 1)) {
            if (p + needle.size() < hay.size()) return true;
        }
    }
    return false;
}

// ---- QMTextElement ----

QMTextElement::QMTextElement(std::string text) : fText(StraightenQuotes(std::move(text))) {}

// Defaults for a text without parts. QMTransition replaces only the two list answers, so it
// reports no completion point and its part is the whole text.
bool QMTextElement::IsAtCompletionPoint(size_t) const { return false; }
int QMTextElement::GetListAt(size_t) const { return kListNone; }
size_t QMTextElement::GetPartEnd(size_t, bool) const { return fText.size(); }
int QMTextElement::GetNextList(size_t) const { return kListNone; }

size_t QMTextElement::BackOverSpaces(size_t pos) const {
    pos = std::min(pos, fText.size());
    while (pos > 0 && fText[pos - 1] == ' ') --pos;
    return pos;
}

// ---- QMSceneHeading ----

QMSceneHeading::QMSceneHeading(std::string text, const QMTypefillLists& lists)
    : QMTextElement(std::move(text)) {
    fText = UpperCase(std::move(fText));
    Parse(lists);
}

// An early return leaves the offsets it does not set at 0. A time of day typed alone thus has its
// location end at 0, and GetListAt answers times of day for a caret past 0. Intros are tested
// first, so a text found in several lists counts as an intro.
void QMSceneHeading::Parse(const QMTypefillLists& lists) {
    const size_t n = fText.size();
    // A text that is the start of a list entry is still being typed.
    if (ListContainsText(lists.sceneIntros, fText)) {
        fIntroEnd = fLocationStart = fLocationEnd = fTimeStart = fTimeEnd = n;
        return;
    }
    if (ListContainsText(lists.locations, fText)) {
        fLocationEnd = fTimeStart = fTimeEnd = n;
        return;
    }
    if (ListContainsText(lists.timesOfDay, fText)) {
        fTimeStart = 0;
        fTimeEnd = n;
        return;
    }
    ParseIntro(lists);
    ParseLocation(lists);
    if (fTimeStart >= fTimeEnd) CompleteLocation(lists);
}

// In "INT. HOUSE" with the separator ". " the intro ends at 3 and the location starts at 5.
// Without a separator the first listed intro that begins the text decides. For "INT" listed,
// "INT." leaves ".", a piece of the separator, so the intro is kept; "INTERIOR" leaves "ERIOR" and
// the intro is dropped again.
void QMSceneHeading::ParseIntro(const QMTypefillLists& lists) {
    const std::string& sep = lists.sceneIntroSeparator;
    size_t p = sep.empty() ? std::string::npos : fText.find(sep);
    if (p != std::string::npos) {
        fIntroEnd = p;
        fLocationStart = p + sep.size();
    }
    if (fIntroEnd != 0) return;
    for (const std::string& entry : lists.sceneIntros) {
        if (!entry.empty() && fText.compare(0, entry.size(), UpperCase(entry)) == 0) {
            fIntroEnd = entry.size();
            break;
        }
    }
    if (fIntroEnd == 0) return;
    // An intro followed by nothing but the start of the separator stands
    // alone; followed by anything else it was only a word's beginning.
    if (sep.find(fText.substr(fIntroEnd)) != std::string::npos) {
        fLocationStart = fLocationEnd = fText.size();
    } else {
        fIntroEnd = 0;
    }
}

// For "INT. HOUSE - DAY" with " - " as separator, the location is 5 to 10 and the time of day 13
// to 16.
void QMSceneHeading::ParseLocation(const QMTypefillLists& lists) {
    const size_t n = fText.size();
    const std::string& sep = lists.timeOfDaySeparator;
    fTimeEnd = n;
    if (ListContainsText(lists.locations, Slice(fText, fLocationStart, n))) {
        fLocationEnd = fTimeStart = n;
        return;
    }
    for (const std::string& entry : lists.locations) {
        if (!StartsWithNoCase(fText, fLocationStart, entry)) continue;
        // Keeps a half-typed separator out of a known location: "INT. HOUSE -" leaves " -", so the
        // location ends at 10. The substr cannot throw, because StartsWithNoCase has shown that
        // the entry fits.
        if (sep.find(fText.substr(fLocationStart + entry.size())) == std::string::npos) continue;
        fLocationEnd = fLocationStart + entry.size();
        fTimeStart = n;
        break;
    }
    if (fLocationEnd != 0) return;
    // The last separator counts, so "HOUSE - KITCHEN - DAY" has the location "HOUSE - KITCHEN".
    size_t q = sep.empty() ? std::string::npos : fText.rfind(sep);
    if (q != std::string::npos && q >= fLocationStart) {
        fLocationEnd = q;
        fTimeStart = q + sep.size();
    } else {
        fLocationEnd = fTimeStart = n;
    }
}

// Runs only while the time of day is empty. With "HOUSE" listed, "HOUSEBOAT" is first cut at 5,
// but "BOAT" is no piece of the separator, so the location is extended to 9 again.
void QMSceneHeading::CompleteLocation(const QMTypefillLists& lists) {
    for (const std::string& entry : lists.locations) {
        if (fText.compare(fLocationStart, entry.size(), entry) == 0 &&
            fLocationStart + entry.size() <= fText.size()) {
            fLocationEnd = fLocationStart + entry.size();
            break;
        }
    }
    if (fLocationEnd < fText.size() &&
        lists.timeOfDaySeparator.find(fText.substr(fLocationEnd)) == std::string::npos) {
        fLocationEnd = fText.size();
    }
}

std::string QMSceneHeading::GetIntExt() const { return Slice(fText, 0, fIntroEnd); }

std::string QMSceneHeading::GetLocation() const {
    std::string location = Slice(fText, fLocationStart, fLocationEnd);
    return TrimWhiteSpace(location, false);
}

std::string QMSceneHeading::GetTimeOfDay() const { return Slice(fText, fTimeStart, fTimeEnd); }

// One character of a time of day is enough to end completion, because fTimeStart then lies before
// fTimeEnd.
bool QMSceneHeading::IsAtCompletionPoint(size_t pos) const {
    return (pos == fLocationEnd || pos == fTimeStart) && fTimeStart >= fTimeEnd;
}

int QMSceneHeading::GetListAt(size_t pos) const {
    if (pos <= fIntroEnd) return kListSceneIntros;
    return pos > fLocationEnd ? kListTimesOfDay : kListLocations;
}

// Takes the first part whose end is not before the caret: in "INT. HOUSE - DAY", caret 2 gives 3,
// caret 7 gives 10 and caret 12 gives 16.
size_t QMSceneHeading::GetPartEnd(size_t pos, bool keepTrailingSpaces) const {
    size_t end = fIntroEnd >= pos ? fIntroEnd : fLocationEnd >= pos ? fLocationEnd : fText.size();
    return keepTrailingSpaces ? end : BackOverSpaces(end);
}

int QMSceneHeading::GetNextList(size_t pos) const {
    return pos > fLocationStart ? kListTimesOfDay : kListLocations;
}

// ---- QMCharacterElement ----

QMCharacterElement::QMCharacterElement(std::string text, const QMTypefillLists& lists)
    : QMTextElement(std::move(text)) {
    Parse(lists);
}

// Unlike ListContainsText, the name test also accepts a text equal to an entry. With the mark
// "(CONT'D)" and "(V.O.)" listed, "ANNA (V.O.) (CONT'D)" has its name up to 5, its extension up to
// 11 and the mark from 12 to the end at 20. Without a mark fContdStart equals fContdEnd, which is
// how HasContd answers false.
void QMCharacterElement::Parse(const QMTypefillLists& lists) {
    const size_t n = fText.size();
    const std::string upper = UpperCase(fText);
    const std::string& mark = lists.contdMark;
    bool settled = false;
    for (const std::string& entry : lists.characters) {
        if (UpperCase(entry).find(upper) != std::string::npos) {
            fNameEnd = fExtensionEnd = fContdStart = fContdEnd = n;  // a known name being typed
            settled = true;
            break;
        }
    }
    for (size_t i = 0; !settled && i < lists.extensions.size(); ++i) {
        if (lists.extensions[i].find(fText) != std::string::npos) {
            fExtensionEnd = fContdStart = fContdEnd = n;  // an extension being typed
            settled = true;
        }
    }
    if (!settled && fText == mark) {
        fNameEnd = fExtensionEnd = fContdEnd = n;
        settled = true;
    }
    if (!settled) {
        fContdStart = fContdEnd = n;
        size_t q = mark.empty() ? std::string::npos : fText.find(mark);
        if (q != std::string::npos) fContdStart = q;
        fNameEnd = fExtensionEnd = fContdStart;
        for (const std::string& entry : lists.extensions) {
            // The mark may itself be listed as an extension; taking it here would report it as the
            // cue's extension.
            if (entry.empty() || entry == mark) continue;
            size_t at = fText.find(entry);
            if (at == std::string::npos) continue;
            fNameEnd = at;
            fExtensionEnd = at + entry.size();
            break;
        }
    }
    if (fNameEnd < fExtensionEnd) return;
    // No listed extension: whatever stands in parentheses outside the
    // CONT'D mark is one.
    size_t paren = fText.find('(');
    // In "ANNA (CONT'D)" the parenthesis stands exactly at fContdStart, so it is passed over and
    // the extension stays empty.
    if (paren != std::string::npos && (paren < fContdStart || paren > fContdEnd)) {
        fNameEnd = paren;
        fExtensionEnd = BackOverSpaces(fExtensionEnd);
    }
}

std::string QMCharacterElement::GetName() const {
    return UpperCase(TrimWhiteSpace(Slice(fText, 0, fNameEnd), true));
}

std::string QMCharacterElement::GetExtension() const {
    return UpperCase(TrimEnd(Slice(fText, fNameEnd, fExtensionEnd)));
}

// A closing parenthesis means the extension is finished. The first comparison also keeps the index
// from going below 0.
bool QMCharacterElement::IsAtCompletionPoint(size_t pos) const {
    if (fNameEnd < fExtensionEnd && fExtensionEnd <= fText.size() && fText[fExtensionEnd - 1] == ')')
        return false;
    return pos == fExtensionEnd;
}

int QMCharacterElement::GetListAt(size_t pos) const {
    return pos > fNameEnd ? kListExtensions : kListCharacters;
}

// The second part runs to the mark, not to fExtensionEnd, so text between the two belongs to it.
size_t QMCharacterElement::GetPartEnd(size_t pos, bool keepTrailingSpaces) const {
    size_t end = fNameEnd >= pos ? fNameEnd : fContdStart >= pos ? fContdStart : fText.size();
    return keepTrailingSpaces ? end : BackOverSpaces(end);
}

// ---- QMTransition ----

QMTransition::QMTransition(std::string text) : QMTextElement(std::move(text)) {
    fText = UpperCase(std::move(fText));
}

// ---- plain-text utilities ----

std::string TrimWhiteSpace(const std::string& text, bool bothEnds) {
    size_t first = text.find_first_not_of(kWhiteSpace);
    std::string rest = first == std::string::npos ? std::string() : text.substr(first);
    return bothEnds ? TrimEnd(std::move(rest)) : rest;
}

// Cuts at the first "(" while GetCharacterExtension starts at the last: "ANNA (V.O.) (CONT'D)"
// gives "ANNA" and "(CONT'D)", with "(V.O.)" in neither. Leading white space goes whatever trimEnd
// says.
std::string StripCharacterExtension(const std::string& text, bool trimEnd) {
    return TrimWhiteSpace(text.substr(0, text.find('(')), trimEnd);
}

std::string GetCharacterExtension(const std::string& text, bool trimEnd) {
    size_t paren = text.rfind('(');
    return paren == std::string::npos ? std::string() : TrimWhiteSpace(text.substr(paren), trimEnd);
}

// A text without a space, or starting with one, has no location. Anything before the first letter
// or digit after the first word is dropped as well.
std::string GetHeadingLocation(const std::string& text, bool trimEnd) {
    size_t space = text.find(' ');
    if (space == std::string::npos || space == 0) return {};
    std::string rest = text.substr(space + 1);
    auto alnum = std::find_if(rest.begin(), rest.end(), IsAlnum);
    rest.erase(rest.begin(), alnum);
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

// With lettersOnly only the tail is cut: "INT./EXT." becomes "INT./EXT", and a word without
// letters or digits becomes empty.
std::string GetFirstWord(const std::string& text, bool lettersOnly) {
    std::string word = text.substr(0, text.find(' '));
    if (lettersOnly) {
        auto last = std::find_if(word.rbegin(), word.rend(), IsAlnum);
        word.erase(last.base(), word.end());
    }
    return word;
}
