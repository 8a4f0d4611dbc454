#include "TxBlockReposition.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "TxBlockLayout.h"
#include "TxBlockPass_p.h"
#include "TxDirection.h"
#include "TxDocInfo.h"
#include "TxDocument.h"
#include "TxDocumentRecord_p.h"
#include "TxFailure.h"
#include "TxFailureCodes.h"
#include "TxGeometry.h"
#include "TxGlobals.h"
#include "TxHooks.h"
#include "TxPageHook.h"
#include "TxPageLayout.h"
#include "TxProcTable.h"
#include "TxShape.h"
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

// Whether lines may be moved across a container end: a line moved to the
// next container is then the line a layout would build there (it keeps its
// width and its height, and a paragraph's first line loses its space
// before, as the default fitting hook has it), so only its top and
// container change. Not with a fitting hook of the program's own, lines
// flowing around exclusions or spanning stacked rectangles, misfits kept in
// place, or at the text's end (the empty line after a final break is placed
// by a rule of its own).
bool MayCrossContainers(const TxBlockPass& p) {
    const TxPageCursor& c = p.cursor;
    if (!c.repeating || c.flowArea || (c.infoFlags & kTxInfoAcceptMisfits)) return false;
    if ((p.block.flags & kTxBlockExclusionSplit) || p.block.end >= p.textLength) return false;
    const TxBlockRef exclusions = TxDocPeek(p.document).exclusionArea;
    if (exclusions != 0 && !TxIsShapeEmpty(exclusions)) return false;
    TxDocumentHooks hooks;
    TxGetDocumentHooks(p.document, &hooks);
    return hooks.slot[kTxHookLinePiece] == TxRegisterProc(&TxDefaultLinePieceProc);
}

// The usable rectangles of the few containers a block's lines stand in,
// asked once each (the page-insets hook is asked whenever another page is).
class UsableRects {
public:
    explicit UsableRects(TxBlockPass* p) : fPass(p) {}
    const TxRect& Of(int32_t container) {
        for (const auto& [c, r] : fKnown)
            if (c == container) return r;
        fKnown.emplace_back(container, TxUsableContainerRect(fPass->document, &fPass->cursor, container));
        return fKnown.back().second;
    }
    // Lines keep their width and place across the page in both.
    bool SameSides(int32_t a, int32_t b) {
        if (a == b) return true;
        const TxRect ra = Of(a), rb = Of(b);
        return ra.left == rb.left && ra.right == rb.right;
    }

private:
    TxBlockPass* fPass;
    std::vector<std::pair<int32_t, TxRect>> fKnown;
};

// Moves the pieces [first, end) down by dv, their bottoms by `grow` more,
// into `container`; answers the line's new bounds. Like a line built
// again, a moved line is not one a page hook sent on.
TxRect ShiftLine(TxLineBuilderState& s, size_t first, size_t end, int32_t dv, int32_t grow, int32_t container) {
    for (size_t k = first; k < end; ++k) {
        TxLineRecord& r = s.pieces[k];
        TxOffsetRect(r.rect, 0, dv);
        r.rect.bottom += grow;
        r.flags &= uint16_t(~kTxPieceSentOn);
        r.container = container;
    }
    TxRect bounds = s.pieces[first].rect;
    for (size_t k = first + 1; k < end; ++k) TxUnionRectNullOnly(bounds, s.pieces[k].rect, &bounds);
    return bounds;
}

// Whether the line [first, end), as it stands, fits where it is, as the
// default fitting hook answers in its vertical mode when no forced break
// falls in the block (and no flowing area lets a line span rectangles): it
// ends above its container's usable bottom.
bool LineFits(TxBlockPass* p, UsableRects& usable, size_t end, const TxRect& bounds) {
    TxLineBuilderState& s = p->state;
    s.current = int32_t(end);
    s.lineBox.top = bounds.top;
    s.lineBounds = bounds;
    return bounds.bottom <= usable.Of(p->cursor.container).bottom;
}

// How much of its space before the old line [first, end) lost at the top of
// its container: a paragraph's first line that the fitting hook (or a
// forced break) sent there, not one that the line before sent to a new
// container. -1 where that is not known (the line before is in another
// block, whose old end is gone).
int32_t SpaceLost(TxBlockPass* p, UsableRects& usable, size_t first, const TxRect& bounds) {
    TxLineBuilderState& s = p->state;
    const TxLineRecord& line = s.pieces[first];
    if (!(line.flags & kTxPieceParagraphStart) || bounds.top != usable.Of(line.container).top) return 0;
    const int32_t space = TxSpaceBeforeDropped(&s, line);
    if (space == 0) return 0;
    if (first == 0) return -1;
    return TxLineNeedsNewContainer(p->document, &s, s.pieces[first - 1].flags, s.blockStart + line.offset) ? 0
                                                                                                         : space;
}

// Places the line [first, end) at the line box's top, or at the next
// container's top when it does not fit there, as a layout would place it
// built again; `sendOn`: at the next container's top in any case, as a
// forced break sends it. Answers false where moving cannot tell what a
// layout gives. *crossed is set when the line stood or comes to stand at a
// container's top.
bool PlaceLine(TxBlockPass* p, UsableRects& usable, size_t first, size_t end, bool sendOn, bool* crossed) {
    TxLineBuilderState& s = p->state;
    TxPageCursor& c = p->cursor;
    const int32_t was = s.pieces[first].container;
    TxRect bounds = s.pieces[first].rect;
    for (size_t k = first; k < end; ++k) {
        // A stretch's unbuilt rest is built on, not moved.
        if (s.pieces[k].container != was || !(s.pieces[k].flags & kTxPieceValid)) return false;
        TxUnionRectNullOnly(bounds, s.pieces[k].rect, &bounds);
    }
    const int32_t lost = SpaceLost(p, usable, first, bounds);
    if (lost < 0) return false;
    // It stood at a container's top: the line starts a page no more.
    *crossed = *crossed || bounds.top == usable.Of(was).top;
    const bool runsOn = first == 0 && p->continuesLine;
    if (!sendOn) {
        if (!usable.SameSides(was, c.container) || (runsOn && c.container != was)) return false;
        bounds = ShiftLine(s, first, end, s.lineBox.top - bounds.top, lost, c.container);
        if (LineFits(p, usable, end, bounds)) {
            *crossed = *crossed || bounds.top == usable.Of(c.container).top;
            return true;
        }
        // A line too tall for an empty container stays there in a layout,
        // and a line that runs on after the block before cannot move alone.
        if (bounds.top <= usable.Of(c.container).top || runsOn) return false;
    }
    if (TxIsLastContainer(c, c.container)) return false;
    TxEnterContainer(p->document, &s, TxNextContainer(p->document, c, c.container, false));
    if (!usable.SameSides(was, c.container)) return false;
    bounds = ShiftLine(s, first, end, s.lineBox.top - bounds.top, sendOn ? lost : 0, c.container);
    s.current = int32_t(end);
    s.lineBounds = bounds;
    TxDropSpaceBefore(&s, p->document, &s.pieces[first]);
    if (sendOn) s.pieces[first].flags |= kTxPieceSentOn;
    return LineFits(p, usable, end, s.lineBounds);
}

// The record a stretch's layout leaves for the block's lines not built yet
// (TxUnbuiltFrom), which the terminator follows.
bool IsUnbuiltRest(const std::vector<TxLineRecord>& pieces, size_t first) {
    return pieces[first].flags == kTxPieceLineStart && first + 1 < pieces.size() && TxIsTerminator(pieces[first + 1]);
}

// Moves the line box below the line placed before piece `first`, as
// TxAdvanceLineTop does; a line that ends no paragraph and with no break
// leaves the next one in its container, which needs no paragraph look-up.
void AdvanceLineTop(TxBlockPass* p, UsableRects& usable, size_t first) {
    TxLineBuilderState& s = p->state;
    const uint16_t flags = s.pieces[first - 1].flags;
    if (flags & (kTxPiecePageBreak | kTxPieceContainerBreak | kTxPieceParagraphEnd)) {
        TxAdvanceLineTop(p->document, &s, flags, s.blockStart + s.pieces[first].offset);
        return;
    }
    s.lineBox = usable.Of(p->cursor.container);
    s.lineBox.top = s.lineBounds.bottom;
}

// Places the lines from piece `from` on one after the other, each below the
// one before or in the container after it, as a layout would (the first
// where TxBeginBlockLayout put the line box, or sent on to the next
// container); answers the first piece of the first line that moving cannot
// place, else kAllFit. *crossed is set when a line placed moved a page end
// (it changed containers, stood or comes to stand at a container's top, or
// had been sent on).
size_t FlowLines(TxBlockPass* p, size_t from, bool sendFirstOn, bool* crossed) {
    TxLineBuilderState& s = p->state;
    UsableRects usable(p);
    size_t misfit = kAllFit;
    for (size_t first = from; first < s.pieces.size() && !TxIsTerminator(s.pieces[first]);) {
        const size_t end = LineEnd(s.pieces, first);
        if (first != from && IsUnbuiltRest(s.pieces, first)) {
            // Where a stretch's layout left the rest unbuilt: right below
            // the last line built, in its container, as TxStretchEnd puts it.
            TxLineRecord& rest = s.pieces[first];
            rest.container = s.pieces[first - 1].container;
            rest.rect = TxRect{s.lineBounds.bottom, rest.rect.left, s.lineBounds.bottom, rest.rect.left};
            break;
        }
        if (first != from) AdvanceLineTop(p, usable, first);
        // A line that changes containers, or that a page hook had sent on,
        // moves a page end.
        const int32_t was = s.pieces[first].container;
        const bool sent = (s.pieces[first].flags & kTxPieceSentOn) != 0;
        if (!PlaceLine(p, usable, first, end, sendFirstOn && first == from, crossed)) {
            misfit = first;
            break;
        }
        *crossed = *crossed || sent || s.pieces[first].container != was;
        first = end;
    }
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
    const bool sameContainer = p->cursor.container == old[from].container;
    if (!simple) {
        if (forced > 0 && forced >= s.blockStart && forced <= s.blockStart + s.blockLength) return false;
        if (MayCrossContainers(*p)) {
            if (dv == 0 && sameContainer) return true;
            bool crossed = false;
            *misfit = FlowLines(p, from, false, &crossed);
            // The page hook hears of the lines built again from the misfit
            // on: page ends among the lines moved before it are judged only
            // when the block is laid out whole.
            if (*misfit != kAllFit) {
                if (crossed) *misfit = kAllFit;
                return false;
            }
            *changed = old[from].offset;
            return true;
        }
        if (!sameContainer) return false;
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

// Adds the first `count` pieces to the block's bounds.
void AddLineBounds(TxBlockPass* p, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const TxLineRecord& r = p->state.pieces[i];
        if (!TxIsTerminator(r) && !(r.flags & kTxPieceHidden)) TxAddBlockBounds(p, r.rect);
    }
}

// Closes the lines placed: with their terminator and the block's end state,
// or, where a stretch left the rest unbuilt, as TxStretchEnd leaves them
// (the end state comes when the rest is built).
void CloseMovedLines(TxBlockPass* p) {
    std::vector<TxLineRecord>& pieces = p->state.pieces;
    p->state.current = int32_t(pieces.size()) - 1;
    const bool unbuilt = pieces.size() >= 2 && IsUnbuiltRest(pieces, pieces.size() - 2);
    AddLineBounds(p, unbuilt ? pieces.size() - 2 : pieces.size());
    if (unbuilt) {
        TxLineRecord& end = pieces.back();
        end.container = pieces[pieces.size() - 2].container;
        end.rect = pieces[pieces.size() - 2].rect;
        return;
    }
    TxCloseBlockLines(p);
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
        if (placed) CloseMovedLines(&pass);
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

bool TxSendLineOnByMoving(TxDocRef document, int32_t blockIndex, int32_t offset) {
    const TxTextBlock block = TxGetTextBlock(document, blockIndex);
    constexpr uint16_t kNotMovable = kTxBlockTextChanged | kTxBlockRemeasure | kTxBlockOverflow |
                                     kTxBlockNoVisibleLine | kTxBlockReplace | kTxBlockMirrorOnly;
    if (!(block.flags & kTxBlockValid) || (block.flags & kNotMovable) || block.lines == 0) return false;
    const std::vector<TxLineRecord> lines = TxReadBlockLines(block.lines);
    const int32_t rel = offset - block.start;
    if (lines.size() < 2 || !TxIsTerminator(lines.back()) || rel <= 0) return false;
    const size_t at = LineAt(lines, rel);
    // The layout this stands for builds the line before again where the
    // one before that ends: a line the page hook sent on goes back there.
    if (at == 0 || lines[at].offset != rel || (lines[LineAt(lines, lines[at - 1].offset)].flags & kTxPieceSentOn))
        return false;
    TxBlockPass pass;
    TxOpenBlockPass(&pass, document, blockIndex, nullptr, nullptr, nullptr);
    if (pass.cursor.forcedBreak != 0 || !MayCrossContainers(pass)) return false;
    TxNoteBlockEndBeforeLayout(document, blockIndex);
    pass.state.pieces = lines;
    TxBeginBlockLayout(&pass, int32_t(at));
    TxAdvanceFromStart(&pass, rel);
    pass.state.pieces = lines;
    bool crossed = false;
    const bool moved = FlowLines(&pass, at, true, &crossed) == kAllFit;
    if (moved) CloseMovedLines(&pass);
    TxEndBlockLayout(&pass);
    if (!moved) return false;
    TxTextBlock placed = pass.block;
    placed.bounds = pass.bounds;
    placed.flags = uint16_t((placed.flags & kKeptAfterPlacing) | kTxBlockValid);
    TxWriteBlockLines(placed.lines, pass.state.pieces);
    TxSetTextBlock(document, blockIndex, placed);
    // As after a layout that sent the line on: the page hook hears of it
    // while the forced break still reads as taken.
    TxSetForcedBreak(document, -1);
    TxCallPageHook(document, blockIndex, nullptr, offset, placed.end, kTxLayoutPartial);
    TxSetForcedBreak(document, 0);
    return true;
}
