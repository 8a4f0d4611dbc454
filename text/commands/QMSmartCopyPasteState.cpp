/*
 * Works out how a range sits among the paragraphs, sentences and blanks of its source text, and
 * stores the answers as flags that can be streamed. The constructor resolves the range once, then
 * asks the accessor for the paragraphs and sentences at its two ends and for single characters
 * beside them. No reference to the text is kept, so the flags describe it as it was at
 * construction.
 */
#include "QMSmartCopyPasteState.h"

#include <cctype>

#include "QMIStream.h"
#include "QMNestedRangeSpec.h"
#include "QMOStream.h"
#include "QMRangeSpec.h"
#include "QMRangeSpecAccessor.h"

namespace {

using Range = QMGenericRange<int>;

constexpr uint8_t kReturn = 13;

int32_t TextLength(QMRangeSpecAccessor& text) { return text.GetDocumentRange().GetEnd(); }

// The whole paragraph holding the offset, closing return included.
Range ParagraphAt(QMRangeSpecAccessor& text, int32_t offset) {
    return text.ResolveRange(QMParagraphRangeSpec::InitWholeParagraph(QMRangeSpec::QMRangeSpecAtOffset(offset)));
}

// Where the paragraph's text ends: at its closing return, or at its end
// when the last paragraph has none.
int32_t TextEndOf(QMRangeSpecAccessor& text, const Range& paragraph) {
    const int32_t end = paragraph.GetEnd();
    // A paragraph [10, 16) with its return at 15 ends its text at 15. The test against the start
    // keeps an empty paragraph from looking at the character before it.
    return end > paragraph.GetStart() && text.GetCharAt(end - 1) == kReturn ? end - 1 : end;
}

struct Sentence {
    Range full;
    Range trimmed;  // trailing spaces and returns left out
};

Sentence SentenceAt(QMRangeSpecAccessor& text, int32_t offset) {
    const Range full = text.ResolveRange(QMSentenceRangeSpec(QMRangeSpec::QMRangeSpecAtOffset(offset)));
    // A sentence [5, 10) with a space at 9 is trimmed to [5, 9); one made only of blanks is
    // trimmed to an empty range at its start.
    int32_t end = full.GetEnd();
    while (end > full.GetStart() && (text.GetCharAt(end - 1) == ' ' || text.GetCharAt(end - 1) == kReturn)) --end;
    return {full, Range(full.GetStart(), end)};
}

bool WholeSentences(QMRangeSpecAccessor& text, int32_t s, int32_t e) {
    const Sentence a = SentenceAt(text, s);
    const Sentence b = SentenceAt(text, e);
    // A range from the sentence's start needs only its trimmed end: for [5, 10) trimmed to [5, 9),
    // e = 9 is enough and e = 8 is not.
    if (a.full.GetStart() == s) return e >= a.trimmed.GetEnd();
    if (b.trimmed.GetEnd() == e) {
        if (b.trimmed.GetStart() < b.trimmed.GetEnd()) return b.full.GetStart() >= s;
        return a.full.GetEnd() < b.full.GetStart();
    }
    // With both ends inside sentences, something must lie between the two sentences; neighbours
    // that merely touch do not count.
    return a.full.GetEnd() < b.full.GetStart();
}

}  // namespace

bool QMSmartCopyPasteState::IsBlankAt(QMRangeSpecAccessor& text, int32_t offset) {
    if (offset < 0 || offset >= TextLength(text)) return false;
    const uint8_t c = text.GetCharAt(offset);
    // Bytes from 128 up are kept from ispunct, so no accented letter or other high character
    // passes for punctuation.
    return c == ' ' || c == kReturn || (c < 128 && std::ispunct(c) != 0);
}

QMSmartCopyPasteState::QMSmartCopyPasteState(QMRangeSpecAccessor& text, const QMRangeSpec& range) {
    const Range resolved = text.ResolveRange(range);
    const int32_t s = resolved.GetStart();
    const int32_t e = resolved.GetEnd();
    const int32_t length = TextLength(text);
    const Range first = ParagraphAt(text, s);
    const Range last = ParagraphAt(text, e);
    fFlags.startsParagraph = first.GetStart() == s;
    fFlags.endsAtParagraphBound = e == first.GetEnd() || e == TextEndOf(text, last);
    // IsBlankAt answers false outside the text, so the text's start here, and its end in the next
    // flag, need tests of their own.
    fFlags.spaceBefore = s == 0 || IsBlankAt(text, s - 1);
    fFlags.spaceAfter = e >= length || IsBlankAt(text, e);
    fFlags.startsWithReturn = s >= 0 && s < length && text.GetCharAt(s) == kReturn;
    fFlags.endsWithReturn = e > 0 && e <= length && text.GetCharAt(e - 1) == kReturn;
    fFlags.wholeSentences = s < e && WholeSentences(text, s, e);
}

void QMSmartCopyPasteState::Read(QMIStream& in) {
    // Clearing first means a read that stops partway leaves no flag from the earlier state.
    fFlags = Flags{};
    // The bools carry no names in the stream, so this order must stay the same as in Write.
    for (bool* flag : {&fFlags.startsParagraph, &fFlags.endsAtParagraphBound, &fFlags.spaceBefore,
                       &fFlags.spaceAfter, &fFlags.wholeSentences, &fFlags.startsWithReturn, &fFlags.endsWithReturn})
        in.ReadBool(*flag);
}

void QMSmartCopyPasteState::Write(QMOStream& out) const {
    for (bool flag : {fFlags.startsParagraph, fFlags.endsAtParagraphBound, fFlags.spaceBefore, fFlags.spaceAfter,
                      fFlags.wholeSentences, fFlags.startsWithReturn, fFlags.endsWithReturn})
        out.WriteBool(flag);
}
