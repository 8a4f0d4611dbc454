// Bringing text blocks up to date: the non-lazy path of every caller that
// needs valid lines (drawing, hit testing, scrolling, edits that report
// their change). Blocks are laid out in text order, because each continues
// where the one before it ended; a change of a block's height moves the
// blocks after it and marks them to have their lines placed again, which
// happens when they are next needed. Where pages repeat downwards they are
// placed at once instead, one by one, until one ends as before: the pages
// after it come out as they were, and the page count can be read from the
// last block without laying anything out.

#include <algorithm>
#include <exception>
#include <unordered_map>
#include <utility>
#include <vector>

#include "QMScopedValue.h"
#include "TxBlockLayout.h"
#include "TxBlockPass_p.h"
#include "TxBlockReposition.h"
#include "TxDeferredLayout.h"
#include "TxDirection.h"
#include "TxDocInfo.h"
#include "TxDocument.h"
#include "TxDocumentAreas.h"
#include "TxDocumentRecord_p.h"
#include "TxFailure.h"
#include "TxFailureCodes.h"
#include "TxGlobals.h"
#include "TxHooks.h"
#include "TxPageHook.h"
#include "TxRecords.h"
#include "TxShape.h"
#include "TxTextBlock.h"

namespace {

// Page-area shape flags under which a block's lines cannot simply be moved:
// flow areas and areas whose rectangles may stand out of order.
constexpr uint32_t kShapeNeedsFullLayout = 0x02 | 0x10;

// A single block of more characters than this, laid out from scratch,
// reports progress through kTxHookWait.
constexpr int32_t kProgressBlockLength = 500;

[[noreturn]] void Refuse(TxDocRef document, int32_t value) {
    TxRaiseFailure(TxGetGlobals(document)->memory, kTxErrBadArgument, value);
}

// Clears the areas-changed attribute and answers whether it was set.
bool TakeAreasChanged(TxDocRef document) {
    TxDocLock d(document);
    const bool was = (d->attributes & kTxAttrAreasChanged) != 0;
    d->attributes &= ~kTxAttrAreasChanged;
    return was;
}

bool NeedsFullLayout(TxDocRef document) {
    return (TxGetShapeFlags(TxGetPageArea(document)) & kShapeNeedsFullLayout) ||
           !TxIsShapeEmpty(TxGetExclusionArea(document));
}

// When block `index` ends inside a line, the next block's first line
// continues it and must be built again from its start. A block that shows
// nothing passes on the line of the closest block before it that shows one.
void RebuildContinuedLine(TxDocRef document, int32_t index) {
    int32_t shown = index;
    while (shown > 0 && (TxGetTextBlock(document, shown).flags & kTxBlockNoVisibleLine)) --shown;
    if (!(TxGetTextBlock(document, shown).endState.flags & kTxPieceContinues)) return;
    TxTextBlock next = TxGetTextBlock(document, index + 1);
    std::vector<TxLineRecord> lines = TxReadBlockLines(next.lines);
    if (!lines.empty() && lines[0].flags != kTxPieceTerminator) {
        lines[0].flags &= uint16_t(~kTxPieceValid);
        TxWriteBlockLines(next.lines, lines);
    }
    next.flags |= kTxBlockNew;
    TxSetTextBlock(document, index + 1, next);
}

bool RepeatsDown(TxDocRef document) {
    TxDocInfo info;
    TxGetDocInfo(document, &info);
    return (info.flags & kTxInfoRepeatDown) != 0;
}

// The settling pass of one edit. Page hooks lay blocks out again from
// inside it (the block they judge, the block a look-ahead reads into),
// sometimes with an end that a later layout takes back. Those layouts leave
// the blocks after them alone; the scope keeps, for each block laid out
// under it, the end it had before and the end of the block before it that
// it was last laid out against, and the pass that opened it, once done,
// places the blocks after the edited one where the end they stand against
// moved, until one ends as before. Layout runs on one thread at a time.
class SettleScope {
public:
    SettleScope(TxDocRef document, bool open) : fDocument(document), fExceptions(std::uncaught_exceptions()) {
        if (open && gActive == nullptr) gActive = this;
    }
    ~SettleScope() {
        if (gActive != this) return;
        gActive = nullptr;
        // A failure on the way leaves the blocks after those laid out
        // marked to be placed again, as without the scope.
        if (std::uncaught_exceptions() > fExceptions) MarkAllAfterFirstNoted();
    }
    SettleScope(const SettleScope&) = delete;
    SettleScope& operator=(const SettleScope&) = delete;

    bool Owns() const { return gActive == this; }

    // The scope open on `document`, if any.
    static SettleScope* On(TxDocRef document) {
        return gActive != nullptr && gActive->fDocument == document ? gActive : nullptr;
    }

    // Block `index` is about to be laid out.
    void Note(int32_t index);
    bool Noted(int32_t index) const { return Find(index) != nullptr; }
    // Whether the scope laid out block `index` or any block after it.
    bool NotedFrom(int32_t index) const { return !fEntries.empty() && fLast >= index; }
    // Whether block `index` + 1 stands placed against an end of block
    // `index` other than its end now: the end it was last laid out against
    // in the scope, else the end block `index` had before the scope laid it
    // out (a block without lines then has no end to stand against). False
    // when the scope laid neither out.
    bool NextStandsElsewhere(int32_t index) const;

private:
    struct End {
        TxLineRecord end{};
        bool valid = false;
    };
    struct Entry {
        int32_t index = 0;
        End before;    // this block's end before the scope laid it out
        End against;   // the end of the block before when this one was last laid out
    };
    static End EndOf(const TxTextBlock& block) { return {block.endState, (block.flags & kTxBlockValid) != 0}; }
    const Entry* Find(int32_t index) const {
        const auto found = fEntries.find(index);
        return found != fEntries.end() ? &found->second : nullptr;
    }
    void MarkAllAfterFirstNoted() noexcept;

    static inline SettleScope* gActive = nullptr;
    TxDocRef fDocument;
    int fExceptions;
    // By block index: a pass over a long text lays out thousands of blocks
    // and asks after each of them several times.
    std::unordered_map<int32_t, Entry> fEntries;
    int32_t fFirst = 0;  // the lowest and highest index noted, when any is
    int32_t fLast = 0;
};

// What of a block's end the next block's first line starts from: where the
// line stands and how it ended.
constexpr uint16_t kEndFlags = kTxPieceLineEnd | kTxPieceParagraphEnd | kTxPieceLineBreakEnd |
                               kTxPieceContainerBreak | kTxPiecePageBreak | kTxPieceEndsWithSpecial |
                               kTxPieceHidden | kTxPieceContinues;

bool EndMovedFrom(const TxTextBlock& laid, const TxLineRecord& before) {
    const TxLineRecord& after = laid.endState;
    return after.rect.top != before.rect.top || after.rect.left != before.rect.left ||
           after.rect.bottom != before.rect.bottom || after.rect.right != before.rect.right ||
           after.container != before.container || (after.flags & kEndFlags) != (before.flags & kEndFlags) ||
           (laid.flags & kTxBlockNoVisibleLine);
}

void SettleScope::Note(int32_t index) {
    End against;
    if (index > 0) against = EndOf(TxGetTextBlock(fDocument, index - 1));
    if (const auto found = fEntries.find(index); found != fEntries.end()) {
        found->second.against = against;
        return;
    }
    const bool first = fEntries.empty();
    fEntries.emplace(index, Entry{index, EndOf(TxGetTextBlock(fDocument, index)), against});
    fFirst = first ? index : std::min(fFirst, index);
    fLast = first ? index : std::max(fLast, index);
}

bool ShiftPending(TxDocRef document);

bool SettleScope::NextStandsElsewhere(int32_t index) const {
    // A block still marked from a shift left for later stands against an
    // end of the block before it older than any this pass noted.
    if (index + 1 < TxGetTextBlockCount(fDocument) && ShiftPending(fDocument) &&
        (TxGetTextBlock(fDocument, index + 1).flags & kTxBlockReplace))
        return true;
    const Entry* next = Find(index + 1);
    const Entry* self = Find(index);
    if (next == nullptr && self == nullptr) return false;
    const End& stood = next != nullptr ? next->against : self->before;
    return !stood.valid || EndMovedFrom(TxGetTextBlock(fDocument, index), stood.end);
}

void SettleScope::MarkAllAfterFirstNoted() noexcept {
    try {
        int32_t first = TxGetTextBlockCount(fDocument);
        if (!fEntries.empty()) first = std::min(first, fFirst);
        for (int32_t i = first + 1; i < TxGetTextBlockCount(fDocument); ++i) {
            TxTextBlock block = TxGetTextBlock(fDocument, i);
            block.flags |= kTxBlockReplace;
            TxSetTextBlock(fDocument, i, block);
        }
    } catch (...) {
        // Already failing: the first failure is the one reported.
    }
}

}  // namespace

void TxNoteBlockEndBeforeLayout(TxDocRef document, int32_t index) {
    SettleScope* scope = SettleScope::On(document);
    if (scope != nullptr) scope->Note(index);
}

void TxEstimateTextBlock(TxDocRef document, int32_t blockIndex) {
    const TxStyleInfo style = TxGetStyleRecord(document, 0);
    const int32_t lineHeight = std::max(style.ascent + style.descent + style.leading, 1);
    TxCountBlockLines(document, blockIndex);
    TxTextBlock block = TxGetTextBlock(document, blockIndex);
    TxRect bounds = TxGetShapeBounds(TxGetPageArea(document));
    if (blockIndex > 0) bounds.top = TxGetTextBlock(document, blockIndex - 1).bounds.bottom;
    // A block of text without a paragraph break still takes a line.
    const int32_t paragraphs = std::max<int32_t>(block.paragraphCount, block.end > block.start ? 1 : 0);
    bounds.bottom = bounds.top + paragraphs * lineHeight;
    block.bounds = bounds;
    block.endState = TxLineRecord{};
    // The next block starts on a line of its own below the estimate.
    block.endState.flags = kTxPieceLineEnd | kTxPieceParagraphEnd;
    block.endState.rect = bounds;
    block.endState.rect.top = bounds.bottom - lineHeight;
    TxSetTextBlock(document, blockIndex, block);
}

namespace {

// Whether the document estimates blocks below the one asked for instead of
// laying them out.
bool LazyLayout(TxDocRef document) { return (TxGetAttributes(document) & kTxAttrLazyLayout) != 0; }

// The first block of the pass that brings `blockIndex` up to date: each
// block continues from the end of the one before it, so the pass starts at
// the earliest changed block before it. A lazy layout asked for one block
// lays out only that one, below the estimates before it.
int32_t FirstBlockOfPass(TxDocRef document, int32_t blockIndex, bool force) {
    const bool lazy = LazyLayout(document);
    int32_t first = blockIndex;
    while (!(lazy && force) && first > 0 &&
           (TxGetTextBlock(document, first - 1).flags & (kTxBlockTextChanged | kTxBlockReplace)))
        --first;
    // Where pages repeat downwards the page hook judges a paragraph from all
    // the lines before it in its run: every earlier block still to be laid
    // out is laid out first, also past blocks that are up to date.
    if (!lazy && RepeatsDown(document)) {
        const int32_t earliest =
            TxFirstBlockWithFlags(document, first, kTxBlockTextChanged | kTxBlockReplace | kTxBlockRemeasure);
        if (earliest >= 0) first = earliest;
    }
    return first;
}

// One pass over the blocks from `first` to `last`, the one asked for.
struct BlockPass {
    TxDocRef document;
    int32_t first, last;
    bool lazy, force, fullLayout;
    TxLayoutChange* report;      // the caller's
    TxLayoutChange* individual;  // the last block's own report, when the pass is that block alone

    // Lays out block i of the pass: estimated when lazy, laid out from
    // scratch when its text changed, otherwise its lines placed again.
    void LayOut(int32_t i) const {
        TxTextBlock block = TxGetTextBlock(document, i);
        block.flags &= uint16_t(~kTxBlockExclusionSplit);
        TxSetTextBlock(document, i, block);
        TxLayoutChange* own = i == last ? individual : nullptr;
        // The pass report stands for the blocks laid out without one; their
        // page hook may still send on a paragraph that starts before the
        // pass's first block, which widens it.
        TxLayoutChange passed;
        if (own == nullptr && report != nullptr) own = &passed;
        const TxLineRecord endBefore = block.endState;
        if (lazy && !(force && i == last)) {
            if (block.flags & kTxBlockNeedsLayout) TxEstimateTextBlock(document, i);
        } else if ((block.flags & (kTxBlockTextChanged | kTxBlockRemeasure)) || fullLayout) {
            TxLayoutTextBlock(document, i, own);
        } else {
            TxBuildBlockLines(document, i, block.start, own);
        }
        if (own == &passed && passed.lines < 0 && passed.first < report->first) report->first = passed.first;
        if (i < last && !lazy) ReplaceNextWhenEndMoved(i, endBefore);
    }

    // The next block starts elsewhere: lines it kept from before the edit
    // stand where they did and must be placed again. Under a settling
    // scope the end that counts is the one the next block stands against,
    // which a layout from inside a page hook may have changed since.
    void ReplaceNextWhenEndMoved(int32_t i, const TxLineRecord& endBefore) const {
        RebuildContinuedLine(document, i);
        const TxTextBlock laid = TxGetTextBlock(document, i);
        const SettleScope* scope = SettleScope::On(document);
        const bool moved =
            scope != nullptr ? scope->NextStandsElsewhere(i) : EndMovedFrom(laid, endBefore);
        if (moved) {
            TxTextBlock next = TxGetTextBlock(document, i + 1);
            next.flags |= kTxBlockReplace;
            TxSetTextBlock(document, i + 1, next);
        }
    }
};

// Where pages repeat downwards an edit's effect on the pages dies out: once
// a block after it ends where and as it did before, every block after that
// one lays out as before. Not from inside a page hook (which may lay a
// block out without its rules) nor lazily.
bool SettlesFollowingBlocks(TxDocRef document) {
    return RepeatsDown(document) && !TxInPageHook() && !(TxGetAttributes(document) & kTxAttrLazyLayout) &&
           !NeedsFullLayout(document);
}

// A shift left for later (TxDeferredLayout.h): the blocks past the part
// laid out keep their lines from before the edit, and the first of them
// stays marked to be placed again. Layout runs on one thread at a time.
//
// gSliceBudget: while a slice of the pending shift runs, how many blocks the
// settling pass may still lay out after the block it was asked for (-1 no
// slice); gFinishing: while the whole shift is finished, nothing is left
// for later.
int32_t gSliceBudget = -1;
bool gFinishing = false;

uint32_t LayoutState(TxDocRef document) {
    TxDocLock d(document);
    return d->layoutState;
}

void SetLayoutState(TxDocRef document, uint32_t bits, bool on) {
    TxDocLock d(document);
    d->layoutState = on ? d->layoutState | bits : d->layoutState & ~bits;
}

bool ShiftPending(TxDocRef document) { return (LayoutState(document) & kTxLayoutShiftPending) != 0; }

// The first block from `from` on still marked from a shift left for later,
// or -1.
int32_t NextPendingBlock(TxDocRef document, int32_t from) {
    if (!ShiftPending(document)) return -1;
    return TxNextBlockWithFlags(document, from, kTxBlockChangedMask);
}

// Whether block `index` ends on a page more than two below the last page
// the visible area shows: nothing the writer sees, nor the caret's own
// scroll by a line or a page, reaches it.
bool EndsPastView(TxDocRef document, int32_t index) {
    TxDocInfo info;
    TxGetDocInfo(document, &info);
    const TxRect page = TxGetShapeBounds(TxGetPageArea(document));
    const TxRect visible = TxGetShapeBounds(TxGetVisibleArea(document));
    const int32_t step = page.bottom - page.top + info.verticalGap;
    if (step <= 0) return false;
    const int32_t lastSeen = visible.bottom < page.top ? -1 : (visible.bottom - page.top) / step;
    const int32_t perPage = std::max(TxGetShapeRectCount(TxGetPageArea(document)), 1);
    return TxGetTextBlock(document, index).endState.container / perPage > lastSeen + 2;
}

// Whether the settling pass for block `asked`, having laid out `laidOut`
// blocks after it and about to lay out block `j` + 1, leaves the rest of the
// shift for later. Never right after the block asked for (a reader of a
// block has the shift finished when the block after it is left), nor where
// the pass laid out a block after that one on the way (a look-ahead): it
// would stand against an end only this pass knows.
bool ShiftStopsAfter(TxDocRef document, const SettleScope& scope, int32_t asked, int32_t j, int32_t laidOut) {
    if (gFinishing || j <= asked || scope.NotedFrom(j + 2)) return false;
    if (gSliceBudget >= 0) return laidOut >= gSliceBudget;
    return (LayoutState(document) & kTxLayoutDeferPastView) && EndsPastView(document, j);
}

// The shift goes on from block `index`, marked to be placed again. A
// look-ahead that laid it out on the way left it ending elsewhere than the
// block after it stands against (its end before this pass): that block is
// marked too, since a later pass compares with the end it then finds.
void LeaveForLater(TxDocRef document, const SettleScope& scope, int32_t index) {
    TxTextBlock block = TxGetTextBlock(document, index);
    block.flags |= kTxBlockReplace;
    TxSetTextBlock(document, index, block);
    if (scope.Noted(index) && index + 1 < TxGetTextBlockCount(document) && scope.NextStandsElsewhere(index)) {
        TxTextBlock next = TxGetTextBlock(document, index + 1);
        next.flags |= kTxBlockReplace;
        TxSetTextBlock(document, index + 1, next);
    }
    SetLayoutState(document, kTxLayoutShiftPending, true);
}

// After the settling pass laid block `blockIndex` out: the blocks after it
// are laid out at once, one by one, while the block before ended elsewhere
// than before the pass, or the pass laid the block out on the way (a
// look-ahead without the page rules), or, once the blocks move, the block
// is marked to be laid out; the rest keep their lines. Where the shift dies
// out, a shift left for later further down goes on from its first marked
// block; with deferral the pass stops past the window (or a slice's
// budget), the next block marked.
void SettleFollowingBlocks(TxDocRef document, const SettleScope& scope, int32_t blockIndex, TxLayoutChange* report) {
    RebuildContinuedLine(document, blockIndex);
    int32_t laidOut = 0;
    for (int32_t j = blockIndex; j + 1 < TxGetTextBlockCount(document); ++j) {
        const bool moved = scope.NextStandsElsewhere(j);
        TxTextBlock next = TxGetTextBlock(document, j + 1);
        const bool noted = scope.Noted(j + 1);
        const bool marked = (next.flags & kTxBlockChangedMask) != 0 && (j > blockIndex || noted);
        if (!moved && !marked && !noted) {
            const int32_t pending = NextPendingBlock(document, j + 2);
            if (pending < 0) break;
            j = pending - 2;  // the loop's step makes block `pending` the next one
            continue;
        }
        if (moved && j == blockIndex && report != nullptr) {
            // The following blocks start elsewhere: the report reaches the
            // text end.
            report->end = TxGetTextLength(document);
            report->lines = report->pieces = -1;
        }
        if (moved) {
            next.flags |= kTxBlockReplace;
            TxSetTextBlock(document, j + 1, next);
        }
        if (!moved && !marked) continue;
        if (ShiftStopsAfter(document, scope, blockIndex, j, laidOut)) {
            LeaveForLater(document, scope, j + 1);
            return;
        }
        const BlockPass pass{document, j + 1, j + 1, false, true, false, nullptr, nullptr};
        pass.LayOut(j + 1);
        ++laidOut;
        if (j + 2 < TxGetTextBlockCount(document)) RebuildContinuedLine(document, j + 1);
    }
    SetLayoutState(document, kTxLayoutShiftPending, false);
}

// After block `blockIndex` was laid out: when its end moved, the blocks
// after it move by as much and have their lines placed again.
void MoveFollowingBlocks(TxDocRef document, int32_t blockIndex, const TxLineRecord& before, int32_t nextTopBefore,
                         TxLayoutChange* report) {
    const TxTextBlock requested = TxGetTextBlock(document, blockIndex);
    const TxLineRecord& after = requested.endState;
    const int32_t d = after.rect.bottom - before.rect.bottom;
    // A block that shows nothing passes on where the text before it ended,
    // which the edit may have changed (blocks before it merged or went
    // away): the blocks after it are placed again.
    const bool moved = d != 0 || after.rect.right != before.rect.right || after.container != before.container ||
                       (requested.flags & kTxBlockNoVisibleLine);
    if (!moved) return;
    // The following blocks start elsewhere: the report reaches the text
    // end, also when the block only moved sideways into another column.
    if (report != nullptr) {
        report->end = TxGetTextLength(document);
        report->lines = report->pieces = -1;
    }
    // A page hook that laid this block out again from inside the pass may
    // have moved the following blocks already: they move by what is left of
    // the change.
    const int32_t shift = d - (TxGetTextBlock(document, blockIndex + 1).bounds.top - nextTopBefore);
    for (int32_t i = blockIndex + 1; i < TxGetTextBlockCount(document); ++i) {
        TxTextBlock block = TxGetTextBlock(document, i);
        block.bounds.top += shift;
        block.bounds.bottom += shift;
        block.flags |= kTxBlockReplace;
        TxSetTextBlock(document, i, block);
    }
}

}  // namespace

namespace {

// Whether the shift left for later must be finished before block
// `blockIndex` is read: a block before it, or the one after it, is still
// marked from that shift, and the block itself is not (a marked block's own pass starts at the
// earliest marked block before it anyway). Only outside any layout.
bool PendingBefore(TxDocRef document, int32_t blockIndex) {
    if (!ShiftPending(document) || SettleScope::On(document) != nullptr || TxInPageHook()) return false;
    if (TxGetTextBlock(document, blockIndex).flags & kTxBlockChangedMask) return false;
    // The block right before the first one left is read finished too: the
    // rules judging that one may still send on a paragraph that starts
    // before it.
    const int32_t first = NextPendingBlock(document, 0);
    return first >= 0 && first <= blockIndex + 1;
}

}  // namespace

int32_t TxUpdateTextBlock(TxDocRef document, int32_t blockIndex, TxLayoutChange* report, bool force) {
    if (blockIndex < 0 || blockIndex >= TxGetTextBlockCount(document)) Refuse(document, blockIndex);
    const TxBlockUpdateRunning running;
    if (PendingBefore(document, blockIndex)) TxFinishPendingLayout(document);
    const TxTextBlock requested = TxGetTextBlock(document, blockIndex);
    if (!(requested.flags & kTxBlockChangedMask)) return requested.flags;
    constexpr uint16_t kRebuild = kTxBlockTextChanged | kTxBlockReplace | kTxBlockRemeasure;
    if ((!force && !(requested.flags & (kTxBlockTextChanged | kTxBlockReplace))) || !(requested.flags & kRebuild)) {
        if (requested.flags & kTxBlockMirrorOnly) {
            TxMirrorBlockLines(document, blockIndex);
            return TxGetTextBlock(document, blockIndex).flags;
        }
        return requested.flags;
    }
    const bool lazy = LazyLayout(document);
    const SettleScope scope(document, SettlesFollowingBlocks(document));
    const bool areasChanged = TakeAreasChanged(document);
    BlockPass pass{document, FirstBlockOfPass(document, blockIndex, force), blockIndex, lazy, force,
                   NeedsFullLayout(document), report, report};
    if (pass.first != blockIndex && report != nullptr) {
        *report = TxLayoutChange{TxGetTextBlock(document, pass.first).start, TxGetTextLength(document), -1, 0, -1};
        pass.individual = nullptr;
    }
    const int32_t steps = blockIndex - pass.first + 1;
    const bool progress = steps > 1 || (!(requested.flags & kTxBlockValid) &&
                                        requested.end - requested.start > kProgressBlockLength);
    const bool hasNext = blockIndex + 1 < TxGetTextBlockCount(document);
    const int32_t nextTopBefore = hasNext ? TxGetTextBlock(document, blockIndex + 1).bounds.top : 0;

    for (int32_t i = pass.first; i <= blockIndex; ++i) {
        if (progress) TxCallHook<kTxHookWait>(document, kTxWaitLayout, i - pass.first, steps);
        pass.LayOut(i);
    }
    if (progress) TxCallHook<kTxHookWait>(document, kTxWaitLayout, steps, steps);

    if (hasNext) {
        if (scope.Owns()) {
            SettleFollowingBlocks(document, scope, blockIndex, report);
        } else if (SettleScope::On(document) == nullptr) {
            MoveFollowingBlocks(document, blockIndex, requested.endState, nextTopBefore, report);
            RebuildContinuedLine(document, blockIndex);
        } else {
            // Laid out inside a settling pass: that pass places the blocks
            // after this one once done.
            RebuildContinuedLine(document, blockIndex);
        }
    }
    TxUpdateDocumentBounds(document, areasChanged);
    return TxGetTextBlock(document, blockIndex).flags;
}

bool TxNextBlockStandsElsewhere(TxDocRef document, int32_t blockIndex) {
    const SettleScope* scope = SettleScope::On(document);
    return scope != nullptr && blockIndex + 1 < TxGetTextBlockCount(document) && scope->NextStandsElsewhere(blockIndex);
}

void TxRelayoutNextBlock(TxDocRef document, int32_t blockIndex, TxLayoutChange* report) {
    if (blockIndex + 1 >= TxGetTextBlockCount(document)) return;
    if (!(TxGetTextBlock(document, blockIndex).endState.flags & kTxPieceContinues)) return;
    TxLayoutChange next;
    TxUpdateTextBlock(document, blockIndex + 1, report != nullptr ? &next : nullptr, true);
    if (report == nullptr) return;
    report->first = std::min(report->first, next.first);
    report->end = std::max(report->end, next.end);
    report->lines = report->lines < 0 || next.lines < 0 ? -1 : report->lines + next.lines;
    report->pieces = report->pieces < 0 || next.pieces < 0 ? -1 : report->pieces + next.pieces;
    report->flags |= next.flags;
}

void TxRelayoutParagraphAt(TxDocRef document, int32_t offset) {
    if (offset < 0 || offset > TxGetTextLength(document)) Refuse(document, offset);
    int32_t index = TxFindTextBlock(document, offset, TxBlockFetch::Load);
    // The blocks whose last line runs into this one are laid out with it.
    int32_t first = index;
    while (first > 0 && (TxGetTextBlock(document, first - 1).flags & kTxBlockEndsInLine)) --first;
    for (int32_t i = first; i <= index; ++i) {
        TxTextBlock block = TxGetTextBlock(document, i);
        block.flags = uint16_t((block.flags & ~kTxBlockValid) | kTxBlockNew);
        TxSetTextBlock(document, i, block);
    }
    TxUpdateTextBlock(document, index, nullptr, true);
}

namespace {

// Whether the pending shift can be laid out now: outside any layout, and
// where the settling pass runs at all (otherwise the marks left are
// ordinary ones, served when their blocks are asked for).
bool CanRunPending(TxDocRef document) {
    if (!ShiftPending(document)) return false;
    if (SettlesFollowingBlocks(document)) return SettleScope::On(document) == nullptr;
    SetLayoutState(document, kTxLayoutShiftPending, false);
    return false;
}

// Lays out from the first marked block of the pending shift; answers
// whether a pass ran.
bool RunPendingPass(TxDocRef document) {
    const int32_t first = NextPendingBlock(document, 0);
    if (first < 0) {
        SetLayoutState(document, kTxLayoutShiftPending, false);
        return false;
    }
    TxUpdateTextBlock(document, first, nullptr, true);
    return true;
}

}  // namespace

void TxDeferLayoutPastView(TxDocRef document, bool defer) {
    SetLayoutState(document, kTxLayoutDeferPastView, defer);
    if (!defer) TxFinishPendingLayout(document);
}

bool TxLayoutPending(TxDocRef document) { return ShiftPending(document); }

bool TxContinuePendingLayout(TxDocRef document, int32_t blocks) {
    if (!CanRunPending(document)) return ShiftPending(document);
    const QMScopedValue<int32_t> budget(gSliceBudget, std::max(blocks - 1, 0));
    RunPendingPass(document);
    return ShiftPending(document);
}

void TxFinishPendingLayout(TxDocRef document) {
    if (!CanRunPending(document)) return;
    const QMScopedValue<bool> finishing(gFinishing, true);
    // Each pass settles up to where its shift dies out and goes on to the
    // next marked block itself; the count only bounds a pass that would
    // leave its own block marked.
    for (int32_t guard = TxGetTextBlockCount(document); guard > 0 && ShiftPending(document); --guard)
        if (!RunPendingPass(document)) break;
}
