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

// Whether every moved line stays in the container of the first one and
// the fitting hook, in its vertical mode, accepts it where it now stands.
bool MovedLinesFit(TxBlockPass* p, size_t from) {
    TxLineBuilderState& s = p->state;
    const int32_t container = p->cursor.container;
    const int16_t mode = p->cursor.fitMode;
    p->cursor.fitMode = kTxFitVertical;
    bool fits = true;
    for (size_t first = from; fits && first < s.pieces.size() && !TxIsTerminator(s.pieces[first]);) {
        const size_t end = LineEnd(s.pieces, first);
        TxRect bounds = s.pieces[first].rect;
        for (size_t k = first; k < end; ++k) {
            fits = fits && s.pieces[k].container == container;
            TxUnionRectNullOnly(bounds, s.pieces[k].rect, &bounds);
        }
        if (!fits) break;
        s.current = int32_t(end);
        s.lineBox.top = bounds.top;
        s.lineBounds = bounds;
        fits = TxCallHook<kTxHookLinePiece>(p->document, &s, &s.pieces[first]) != 0;
        first = end;
    }
    p->cursor.fitMode = mode;
    return fits;
}

// Places the lines from piece `from` on again below the line before them.
// Answers false when they need a full layout instead; else *changed gets
// the block-relative offset of the first line that moved (the block's
// length when none did).
bool TxRepositionLines(TxBlockPass* p, size_t from, int32_t* changed) {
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
    if (!simple && !MovedLinesFit(p, from)) return false;
    *changed = old[from].offset;
    return true;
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
    if (placeable) {
        TxBlockPass pass;
        TxOpenBlockPass(&pass, document, blockIndex, nullptr, nullptr, nullptr);
        pass.state.pieces = lines;
        const size_t from = LineAt(lines, std::clamp(startOffset - block.start, 0, block.end - block.start));
        placed = TxRepositionLines(&pass, from, &changed);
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
