#include "TxLineBreak.h"

#include <algorithm>

#include "TxDocument.h"
#include "TxLineRecord.h"
#include "TxStyleInfo.h"
#include "TxTabs.h"

namespace {

uint32_t FullClass(const TxBreakText& text, int32_t i) {
    return text.fullClassAt ? text.fullClassAt(i) : text.classes[i];
}

uint32_t StyleFlags(const TxBreakText& text, int32_t i) { return text.styleFlagsAt ? text.styleFlagsAt(i) : 0; }

int32_t Unit(const TxBreakText& text, int32_t i) { return text.unitAt ? std::max(text.unitAt(i), 1) : 1; }

// Moves back to the first byte of the character holding i.
int32_t AlignBack(const TxBreakText& text, int32_t i, int32_t floor) {
    while (i > floor && (text.classes[i] & kTxClassInsideChar)) --i;
    return i;
}

// Moves forward past the continuation bytes of a character.
int32_t AlignForward(const TxBreakText& text, int32_t i) {
    while (i < text.length && (text.classes[i] & kTxClassInsideChar)) ++i;
    return i;
}

}  // namespace

int32_t TxFindLineBreak(const TxBreakText& text, int32_t lineStart, int32_t* breakIndex, int32_t* extraWidth,
                        bool exclusionMode) {
    const int32_t overflow = std::clamp(*breakIndex, lineStart, std::max(text.length - 1, lineStart));
    const uint32_t breakAfter = (text.attributes & kTxAttrNoBreakAfter) ? 0 : kTxClassOptionalHyphen;
    const bool overflowInUnitRun = StyleFlags(text, overflow) & kTxStyleUnit;
    int32_t at = -1;
    int32_t answer = 0;

    for (int32_t k = overflow; k >= lineStart && at < 0; --k) {
        uint32_t flags = StyleFlags(text, k);
        if (flags & kTxStyleNoBreak) continue;
        if (flags & kTxStyleUnit) {
            // A run that must stay whole: break before it, or after it when
            // the overflowing character lies outside it.
            bool runStart = k == lineStart || !(StyleFlags(text, k - 1) & kTxStyleUnit) ||
                            (StyleFlags(text, k - 1) & kTxStyleNoBreak);
            if (!overflowInUnitRun) {
                at = k + 1;
                break;
            }
            if (runStart && k > lineStart) at = k;
            continue;
        }
        k = AlignBack(text, k, lineStart);
        uint32_t classes = FullClass(text, k);
        if (!(classes & (kTxClassWordBreak | breakAfter))) continue;

        int32_t looked = k;
        int32_t position = k;
        // A soft hyphen also carries the blank class; it is a break-after
        // character first, or it would hang unseen instead of showing at
        // the break.
        if ((classes & kTxClassBlank) && !(classes & breakAfter)) {
            // Blanks stay on this line (they hang past its edge).
            while (looked > lineStart && (FullClass(text, looked - 1) & kTxClassBlank)) --looked;
            position = looked;
            if (looked > lineStart) --looked;
        }
        uint32_t lookedClass = FullClass(text, looked);
        if ((lookedClass & (kTxClassPunctuationBreak | kTxClassOptionalHyphen)) &&
            !(lookedClass & (kTxClassNoLineEnd | kTxClassNoLineStart)) && position == looked)
            position = AlignForward(text, position + 1);
        answer = (lookedClass & breakAfter) ? 1 : 0;
        at = position;
    }

    if (at > lineStart) {
        while (at > lineStart && ((FullClass(text, at - 1) & kTxClassNoLineEnd) ||
                                  (at < text.length && (FullClass(text, at) & kTxClassNoLineStart)))) {
            --at;
            answer = 0;
        }
    }
    if (at <= lineStart) {
        answer = 0;
        if (exclusionMode) {
            at = lineStart;
        } else {
            at = AlignBack(text, overflow, lineStart);
            if (at == lineStart) at = AlignForward(text, std::min(lineStart + Unit(text, lineStart), text.length));
        }
    }
    *breakIndex = at;
    *extraWidth = answer ? text.positions[at] - text.positions[at - 1] : 0;
    return answer;
}

TxLineScan TxScanLine(const TxBreakText& text, int32_t lineStart, int32_t charsToDo, int32_t width,
                      const TxTabProc& tabProc, const TxBreakProc& breakProc,
                      const std::vector<TxScanExclusion>& exclusions, bool mayTakeNothing) {
    TxLineScan scan;
    const bool pairIsOne = text.attributes & kTxAttrBreakPairIsOne;
    const int32_t limit = std::min(lineStart + std::max(charsToDo, 0), text.length);
    const int32_t available = (text.attributes & kTxAttrNoWrap) ? 0x7FFFFFF0 : width;
    const int32_t base = text.positions[lineStart];
    int32_t shift = 0;  // what special widths and jumps added to the measured positions
    int32_t end = limit;
    int32_t rightEnd = 0;
    int32_t extra = 0;
    bool brokeAfter = false;
    size_t nextExclusion = 0;
    int32_t segmentStart = lineStart;

    auto x = [&](int32_t i) { return text.positions[i] - base + shift; };
    auto findBreak = [&](int32_t from, int32_t* at, bool exclusionMode) {
        return breakProc ? breakProc(from, at, &extra, exclusionMode)
                         : TxFindLineBreak(text, from, at, &extra, exclusionMode);
    };
    for (int32_t k = lineStart; k < limit; ++k) {
        uint32_t classes = text.classes[k];
        bool ender = classes & (kTxClassParagraphEnd | kTxClassContainerBreak | kTxClassPageBreak);
        if ((classes & kTxClassLineEnd) && !pairIsOne) ender = true;
        if (ender) {
            // The break character belongs to the line but takes no room in it.
            rightEnd = x(k);
            end = k + 1;
            break;
        }
        if (classes & (kTxClassTab | kTxClassLineEnd | kTxClassOptionalHyphen)) {
            TxLineSpecial special;
            special.index = k + 1;
            special.classes = uint16_t(classes);
            special.measured = text.positions[k + 1] - text.positions[k];
            if ((classes & kTxClassTab) && tabProc) special.width = tabProc(k, x(k), &special.tabReference) - x(k);
            shift += special.width - special.measured;
            scan.specials.push_back(special);
        }
        const int32_t right = x(k + 1) + (text.overhangAt ? text.overhangAt(k) : 0);
        const bool atExclusion = nextExclusion < exclusions.size() && right > exclusions[nextExclusion].left &&
                                 exclusions[nextExclusion].left < available;
        if (right > available || atExclusion) {
            // Before an exclusion the break stays in the segment since the
            // last jump, which may then take nothing; at the line's end it
            // may go back before a jump.
            const bool beforeExclusion = atExclusion && right <= available;
            const int32_t from = beforeExclusion ? segmentStart : lineStart;
            int32_t at = k;
            // Beside exclusions a word that finds no room is not cut: the
            // line takes nothing and goes below them, where it may fit.
            brokeAfter = findBreak(from, &at, !exclusions.empty() || mayTakeNothing) == 1;
            // Whatever the procedure answered, the break stays inside the
            // characters offered, so the line never reads past them.
            at = std::clamp(at, from, limit);
            // Specials beyond the break go back with their characters.
            while (!scan.specials.empty() && scan.specials.back().index > at) {
                shift -= scan.specials.back().width - scan.specials.back().measured;
                scan.specials.pop_back();
            }
            rightEnd = x(at) + extra;
            end = at;
            // Blanks and break-after characters hang past the edge.
            while (end < limit) {
                uint32_t c = text.classes[end];
                if (!(c & (kTxClassBlank | kTxClassOptionalHyphen))) break;
                if ((c & kTxClassTab) && end > lineStart) break;
                ++end;
                if (c & kTxClassControl) break;
            }
            if (right > available || end >= limit ||
                (end > lineStart && (text.classes[end - 1] & kTxClassControl)))
                break;
            // Jump over the exclusion: the text after the break goes on at
            // its right edge.
            const TxScanExclusion& e = exclusions[nextExclusion++];
            TxLineSpecial jump;
            jump.index = end;
            jump.exclusionLeft = e.left;
            jump.exclusionRight = e.right;
            jump.jumpX = rightEnd;
            jump.width = e.right - x(end);
            scan.specials.push_back(jump);
            shift += jump.width;
            brokeAfter = false;
            extra = 0;
            segmentStart = end;
            rightEnd = e.right;
            end = limit;
            k = segmentStart - 1;
            continue;
        }
        rightEnd = x(k + 1);
    }
    // A line that could take nothing still takes one unit, so layout
    // advances; beside exclusions the caller moves the line instead.
    if (end == lineStart && limit > lineStart && exclusions.empty() && !mayTakeNothing) {
        end = AlignForward(text, lineStart + Unit(text, lineStart));
        rightEnd = x(end);
    }
    // Jumps after the last character placed lead nowhere.
    while (!scan.specials.empty() && scan.specials.back().IsJump() && scan.specials.back().index >= end) {
        if (end > lineStart && !(text.classes[end - 1] & kTxClassControl)) rightEnd = scan.specials.back().jumpX;
        scan.specials.pop_back();
    }

    scan.chars = end - lineStart;
    scan.rightEnd = rightEnd;
    if (brokeAfter) scan.endFlags |= kTxPieceHyphenBreak;
    if (scan.chars > 0) {
        uint32_t last = text.classes[end - 1];
        if (last & kTxClassParagraphEnd) {
            scan.endFlags |= kTxPieceParagraphEnd;
            if (pairIsOne && end < limit && (text.classes[end] & kTxClassLineEnd)) {
                ++scan.chars;
                scan.endFlags |= kTxPieceLineBreakEnd;
            }
        } else if (last & kTxClassLineEnd) {
            if (!pairIsOne) scan.endFlags |= kTxPieceLineBreakEnd;
        } else if (last & kTxClassContainerBreak) {
            scan.endFlags |= kTxPieceContainerBreak;
        } else if (last & kTxClassPageBreak) {
            scan.endFlags |= kTxPiecePageBreak;
        }
    }
    return scan;
}
