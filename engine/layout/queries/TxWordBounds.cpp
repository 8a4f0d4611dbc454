/*
 * Finds the word around an offset by walking outwards from it one character at a time until the
 * class callback reports a boundary. The walks stay inside the text block; trailing blanks, an
 * empty result and alignment to whole characters are handled afterwards, in that order.
 */
#include "TxWordBounds.h"

#include <algorithm>

#include "TxLineBreak.h"
#include "TxTabs.h"

namespace {

constexpr uint32_t kClassSeparator = 0x0004;
constexpr uint32_t kClassJoinsWord = 0x0020;

int32_t UnitAt(const TxWordText& text, int32_t offset, int32_t* runStart) {
    *runStart = offset;
    return text.unitAt ? std::max(text.unitAt(offset, runStart), 1) : 1;
}

bool MultiUnit(const TxWordText& text, int32_t offset) {
    int32_t runStart = 0;
    return UnitAt(text, offset, &runStart) > 1;
}

int32_t AlignForward(const TxWordText& text, int32_t offset) {
    while (offset < text.textLength && (text.classOf(offset, kTxClassInsideChar) & kTxClassInsideChar)) ++offset;
    return offset;
}

}  // namespace

void TxWordBounds(const TxWordText& text, int32_t offset, uint32_t mode, int32_t* start, int32_t* end,
                  bool emptyBackwards) {
    if (text.textLength <= 0 || !text.classOf) {
        *start = *end = 0;
        return;
    }
    offset = std::clamp(offset, 0, text.textLength);
    const uint32_t mask = mode & ~kTxWordTrailingBlanks;
    const bool separators = mode & kTxWordSeparators;
    const int32_t blockStart = std::clamp(text.blockStart, 0, offset);
    const int32_t blockEnd = std::clamp(text.blockEnd, offset, text.textLength);

    int32_t runStart = 0;
    int32_t unit = offset < text.textLength ? UnitAt(text, offset, &runStart) : 1;
    // With a run starting at 10 and units of 3, offset 14 lies in the second unit, giving 13 to
    // 16.
    if (separators && unit > 1) {
        *start = runStart + unit * ((offset - runStart) / unit);
        *end = std::min(*start + unit, text.textLength);
        return;
    }

    int32_t s = offset;
    while (s > blockStart) {
        uint32_t c = text.classOf(s - 1, mask | kTxClassInsideChar);
        // A position inside a character is no boundary, so the walk goes on to that character's
        // first position before deciding.
        bool boundary = !(c & kTxClassInsideChar) && ((c & mask) || (separators && MultiUnit(text, s - 1)));
        if (boundary) break;
        --s;
    }
    int32_t e = offset;
    while (e < blockEnd) {
        if (separators && MultiUnit(text, e)) break;
        uint32_t c = text.classOf(e, mask | kTxClassInsideChar | kClassJoinsWord);
        bool boundary = !(c & kTxClassInsideChar) && (c & mask);
        if (boundary) {
            // Stepping over the boundary character here makes it part of the result; otherwise the
            // word ends in front of it.
            if ((mode & (kTxWordIncludeBoundary | kTxWordControlRuns)) || (separators && (c & kClassJoinsWord))) ++e;
            break;
        }
        ++e;
    }
    if (mode & kTxWordTrailingBlanks) {
        // Blanks are followed up to the end of the text, not of the block.
        while (e < text.textLength) {
            uint32_t c = text.classOf(e, kTxClassBlank | kTxClassControl | kTxClassInsideChar);
            if (!(c & kTxClassInsideChar) && (!(c & kTxClassBlank) || (c & kTxClassControl))) break;
            ++e;
        }
    }
    // At the very start (backwards) or end (forwards) of the text there is nothing to widen into,
    // and the result stays empty.
    if (s == e) {
        if (emptyBackwards) {
            if (s > 0) --s;
        } else if (e < text.textLength) {
            ++e;
        }
    }
    *start = AlignForward(text, s);
    *end = AlignForward(text, e);
}
