// How each kind of range spec turns into offsets against a text.

#include <algorithm>
#include <cctype>

#include "QMException.h"
#include "QMNestedRangeSpec.h"
#include "QMRangeSpec.h"
#include "QMRangeSpecAccessor.h"
#include "QMTextPosition.h"

using Range = QMGenericRange<int>;

namespace {

constexpr uint8_t kReturn = 13;

bool IsSentenceMark(uint8_t byte) { return byte == '.' || byte == '?' || byte == '!'; }

// The default locale's classes; bytes above 127 are neither.
bool IsSpaceByte(uint8_t byte) { return byte < 128 && std::isspace(byte) != 0; }
bool IsPunctByte(uint8_t byte) { return byte < 128 && std::ispunct(byte) != 0; }

int32_t TextEnd(QMRangeSpecAccessor& accessor) { return accessor.GetDocumentRange().GetEnd(); }

}  // namespace

// The accessor passes itself to the spec, whose override decides which questions to ask.
Range QMRangeSpecAccessor::ResolveRange(const QMRangeSpec& spec) { return spec.Resolve(*this); }

QMRangeSpec QMRangeSpec::QMRangeSpecForObject(const QMTextPosition& position) {
    QMRangeSpec spec;
    spec.SetAnchor(&position);
    return spec;
}

Range QMRangeSpec::Resolve(QMRangeSpecAccessor& accessor) const {
    // An anchor wins over the stored offsets and gives an empty range. Without one the offsets are
    // returned unchecked, so an unset spec yields a start of INT_MAX and an end of 0.
    if (fAnchor) {
        const int32_t offset = accessor.GetAnchorOffset(*fAnchor);
        return Range(offset, offset);
    }
    return Range(fStart, fEnd);
}

int32_t QMTextPosition::Resolve(QMRangeSpecAccessor& accessor) const {
    // The spec already resolves to a single offset, so its start is the chosen end: an inner range
    // (3, 9) with kEnd gives (9, 9) and so 9.
    return fUseSpec ? fSpec.Resolve(accessor).GetStart() : fOffset;
}

Range QMSelectionRangeSpec::Resolve(QMRangeSpecAccessor& accessor) const { return accessor.GetSelectionRange(); }

Range QMDocumentRangeSpec::Resolve(QMRangeSpecAccessor& accessor) const { return Range(0, TextEnd(accessor)); }

Range QMVisibleRangeSpec::Resolve(QMRangeSpecAccessor& accessor) const { return accessor.GetVisibleRange(); }

Range QMPageRangeSpec::Resolve(QMRangeSpecAccessor& accessor) const { return accessor.GetPageRange(fPageIndex); }

Range QMRectangleRangeSpec::Resolve(QMRangeSpecAccessor& accessor) const {
    const int32_t start = accessor.OffsetAtPoint(QMPoint(fRect.x, fRect.y));
    // Both sizes must be 0 for the single lookup. A rectangle at (10, 20), 30 wide and 5 high,
    // asks for the points (10, 20) and (40, 25).
    if (fRect.width == 0 && fRect.height == 0) return Range(start, start);
    return Range(start, accessor.OffsetAtPoint(QMPoint(fRect.x + fRect.width, fRect.y + fRect.height)));
}

Range QMAnchoredRangeSpec::Resolve(QMRangeSpecAccessor& accessor) const {
    const Range selection = accessor.GetSelectionRange();
    const int32_t anchor = accessor.GetSelectionAnchor();
    // The anchor is the end that stays put. Selection (4, 10) with anchor 10 moves at 4; with
    // anchor 4 it moves at 10. An anchor of -1 is below every valid start, so the end then counts
    // as moving.
    const bool startMoves = selection.GetStart() < anchor;
    const int32_t moving = startMoves ? selection.GetStart() : selection.GetEnd();
    const int32_t fixed = startMoves ? selection.GetEnd() : selection.GetStart();
    const int32_t offset = fMovingEnd != 0 ? moving : fixed;
    return Range(offset, offset);
}

Range QMNestedRangeSpec::ResolveInner(QMRangeSpecAccessor& accessor) const {
    if (!fInner) throw QMException("A range spec was resolved before it was given the range it works on", 0);
    return fInner->Resolve(accessor);
}

Range QMCharacterRangeSpec::Resolve(QMRangeSpecAccessor& accessor) const {
    // Only the inner range's start counts: (4, 9) gives (4, 5).
    const int32_t start = ResolveInner(accessor).GetStart();
    return Range(start, start + 1);
}

Range QMRangeSpecStartOrEnd::Resolve(QMRangeSpecAccessor& accessor) const {
    const Range inner = ResolveInner(accessor);
    // Any choice other than kEnd takes the start.
    const int32_t offset = fWhichEnd == kEnd ? inner.GetEnd() : inner.GetStart();
    return Range(offset, offset);
}

Range QMParagraphRangeSpec::Resolve(QMRangeSpecAccessor& accessor) const {
    // The inner range's start alone picks the paragraph, so a selection over several paragraphs
    // gives the first.
    const Range paragraph = accessor.GetParagraphRange(ResolveInner(accessor).GetStart());
    // Only the value 1 leaves the return out; other values keep the whole paragraph.
    if (fExcludeReturn != 1) return paragraph;
    // A paragraph that stops before the text's end must close with a return, so its last byte goes
    // unread. For the last one the byte is checked: "abc" stays (0, 3), while "abc\r" becomes (0,
    // 3). Testing pe > ps avoids reading before an empty paragraph.
    const int32_t ps = paragraph.GetStart();
    const int32_t pe = paragraph.GetEnd();
    // The last paragraph of a text need not end with a return.
    if (pe != TextEnd(accessor) || (pe > ps && accessor.GetCharAt(pe - 1) == kReturn)) return Range(ps, pe - 1);
    return paragraph;
}

Range QMLineRangeSpec::Resolve(QMRangeSpecAccessor& accessor) const {
    int32_t s = ResolveInner(accessor).GetStart();
    const Range paragraph = accessor.GetParagraphRange(s);
    const int32_t ps = paragraph.GetStart();
    const int32_t pe = paragraph.GetEnd();
    // An empty paragraph has no line to look up and is returned as it is.
    if (pe <= ps) return paragraph;
    const int32_t end = TextEnd(accessor);
    // A caret at the very end of the text belongs to the last line.
    if (s > 0 && s == end) --s;
    const Range line = accessor.GetLineRange(s);
    const int32_t ls = line.GetStart();
    const int32_t le = line.GetEnd();
    // A line before the text's end loses its last byte whatever that is, so (0, 10) becomes (0,
    // 9). The last line loses it only if it is a return.
    if (le != end) return Range(ls, le > ls ? le - 1 : le);
    if (le > ls && accessor.GetCharAt(pe - 1) == kReturn) return Range(ls, pe - 1);
    return Range(ls, le);
}

Range QMWordRangeSpec::Resolve(QMRangeSpecAccessor& accessor) const {
    const Range inner = ResolveInner(accessor);
    const int32_t s = inner.GetStart();
    const int32_t e = inner.GetEnd();
    const Range word = accessor.GetWordRange(s);
    // Applies to a caret only. With the word (3, 8), a caret at 3 or 8 is returned unchanged and
    // one at 5 gives the word; a non-empty inner range gives the word at its start.
    if (fInsideOnly && e <= s && (s <= word.GetStart() || e >= word.GetEnd())) return inner;
    return word;
}

namespace {

// The first letter after the last sentence mark (and its spaces) before
// `s`, or the paragraph start. A byte directly after a mark is not tested
// as a mark, so "?!" does not end a sentence at the '?'.
int32_t SentenceStart(QMRangeSpecAccessor& accessor, int32_t s, int32_t ps, int32_t pe) {
    // Later matches overwrite earlier ones, so the last start before s wins. In "Hi. Go on." with
    // s = 5, the mark at 2 and the blank at 3 give 4. A mark without a blank after it, as in
    // "3.5", starts nothing.
    int32_t start = ps;
    for (int32_t i = ps; i < pe; ++i) {
        if (!IsSentenceMark(accessor.GetCharAt(i))) continue;
        ++i;
        if (i < s && accessor.GetCharAt(i) == ' ') {
            while (i < s && accessor.GetCharAt(i) == ' ') ++i;
            // If the blanks run up to s, the start stays where it was: a position in the gap
            // belongs to the sentence before it.
            if (i < s) start = i;
        }
    }
    return start;
}

// Just past the first mark after `s` and the spaces that follow it, or the
// paragraph's end (its return left out except in the last paragraph).
int32_t SentenceEnd(QMRangeSpecAccessor& accessor, int32_t s, int32_t pe, int32_t textEnd) {
    int32_t end = pe != textEnd ? pe - 1 : pe;
    // Running backward lets the mark nearest to s overwrite those after it. In "Hi. Go on." with s
    // = 0, the mark at 9 gives 10, then the one at 2 gives 4.
    for (int32_t b = pe - 1; b > s; --b) {
        if (!IsSentenceMark(accessor.GetCharAt(b))) continue;
        end = b + 1;
        if (b + 1 < pe && accessor.GetCharAt(b + 1) == ' ') {
            int32_t k = b + 1;
            while (k < pe && accessor.GetCharAt(k) == ' ') ++k;
            // Blanks that reach the paragraph's end are not taken; the end stays just past the
            // mark.
            if (k < pe) end = k;
        }
    }
    return end;
}

}  // namespace

// Both searches stay inside the paragraph that holds the inner range's start.
Range QMSentenceRangeSpec::Resolve(QMRangeSpecAccessor& accessor) const {
    const int32_t s = ResolveInner(accessor).GetStart();
    const Range paragraph = accessor.GetParagraphRange(s);
    const int32_t start = SentenceStart(accessor, s, paragraph.GetStart(), paragraph.GetEnd());
    return Range(start, SentenceEnd(accessor, s, paragraph.GetEnd(), TextEnd(accessor)));
}

// Widens the inner range by at most one byte, on one side. The tests run in order and the first
// that fits decides.
Range QMSmartExtendRangeSpec::Resolve(QMRangeSpecAccessor& accessor) const {
    const Range inner = ResolveInner(accessor);
    const int32_t s = inner.GetStart();
    const int32_t e = inner.GetEnd();
    if (inner == accessor.GetDocumentRange()) return inner;

    const QMRangeSpec caret = QMRangeSpec::QMRangeSpecAtOffset(s);
    const Range paragraph = QMParagraphRangeSpec(caret, 1).Resolve(accessor);
    int32_t pe = paragraph.GetEnd();
    // When the range runs past the first paragraph, the end to compare with comes from the
    // paragraph holding e.
    if (e > pe) pe = QMParagraphRangeSpec(QMRangeSpec::QMRangeSpecAtOffset(e), 1).Resolve(accessor).GetEnd();
    const int32_t textEnd = TextEnd(accessor);
    const bool notLast = pe < textEnd;

    // Whole paragraphs take their closing return too: in "ab\rcd", (0, 2) becomes (0, 3).
    if (fMode != kSpacing && notLast && s == paragraph.GetStart() && e == pe) return Range(s, e + 1);
    const bool openBefore = s == 0 || IsPunctByte(accessor.GetCharAt(s - 1)) || IsSpaceByte(accessor.GetCharAt(s - 1));
    // Takes the blank after the range: in "one two", (0, 3) becomes (0, 4). A return is also a
    // space byte, so e != pe keeps it from being taken here.
    if (openBefore && IsSpaceByte(accessor.GetCharAt(e)) && e != pe) return Range(s, e + 1);
    // The last word of the text takes the byte before it (never before 0).
    if (e == textEnd) return Range(std::max(s - 1, 0), e);
    const uint8_t before = s > 0 ? accessor.GetCharAt(s - 1) : 0;
    // Before punctuation the blank in front goes instead: in "go on, now", (3, 5) becomes (2, 5),
    // and removing it leaves "go, now".
    if (IsPunctByte(accessor.GetCharAt(e)) && (before == ' ' || before == '\t')) return Range(s - 1, e);
    return inner;
}
