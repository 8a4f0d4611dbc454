/*
 * Works out the offset a caret key leads to by resolving word, paragraph and line range specs at
 * an offset and classing the bytes beside it. The word steps also ask for the paragraph's borders,
 * so a skip over spaces stops there instead of running into the next paragraph. Nothing is kept
 * between calls; each answer comes from the text as it stands.
 */
#include "QMCaretTargets.h"

#include <algorithm>
#include <cctype>

#include "QMNestedRangeSpec.h"
#include "QMTextInterface.h"
#include "QMTextPosition.h"

namespace QMCaretTargets {

namespace {

constexpr uint8_t kReturn = 13;

QMRangeSpec At(int32_t offset) { return QMRangeSpec::QMRangeSpecAtOffset(offset); }

uint8_t CharAt(QMTextInterface& text, int32_t offset) { return text.GetCharAt(QMTextPosition(offset)); }

QMGenericRange<int> WordAt(QMTextInterface& text, int32_t offset) {
    return text.ResolveRange(QMWordRangeSpec(At(offset), false));
}

}  // namespace

bool IsWordPunctuation(uint8_t c) {
    if (c == '\'' || c == 145 || c == 146) return false;
    // Both bytes lie above 127, so the test below would answer false for them.
    if (c == 147 || c == 148) return true;
    // Bytes above 127 are no punctuation in the "C" locale.
    return c < 128 && std::ispunct(c) != 0;
}

bool IsWordSpace(uint8_t c) { return c != kReturn && c < 128 && std::isspace(c) != 0; }

int32_t ParagraphStart(QMTextInterface& text, int32_t offset) {
    return text.ResolveRange(QMParagraphRangeSpec::InitWholeParagraph(At(offset))).GetStart();
}

// The spec leaves out the closing return, so where there is one this is the return's own offset,
// which the word and paragraph steps rely on.
int32_t ParagraphEnd(QMTextInterface& text, int32_t offset) {
    return text.ResolveRange(QMParagraphRangeSpec::QMParagraphRangeSpecOfRange(At(offset))).GetEnd();
}

int32_t NextWordStart(QMTextInterface& text, int32_t start) {
    const int32_t end = text.GetTextLength();
    start = std::clamp(start, 0, end);
    if (start != end && ParagraphEnd(text, start) == start) return start + 1;
    const QMGenericRange<int> word = WordAt(text, start);
    int32_t i = word.GetStart() <= start && start < word.GetEnd() ? word.GetEnd() : start;
    // Punctuation is skipped only when no word was passed. In "ab, cd" a step from 0 passes the
    // word and stops at 2, before the comma; the next passes comma and space to 4.
    if (i == start)
        while (i < end && IsWordPunctuation(CharAt(text, i))) ++i;
    if (i == end) return i;
    while (i < end && IsWordSpace(CharAt(text, i)) && ParagraphEnd(text, i) != i) ++i;
    return i;
}

int32_t PreviousWordStart(QMTextInterface& text, int32_t caret) {
    int32_t c = std::clamp(caret, 0, text.GetTextLength());
    if (c > 0 && ParagraphStart(text, c) == c) return c - 1;
    while (c > 0 && ParagraphStart(text, c) != c && IsWordSpace(CharAt(text, c - 1))) --c;
    // A run of punctuation is a stop of its own: in "ab, cd" a step back from 4 drops the space,
    // then the comma, and answers 2.
    if (c > 0 && IsWordPunctuation(CharAt(text, c - 1))) {
        while (c > 0 && IsWordPunctuation(CharAt(text, c - 1))) --c;
        return c;
    }
    // Only leading spaces lay before the caret, so the word lookup at c - 1 must not reach into
    // the paragraph before.
    if (ParagraphStart(text, c) == c) return c;
    // The caret sits at or inside the word's end: the word holds the
    // character before it.
    return std::min(c, WordAt(text, c - 1).GetStart());
}

int32_t PreviousParagraphStart(QMTextInterface& text, int32_t offset) {
    offset = std::clamp(offset, 0, text.GetTextLength());
    if (offset == 0) return -1;
    const int32_t start = ParagraphStart(text, offset);
    return start == offset ? ParagraphStart(text, offset - 1) : start;
}

int32_t NextParagraphStart(QMTextInterface& text, int32_t offset) {
    const int32_t end = text.GetTextLength();
    const int32_t paragraphEnd = ParagraphEnd(text, std::clamp(offset, 0, end));
    // The end excludes the return, so one more offset steps over it.
    return paragraphEnd >= end ? end : paragraphEnd + 1;
}

int32_t LineStart(QMTextInterface& text, int32_t offset) {
    return text.ResolveRange(QMLineRangeSpec(At(offset))).GetStart();
}

int32_t LineEnd(QMTextInterface& text, int32_t offset) {
    return text.ResolveRange(QMLineRangeSpec(At(offset))).GetEnd();
}

}  // namespace QMCaretTargets
