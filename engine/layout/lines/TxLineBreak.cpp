#include "TxLineBreak.h"

#include <algorithm>
#include <cstring>

#include "TxDocument.h"
#include "TxLineRecord.h"
#include "TxStyleInfo.h"
#include "TxTabs.h"

TxLineScanCheck gTxLineScanCheck;

namespace {

uint32_t FullClass(const TxBreakText& text, int32_t i) {
    return text.fullClassAt ? text.fullClassAt(i) : text.classes[i];
}

uint32_t StyleFlags(const TxBreakText& text, int32_t i) { return text.styles.At(i).styleFlags; }

int32_t Unit(const TxBreakText& text, int32_t i) { return std::max(text.styles.At(i).unit, 1); }

// Moves back to the first byte of the character holding i.
int32_t AlignBack(const TxBreakText& text, int32_t i, int32_t floor) {
    while (i > floor && (text.classes[i] & kTxClassInsideChar)) --i;
    return i;
}

// A hyphen that another hyphen follows: a double (or longer) hyphen is one
// dash, which a line may end after but never inside.
bool OpensLongerDash(const TxBreakText& text, int32_t i) {
    return text.chars != nullptr && i + 1 < text.length && text.chars[i] == text.hyphen &&
           text.chars[i + 1] == text.hyphen;
}

// Moves forward past the continuation bytes of a character.
int32_t AlignForward(const TxBreakText& text, int32_t i) {
    while (i < text.length && (text.classes[i] & kTxClassInsideChar)) ++i;
    return i;
}

}  // namespace

void TxBreakStyles::Load(int32_t index) const {
    fStyle = fSource(fContext, index, &fFrom, &fTo);
    // A source that answers a run without the index holds for the index alone.
    if (index < fFrom || index >= fTo) {
        fFrom = index;
        fTo = index + 1;
    }
}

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
        if (OpensLongerDash(text, k)) continue;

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

namespace {

// One scan of a line: the characters it takes, where it ends and the tabs,
// specials and jumps over exclusions inside it.
class LineScanner {
public:
    LineScanner(const TxBreakText& text, int32_t lineStart, int32_t charsToDo, int32_t width,
                TxTabProc tabProc, TxBreakProc breakProc, const std::vector<TxScanExclusion>& exclusions,
                bool mayTakeNothing)
        : fText(text), fTabProc(tabProc), fBreakProc(breakProc), fExclusions(exclusions),
          fMayTakeNothing(mayTakeNothing), fPairIsOne(text.attributes & kTxAttrBreakPairIsOne),
          fLineStart(lineStart), fLimit(std::min(lineStart + std::max(charsToDo, 0), text.length)),
          fAvailable((text.attributes & kTxAttrNoWrap) ? 0x7FFFFFF0 : width), fBase(text.positions[lineStart]),
          fEnd(fLimit), fSegmentStart(lineStart) {}

    TxLineScan Run() {
        for (int32_t k = fLineStart; k < fLimit; ++k) {
            k = PassPlain(k);
            if (k >= fLimit) break;
            const uint32_t classes = fText.classes[k];
            if (EndsLine(classes)) {
                // The break character belongs to the line but takes no room in it.
                fRightEnd = X(k);
                fEnd = k + 1;
                break;
            }
            if (classes & (kTxClassTab | kTxClassLineEnd | kTxClassOptionalHyphen)) AddSpecial(k, classes);
            const int32_t right = X(k + 1) + fText.styles.At(k).overhang;
            const bool atExclusion = fNextExclusion < fExclusions.size() &&
                                     right > fExclusions[fNextExclusion].left &&
                                     fExclusions[fNextExclusion].left < fAvailable;
            if (right > fAvailable || atExclusion) {
                if (Break(k, right, atExclusion)) break;
                k = JumpExclusion() - 1;
                continue;
            }
            fRightEnd = X(k + 1);
        }
        return Finish();
    }

private:
    int32_t X(int32_t i) const { return fText.positions[i] - fBase + fShift; }

    // Classes that need more than a measure: they end the line or take a
    // width of their own.
    static constexpr uint32_t kNotPlain = kTxClassParagraphEnd | kTxClassContainerBreak | kTxClassPageBreak |
                                          kTxClassLineEnd | kTxClassTab | kTxClassOptionalHyphen;

    // Takes the characters from k on that only need to fit: none of the
    // classes above, and no exclusion ahead. Within a style run the overhang
    // is fixed, so fitting is one comparison of the cached position. Answers
    // the first character that needs the full look.
    int32_t PassPlain(int32_t k) {
        if (fNextExclusion < fExclusions.size()) return k;
        const int32_t from = k;
        while (k < fLimit) {
            const int32_t overhang = fText.styles.At(k).overhang;
            const int32_t runEnd = std::min(fLimit, fText.styles.HeldTo());
            // X(k + 1) + overhang <= fAvailable, computed wide.
            const int64_t fits = int64_t(fAvailable) + fBase - fShift - overhang;
            const int32_t at = k;
            k = PlainFrom(fText.classes, fText.positions, k, runEnd, fits);
            if (gTxLineScanCheck.on)
                gTxLineScanCheck.Compare(k, PlainOneByOne(fText.classes, fText.positions, at, runEnd, fits));
            if (k < runEnd) break;
        }
        if (k > from) fRightEnd = X(k);
        return k;
    }

    // The first character from k before `end` that is not plain or does
    // not fit (`end` when all do), four characters a step: their four
    // classes are tested as one word, and their four right edges each
    // against the room, with no branch between them. The tail and the
    // step that stops go on one by one.
    static int32_t PlainFrom(const uint16_t* classes, const int32_t* positions, int32_t k, int32_t end,
                             int64_t fits) {
        constexpr uint64_t kLanes = 0x0001000100010001ull;
        constexpr uint64_t kNotPlainLanes = uint64_t(kNotPlain & 0xFFFFu) * kLanes;
        while (end - k >= 4) {
            uint64_t four;
            std::memcpy(&four, classes + k, sizeof four);
            const int32_t* right = positions + k + 1;
            const bool over = (right[0] > fits) | (right[1] > fits) | (right[2] > fits) | (right[3] > fits);
            if ((four & kNotPlainLanes) != 0 || over) break;
            k += 4;
        }
        return PlainOneByOne(classes, positions, k, end, fits);
    }

    static int32_t PlainOneByOne(const uint16_t* classes, const int32_t* positions, int32_t k, int32_t end,
                                 int64_t fits) {
        while (k < end && !(classes[k] & kNotPlain) && positions[k + 1] <= fits) ++k;
        return k;
    }

    bool EndsLine(uint32_t classes) const {
        if (classes & (kTxClassParagraphEnd | kTxClassContainerBreak | kTxClassPageBreak)) return true;
        return (classes & kTxClassLineEnd) && !fPairIsOne;
    }

    // A tab, line end or optional hyphen: its width may differ from its
    // measure (a tab reaches its stop), which shifts what follows.
    void AddSpecial(int32_t k, uint32_t classes) {
        TxLineSpecial special;
        special.index = k + 1;
        special.classes = uint16_t(classes);
        special.measured = fText.positions[k + 1] - fText.positions[k];
        if ((classes & kTxClassTab) && fTabProc) special.width = fTabProc(k, X(k), &special.tabReference) - X(k);
        fShift += special.width - special.measured;
        fScan.specials.push_back(special);
    }

    int32_t FindBreak(int32_t from, int32_t* at, bool exclusionMode) {
        return fBreakProc ? fBreakProc(from, at, &fExtra, exclusionMode)
                          : TxFindLineBreak(fText, from, at, &fExtra, exclusionMode);
    }

    // Character k overflows the line or reaches an exclusion: finds the
    // break. Answers whether the line ends there (otherwise it jumps over
    // the exclusion and goes on).
    bool Break(int32_t k, int32_t right, bool atExclusion) {
        // Before an exclusion the break stays in the segment since the last
        // jump, which may then take nothing; at the line's end it may go
        // back before a jump.
        const bool beforeExclusion = atExclusion && right <= fAvailable;
        const int32_t from = beforeExclusion ? fSegmentStart : fLineStart;
        int32_t at = k;
        // Beside exclusions a word that finds no room is not cut: the line
        // takes nothing and goes below them, where it may fit.
        fBrokeAfter = FindBreak(from, &at, !fExclusions.empty() || fMayTakeNothing) == 1;
        // Whatever the procedure answered, the break stays inside the
        // characters offered, so the line never reads past them.
        at = std::clamp(at, from, fLimit);
        // Specials beyond the break go back with their characters.
        while (!fScan.specials.empty() && fScan.specials.back().index > at) {
            fShift -= fScan.specials.back().width - fScan.specials.back().measured;
            fScan.specials.pop_back();
        }
        fRightEnd = X(at) + fExtra;
        fEnd = at;
        // Blanks and break-after characters hang past the edge.
        while (fEnd < fLimit) {
            const uint32_t c = fText.classes[fEnd];
            if (!(c & (kTxClassBlank | kTxClassOptionalHyphen))) break;
            if ((c & kTxClassTab) && fEnd > fLineStart) break;
            ++fEnd;
            if (c & kTxClassControl) break;
        }
        return right > fAvailable || fEnd >= fLimit ||
               (fEnd > fLineStart && (fText.classes[fEnd - 1] & kTxClassControl));
    }

    // Jumps over the next exclusion: the text after the break goes on at its
    // right edge. Answers where the next segment starts.
    int32_t JumpExclusion() {
        const TxScanExclusion& e = fExclusions[fNextExclusion++];
        TxLineSpecial jump;
        jump.index = fEnd;
        jump.exclusionLeft = e.left;
        jump.exclusionRight = e.right;
        jump.jumpX = fRightEnd;
        jump.width = e.right - X(fEnd);
        fScan.specials.push_back(jump);
        fShift += jump.width;
        fBrokeAfter = false;
        fExtra = 0;
        fSegmentStart = fEnd;
        fRightEnd = e.right;
        fEnd = fLimit;
        return fSegmentStart;
    }

    TxLineScan Finish() {
        // A line that could take nothing still takes one unit, so layout
        // advances; beside exclusions the caller moves the line instead.
        if (fEnd == fLineStart && fLimit > fLineStart && fExclusions.empty() && !fMayTakeNothing) {
            fEnd = AlignForward(fText, fLineStart + Unit(fText, fLineStart));
            fRightEnd = X(fEnd);
        }
        // Jumps after the last character placed lead nowhere.
        while (!fScan.specials.empty() && fScan.specials.back().IsJump() && fScan.specials.back().index >= fEnd) {
            if (fEnd > fLineStart && !(fText.classes[fEnd - 1] & kTxClassControl))
                fRightEnd = fScan.specials.back().jumpX;
            fScan.specials.pop_back();
        }
        fScan.chars = fEnd - fLineStart;
        fScan.rightEnd = fRightEnd;
        if (fBrokeAfter) fScan.endFlags |= kTxPieceHyphenBreak;
        if (fScan.chars > 0) AddEndFlags();
        return std::move(fScan);
    }

    // How the line ends, from its last character.
    void AddEndFlags() {
        const uint32_t last = fText.classes[fEnd - 1];
        if (last & kTxClassParagraphEnd) {
            fScan.endFlags |= kTxPieceParagraphEnd;
            if (fPairIsOne && fEnd < fLimit && (fText.classes[fEnd] & kTxClassLineEnd)) {
                ++fScan.chars;
                fScan.endFlags |= kTxPieceLineBreakEnd;
            }
        } else if (last & kTxClassLineEnd) {
            if (!fPairIsOne) fScan.endFlags |= kTxPieceLineBreakEnd;
        } else if (last & kTxClassContainerBreak) {
            fScan.endFlags |= kTxPieceContainerBreak;
        } else if (last & kTxClassPageBreak) {
            fScan.endFlags |= kTxPiecePageBreak;
        }
    }

    const TxBreakText& fText;
    const TxTabProc fTabProc;
    const TxBreakProc fBreakProc;
    const std::vector<TxScanExclusion>& fExclusions;
    const bool fMayTakeNothing;
    const bool fPairIsOne;
    const int32_t fLineStart;
    const int32_t fLimit;
    const int32_t fAvailable;
    const int32_t fBase;
    TxLineScan fScan;
    int32_t fShift = 0;  // what special widths and jumps added to the measured positions
    int32_t fEnd;
    int32_t fRightEnd = 0;
    int32_t fExtra = 0;
    bool fBrokeAfter = false;
    size_t fNextExclusion = 0;
    int32_t fSegmentStart;
};

}  // namespace

TxLineScan TxScanLine(const TxBreakText& text, int32_t lineStart, int32_t charsToDo, int32_t width,
                      TxTabProc tabProc, TxBreakProc breakProc,
                      const std::vector<TxScanExclusion>& exclusions, bool mayTakeNothing) {
    return LineScanner(text, lineStart, charsToDo, width, tabProc, breakProc, exclusions, mayTakeNothing).Run();
}
