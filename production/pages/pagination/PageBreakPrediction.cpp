// Whether a sentence split would stand: read from the lines already built,
// so that a split the rules would take back at once is never built.

#include <algorithm>
#include <utility>

#include "PageBreakPass_p.h"
#include "QMLockedPageMgr.h"
#include "QMSPText.h"
#include "TxFormat.h"
#include "TxParInfo.h"

namespace {

// The look-ahead's entries: the page's bottom lines [0, kLinesPerSide),
// then the next page's top lines from kTopLine on.
constexpr int32_t kLinesPerSide = QMLineLookahead::kLinesPerSide;
constexpr int32_t kTopLine = kLinesPerSide;

}  // namespace

PageBreakRules::SplitFate PageBreakRules::PredictSplit(const Pass& pass, int32_t split, SplitKind kind) {
    if (fDecision != SplitDecision::kAhead || !fFilledCurrent ||
        fText.GetTextData().GetLockedPageMgr().HasLockedPages())
        return SplitFate::kUnknown;
    // j: the line of the page's bottom lines that holds the split.
    int32_t j = -1;
    for (int32_t k = kLinesPerSide - 1; k >= 0 && !fFilled.IsEmpty(k); --k) {
        if (fFilled.GetOffset(k) <= split) {
            j = k;
            break;
        }
    }
    // A split above the lines the fill kept: its line and the two after it
    // are read from the block (from after the offset the fill started at,
    // so on the same page).
    QMLineLookahead above;
    if (j < 0 && !fFilled.IsEmpty(0)) {
        above.CopyLinesFrom(pass.document, pass.blockIndex, split, 3);
        if (above.IsEmpty(0) || above.GetOffset(0) <= fFilledAfter) return SplitFate::kUnknown;
        j = 0;
    }
    const QMLineLookahead& f = above.IsEmpty(0) ? fFilled : above;
    if (j < 0 || f.IsEmpty(j + 1) || f.GetOffset(j + 1) <= split) return SplitFate::kUnknown;
    // The split layout keeps the lines before line j; line j ends at the
    // split (or, split at its start, goes on whole) and the next page
    // starts at the split.
    const bool whole = f.GetOffset(j) == split;
    if (kind == SplitKind::kParagraph && !whole) return SplitFate::kUnknown;
    const int32_t bottom = whole ? j - 1 : j;
    const int32_t shift = kLinesPerSide - 1 - bottom;
    QMLineLookahead& p = fPredicted;
    p.Begin(&fText, &fRulesEnabled);
    for (int32_t k = 0; k < kLinesPerSide; ++k)
        if (k - shift >= 0) p.CopyEntry(k, f, k - shift);
    // The lines before the fill's first entry, which it read and did not keep.
    if (shift > 0 && !f.IsEmpty(0))
        p.CopyLinesBefore(pass.document, pass.blockIndex, f.GetOffset(0), fFilledAfter, std::min(shift, kLinesPerSide));
    p.CopyEntry(kTopLine, f, j, split);
    if (whole) {
        p.CopyEntry(kTopLine + 1, f, j + 1);
    } else if (f.StartsParagraph(j + 1)) {
        // The rest of the paragraph, the end of line j, is one line.
        p.CopyEntry(kTopLine + 1, f, j + 1);
    } else if (!f.IsEmpty(j + 2) && !f.StartsParagraph(j + 2) && f.GetCrossedBlock(j + 2) != 1) {
        // Line j + 1 was full without the first word of line j + 2, so the
        // rest from the split takes at least two lines.
        p.CopyEntry(kTopLine + 1, f, j + 1);
    } else {
        return SplitFate::kUnknown;  // one line or two: only building shows
    }
    // The page end is examined again with the split there.
    if ((TxGetParInfoAt(pass.document, split).parFlags & kTxParPageBreakBefore) != 0) return SplitFate::kHolds;
    std::swap(fLookahead, fPredicted);
    int32_t candidate = -1;
    const int32_t g = ChooseBreak(pass, &candidate);
    std::swap(fLookahead, fPredicted);
    if (g == -1) return SplitFate::kHolds;
    // Taking a moved paragraph back leaves its lines where they went (only
    // the rules' own break builds them again): skipped only when the rules
    // then break before it.
    if (kind == SplitKind::kParagraph &&
        (candidate != -1 || StartsPage(pass, g)))
        return SplitFate::kUnknown;
    return SplitFate::kUndone;
}
