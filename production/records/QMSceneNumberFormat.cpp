#include "QMSceneNumberFormat.h"

#include <cctype>
#include <limits>

namespace {

bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

size_t SkipBlanks(const std::string& text, size_t at) {
    while (at < text.size() && IsBlank(text[at])) ++at;
    return at;
}

// Adds one to a run of digits, saturating far beyond any script.
std::string IncrementDigits(const std::string& digits) {
    std::string raised = QMIncrementSceneSuffix(digits);
    // Leading zeros count as a plain number does: "07" gives "8".
    const size_t first = raised.find_first_not_of('0');
    return first == std::string::npos ? "0" : raised.substr(first);
}

// The "a" characters that mark a scene put before an existing letter: from
// the end, the first run of them.
int32_t CountMarkerRun(const std::string& suffix) {
    auto i = static_cast<int64_t>(suffix.size()) - 1;
    while (i >= 0 && suffix[static_cast<size_t>(i)] != 'a') --i;
    int32_t count = 0;
    for (; i >= 0 && suffix[static_cast<size_t>(i)] == 'a'; --i) ++count;
    return count;
}


// The previous number with k marker letters and a new "A" after it.
std::string BeforeExistingLetter(const std::string& previous, int32_t k) {
    return previous + std::string(static_cast<size_t>(k), 'a') + "A";
}

}  // namespace

QMParsedSceneNumber QMParseSceneNumber(const std::string& text) {
    QMParsedSceneNumber parsed;
    size_t at = SkipBlanks(text, 0);
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    if (at >= text.size() || !IsDigit(text[at])) return parsed;
    int64_t value = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at)
        value = std::min<int64_t>(value * 10 + (text[at] - '0'), std::numeric_limits<int32_t>::max());
    parsed.number = static_cast<int32_t>(negative ? -value : value);
    parsed.fields = 1;
    at = SkipBlanks(text, at);
    size_t end = at;
    while (end < text.size() && !IsBlank(text[end])) ++end;
    if (end > at) {
        parsed.suffix = text.substr(at, end - at);
        parsed.fields = 2;
    }
    return parsed;
}

std::string QMIncrementSceneSuffix(std::string suffix) {
    if (suffix.empty()) return suffix;
    char& last = suffix.back();
    // A letter past Z (or z) gains a place after it instead of carrying:
    // a carry would wrap round to the numbers of scenes between earlier
    // letters ("5Z" would be followed by "5AA", the number between 5A and
    // 5B). "Z" gives "ZA", which sorts after it and before the next number.
    if (last == 'Z' || last == 'z') return suffix + "A";
    if (!IsDigit(last)) {
        ++last;
        return suffix;
    }
    // The trailing digits count as a decimal number: "A9" gives "A10".
    auto i = static_cast<int64_t>(suffix.size()) - 1;
    for (; i >= 0 && IsDigit(suffix[static_cast<size_t>(i)]); --i) {
        char& c = suffix[static_cast<size_t>(i)];
        if (c < '9') {
            ++c;
            return suffix;
        }
        c = '0';
    }
    suffix.insert(static_cast<size_t>(i + 1), 1, '1');
    return suffix;
}

std::string QMSceneNumberAfter(const std::string& previous) {
    const QMParsedSceneNumber parsed = QMParseSceneNumber(previous);
    if (parsed.fields == 1) return std::to_string(int64_t{parsed.number} + 1);
    size_t digits = previous.size();
    while (digits > 0 && IsDigit(previous[digits - 1])) --digits;
    if (digits == previous.size()) {
        // "12A" gives "12A1": the first word of the number, then 1.
        const size_t start = SkipBlanks(previous, 0);
        size_t end = start;
        while (end < previous.size() && !IsBlank(previous[end])) ++end;
        return previous.substr(start, end - start) + "1";
    }
    return previous.substr(0, digits) + IncrementDigits(previous.substr(digits));
}

std::string QMSceneNumberBetween(const std::string& previous, const std::string& next) {
    const QMParsedSceneNumber p = QMParseSceneNumber(previous);
    const QMParsedSceneNumber n = QMParseSceneNumber(next);
    const int32_t pA = p.fields == 2 ? CountMarkerRun(p.suffix) : 0;
    const int32_t nA = n.fields == 2 ? CountMarkerRun(n.suffix) : 0;
    const int32_t k = nA == pA ? 1 : nA + 1;
    if (p.fields == 0 || n.fields == 0) return QMSceneNumberAfter(previous);
    if (p.fields == 1) {
        if (n.fields == 2 && p.number == n.number) return BeforeExistingLetter(previous, k);
        return previous + "A";
    }
    if (n.fields == 1) return std::to_string(p.number) + QMIncrementSceneSuffix(p.suffix);
    if (p.number != n.number || n.suffix.size() == p.suffix.size()) return previous + "A";
    if (n.suffix.size() < p.suffix.size()) return std::to_string(p.number) + QMIncrementSceneSuffix(p.suffix);
    return BeforeExistingLetter(previous, k);
}
