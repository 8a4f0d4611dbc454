#include "TxBlockReposition.h"

#include <algorithm>
#include <vector>

#include "TxBlockLayout.h"
#include "TxBlockPass_p.h"
#include "TxDirection.h"
#include "TxDocument.h"
#include "TxFailure.h"
#include "TxFailureCodes.h"
#include "TxGeometry.h"
#include "TxGlobals.h"
#include "TxHooks.h"
#include "TxPageHook.h"
#include "TxTextBlock.h"

namespace {

// The block flags kept when lines were placed again; they are valid after.
constexpr uint16_t kKeptAfterPlacing = 0xF734;

bool StartsLine(const std::vector<TxLineRecord>& lines, size_t i) {
    return i == 0 || (lines[i].flags & kTxPieceLineStart) != 0;
}

// The first piece of the line holding the block-relative offset.
size_t LineAt(const std::vector<TxLineRecord>& lines, int32_t offset) {
    size_t at = 0;
    for (size_t i = 0; i < lines.size() && !TxIsTerminator(lines[i]) && lines[i].offset <= offset; ++i)
        if (StartsLine(lines, i)) at = i;
    return at;
}

// The piece after the line that starts at `first`.
size_t LineEnd(const std::vector<TxLineRecord>& lines, size_t first) {
    size_t end = first + 1;
    while (end < lines.size() && !TxIsTerminator(lines[end]) && !StartsLine(lines, end)) ++end;
    return end;
}

// Moves the lines from piece `from` on, the terminator included, down by dv.
void MoveLines(std::vector<TxLineRecord>* lines, size_t from, int32_t dv) {
    for (size_t i = from; i < lines->size(); ++i) TxOffsetRect((*lines)[i].rect, 0, dv);
}

// No moved line failed to fit.
constexpr size_t kAllFit = SIZE_MAX;

// The first piece of the first moved line that leaves the container of the
// first one or that the fitting hook, in its vertical mode, refuses where
// it now stands; kAllFit when every one fits.
size_t FirstMisfit(TxBlockPass* p, size_t from) {
    TxLineBuilderState& s = p->state;
    const int32_t container = p->cursor.container;
    const int16_t mode = p->cursor.fitMode;
    p->cursor.fitMode = kTxFitVertical;
    size_t misfit = kAllFit;
    for (size_t first = from; misfit == kAllFit && first < s.pieces.size() && !TxIsTerminator(s.pieces[first]);) {
        const size_t end = LineEnd(s.pieces, first);
        TxRect bounds = s.pieces[first].rect;
        bool fits = true;
        for (size_t k = first; k < end; ++k) {
            fits = fits && s.pieces[k].container == container;
            TxUnionRectNullOnly(bounds, s.pieces[k].rect, &bounds);
        }
        if (fits) {
            s.current = int32_t(end);
            s.lineBox.top = bounds.top;
            s.lineBounds = bounds;
            fits = TxCallHook<kTxHookLinePiece>(p->document, &s, &s.pieces[first]) != 0;
        }
        if (!fits) misfit = first;
        first = end;
    }
    p->cursor.fitMode = mode;
    return misfit;
}

// Places the lines from piece `from` on again below the line before them.
// Answers false when they need a layout instead; else *changed gets the
// block-relative offset of the first line that moved (the block's length
// when none did). When only lines from some point on no longer fit where
// they were moved to, *misfit gets the first piece of the first such line
// (and state.pieces holds the lines moved); else it stays kAllFit.
bool TxRepositionLines(TxBlockPass* p, size_t from, int32_t* changed, size_t* misfit) {
    TxLineBuilderState& s = p->state;
    const std::vector<TxLineRecord> old = s.pieces;
    const int32_t forced = p->cursor.forcedBreak;
    const bool simple = !p->cursor.repeating && p->cursor.rects.size() <= 1;
    // Past the end of an area that does not repeat a block is one overflow
    // line: only a layout makes it.
    if (from == 0 && TxStartsPastArea(*p)) return false;
    TxBeginBlockLayout(p, int32_t(from));
    if (from == 0 && !p->atDocumentStart) {
        // The block's first line must start as it did: a paragraph where the
        // line before ended one, after that line where it runs on.
        const TxLineRecord& before = p->startLine;
        const bool runsOn = TxLineRunsOn(before);
        if (((before.flags & kTxPieceParagraphEnd) != 0) != ((old[0].flags & kTxPieceParagraphStart) != 0) ||
            (runsOn && old[0].rect.left != before.rect.right))
            return false;
    } else if (from == 0 && !(old[0].flags & kTxPieceParagraphStart)) {
        return false;
    }
    TxAdvanceFromStart(p, old[from].offset);
    s.pieces = old;
    *changed = s.blockLength;
    const int32_t dv = s.lineBox.top - old[from].rect.top;
    if (!simple) {
        if (forced > 0 && forced >= s.blockStart && forced <= s.blockStart + s.blockLength) return false;
        if (p->cursor.container != old[from].container) return false;
    }
    if (dv == 0) return true;
    // A paragraph's first line at the top of a container has no space
    // before it: moved away from the top, or onto it, its height changes.
    if (!simple && (old[from].flags & kTxPieceParagraphStart)) {
        const int32_t top = TxUsableContainerRect(p->document, &p->cursor, p->cursor.container).top;
        if (old[from].rect.top == top || s.lineBox.top == top) return false;
    }
    MoveLines(&s.pieces, from, dv);
    if (!simple) *misfit = FirstMisfit(p, from);
    if (*misfit != kAllFit) return false;
    *changed = old[from].offset;
    return true;
}

// The lines before piece `misfit` fit where they were moved to: they keep
// their places (and the block its measures), and the lines are built again
// from the line before the first that no longer fits, as after an edit
// there. The old lines after it keep their places, so the building stops
// where a built line lands on one of them again (the move died out).
void BuildFromMisfit(TxDocRef document, int32_t blockIndex, const std::vector<TxLineRecord>& old,
                     const std::vector<TxLineRecord>& moved, size_t from, size_t misfit, TxLayoutChange* report) {
    std::vector<TxLineRecord> lines = old;
    std::copy(moved.begin() + std::ptrdiff_t(from), moved.begin() + std::ptrdiff_t(misfit),
              lines.begin() + std::ptrdiff_t(from));
    for (size_t i = misfit, end = LineEnd(lines, misfit); i < end; ++i) lines[i].flags &= uint16_t(~kTxPieceValid);
    TxTextBlock block = TxGetTextBlock(document, blockIndex);
    TxWriteBlockLines(block.lines, lines);
    block.flags = uint16_t((block.flags & ~kTxBlockReplace) | kTxBlockTextChanged);
    TxSetTextBlock(document, blockIndex, block);
    TxLayoutTextBlock(document, blockIndex, report);
    // The lines moved before the rebuilt ones changed too.
    if (report != nullptr) {
        report->first = std::min(report->first, block.start + lines[from].offset);
        report->end = TxGetTextLength(document);
        report->lines = report->pieces = -1;
    }
}

void AddLineBounds(TxBlockPass* p) {
    for (const TxLineRecord& r : p->state.pieces)
        if (!TxIsTerminator(r) && !(r.flags & kTxPieceHidden)) TxAddBlockBounds(p, r.rect);
}

}  // namespace

void TxBuildBlockLines(TxDocRef document, int32_t blockIndex, int32_t startOffset, TxLayoutChange* report) {
    if (blockIndex < 0 || blockIndex >= TxGetTextBlockCount(document))
        TxRaiseFailure(TxGetGlobals(document)->memory, kTxErrBadArgument, blockIndex);
    TxNoteBlockEndBeforeLayout(document, blockIndex);
    TxTextBlock block = TxGetTextBlock(document, blockIndex);
    const std::vector<TxLineRecord> lines = block.lines != 0 ? TxReadBlockLines(block.lines) : std::vector<TxLineRecord>{};
    constexpr uint16_t kNotPlaceable = kTxBlockTextChanged | kTxBlockRemeasure | kTxBlockOverflow | kTxBlockNoVisibleLine;
    const bool placeable = lines.size() >= 2 && !TxIsTerminator(lines[0]) && TxIsTerminator(lines.back()) &&
                           (block.flags & kTxBlockValid) && !(block.flags & kNotPlaceable);
    if (report != nullptr) *report = TxLayoutChange{};
    int32_t changed = block.end - block.start;
    bool placed = false;
    size_t from = 0, misfit = kAllFit;
    std::vector<TxLineRecord> moved;
    if (placeable) {
        TxBlockPass pass;
        TxOpenBlockPass(&pass, document, blockIndex, nullptr, nullptr, nullptr);
        pass.state.pieces = lines;
        from = LineAt(lines, std::clamp(startOffset - block.start, 0, block.end - block.start));
        placed = TxRepositionLines(&pass, from, &changed, &misfit);
        if (misfit != kAllFit) moved = pass.state.pieces;
        if (placed) {
            pass.state.current = int32_t(pass.state.pieces.size()) - 1;
            AddLineBounds(&pass);
            TxCloseBlockLines(&pass);
        }
        TxEndBlockLayout(&pass);
        if (placed) {
            block = pass.block;
            block.bounds = pass.bounds;
            block.flags = uint16_t((block.flags & kKeptAfterPlacing) | kTxBlockValid);
            TxWriteBlockLines(block.lines, pass.state.pieces);
            TxSetTextBlock(document, blockIndex, block);
        }
    }
    if (!placed && misfit != kAllFit && misfit > 0) {
        BuildFromMisfit(document, blockIndex, lines, moved, from, misfit, report);
        return;
    }
    if (!placed) {
        // Moving would not give what a layout gives: lay the block out.
        block = TxGetTextBlock(document, blockIndex);
        block.flags |= kTxBlockReplace;
        TxSetTextBlock(document, blockIndex, block);
        TxLayoutTextBlock(document, blockIndex, report);
        return;
    }
    if (block.flags & kTxBlockMirrorOnly) TxMirrorBlockLines(document, blockIndex);
    const int32_t changedStart = block.start + changed;
    if (report != nullptr && changedStart < block.end)
        *report = TxLayoutChange{changedStart, TxGetTextLength(document), -1, 0, -1};
    TxCallPageHook(document, blockIndex, report, changedStart, block.end, kTxLayoutReplaced);
}
