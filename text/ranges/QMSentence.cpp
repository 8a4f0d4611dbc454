/*
 * Finds the sentence around an offset by reading single bytes through the accessor, backward for
 * the start and then forward for the end. The scan keeps the document range it was built with, so
 * the text must not change while it runs. The characters are then read through the text interface
 * and stored with the start, from which QMSentence computes its ranges without the text.
 */
#include "QMSentence.h"

#include <algorithm>

#include "QMRangeSpec.h"
#include "QMRangeSpecAccessor.h"
#include "QMTextInterface.h"

namespace {

constexpr uint8_t kBlank = ' ';
constexpr uint8_t kReturn = '\r';

bool IsEndPunctuation(uint8_t c) { return c == '.' || c == '?' || c == '!'; }

// The scan over the characters of one document range.
class SentenceScan {
public:
    explicit SentenceScan(QMRangeSpecAccessor& accessor)
        : fAccessor(accessor), fRange(accessor.GetDocumentRange()) {}

    int32_t Clamp(int32_t offset) const { return std::clamp(offset, fRange.GetStart(), fRange.GetEnd()); }

    // The sentence's start, and where the scan for its end begins.
    std::pair<int32_t, int32_t> FindStart(int32_t o) {
        const int32_t ds = fRange.GetStart();
        // Marks passed before any other character is seen close the wanted sentence itself. In
        // "Hi. Go", offset 3 passes the mark at 2 and gives 0, while offset 4 stops at it and
        // gives 4.
        bool seen = !IsEndPunctuation(At(o)) && At(o) != kBlank;
        if (o <= ds) return {o, o + 1};
        for (int32_t i = o; i > ds; --i) {
            const uint8_t x = At(i - 1);
            if (!IsEndPunctuation(x) && x != kBlank) seen = true;
            if (IsEndPunctuation(x) && seen) {
                int32_t start = i;
                while (start < fRange.GetEnd() && At(start) == kBlank) ++start;
                return {start, start + 1};
            }
            // The end scan starts at i itself, so an empty paragraph finds its own return: in
            // "a\r\rb", offset 2 gives (2, 3).
            if (x == kReturn) return {i, i};
        }
        return {ds, ds + 1};
    }

    int32_t FindEnd(int32_t from) {
        const int32_t de = fRange.GetEnd();
        for (int32_t i = from; i < de; ++i) {
            const uint8_t c = At(i);
            if (c == kReturn) return i + 1;
            if (!IsEndPunctuation(c)) continue;
            ++i;
            while (i < de && At(i) == kBlank) ++i;
            return i < de && At(i) == kReturn ? i + 1 : i;
        }
        // Also reached when the scan starts past the end, as in an empty text.
        return de;
    }

private:
    uint8_t At(int32_t offset) { return fAccessor.GetCharAt(offset); }

    QMRangeSpecAccessor& fAccessor;
    QMGenericRange<int> fRange;
};

}  // namespace

QMGenericRange<int> QMSentence::GetRange() const {
    return QMGenericRange<int>(fStart, fStart + static_cast<int32_t>(fText.size()));
}

QMGenericRange<int> QMSentence::GetTrimmedRange() const {
    if (fText.empty()) return QMGenericRange<int>(0, 0);
    const size_t last = fText.find_last_not_of(" \r");
    if (last == std::string::npos) return QMGenericRange<int>(fStart, fStart);
    // The text "Go. \r" starting at 10 gives (10, 13).
    return QMGenericRange<int>(fStart, fStart + static_cast<int32_t>(last) + 1);
}

bool IsSentencePunctuation(uint8_t character) {
    // The semicolon counts here but does not end a sentence in the scan above.
    return character == '!' || character == '.' || character == ';' || character == '?';
}

QMSentence QMFindSentenceAt(QMRangeSpecAccessor& accessor, QMTextInterface& text, int32_t offset) {
    SentenceScan scan(accessor);
    const auto [start, from] = scan.FindStart(scan.Clamp(offset));
    const int32_t end = std::max(start, scan.FindEnd(from));
    return QMSentence(text.GetText(QMRangeSpec(start, end), QMCaseStyles::kIgnore, QMObjectMarks::kDrop), start);
}
