/*
 * Lays out one text block as lines in the containers of the page area, with all the working state
 * in a TxBlockPass. Opening the pass loads the block, the page cursor and the line builder;
 * beginning the layout sets the line box from the line before; lines are then built until the text
 * runs out or a callback stops them. Finishing closes the records and derives the end state that
 * the next block starts from. Throughout, s.current is the index of the next piece to build, so
 * the last one built is at s.current - 1.
 */
#include "TxBlockPass_p.h"

#include <algorithm>

#include "TxBlockLayout.h"
#include "TxDocInfo.h"
#include "TxDirection.h"
#include "TxDocument.h"
#include "TxDocumentAreas.h"
#include "TxExclusions.h"
#include "TxGeometry.h"
#include "TxHooks.h"
#include "TxMemory.h"

namespace {

// The flags that end a line at a break character.
constexpr uint16_t kBreakEnds = kTxPieceBreakEnds;

// Where a line left off: the next line starts on the same line (after it)
// when it continues across the block boundary or its line did not end.
bool Continues(const TxLineRecord& line) {
    return (line.flags & kTxPieceContinues) || !(line.flags & kTxPieceLineEnd);
}

}  // namespace

// Returns a copy, so the block is locked only while it is copied and callers may change or lay out
// the lines again while they hold the result.
std::vector<TxLineRecord> TxReadBlockLines(TxBlockRef lines) {
    std::vector<TxLineRecord> out(size_t(TxGetBlockCount(lines)));
    if (!out.empty()) {
        TxBlockLock lock(lines);
        std::copy_n(lock.As<TxLineRecord>(), out.size(), out.begin());
    }
    return out;
}

void TxWriteBlockLines(TxBlockRef lines, const std::vector<TxLineRecord>& records) {
    // The count is set before the lock, so that the pointer is taken from the block at its new
    // size.
    TxSetBlockCount(lines, int32_t(records.size()));
    if (records.empty()) return;
    TxBlockLock lock(lines);
    std::copy(records.begin(), records.end(), lock.As<TxLineRecord>());
}

void TxOpenBlockPass(TxBlockPass* p, TxDocRef document, int32_t index, const uint8_t* text,
                     const int32_t* positions, const uint16_t* classes) {
    p->document = document;
    p->index = index;
    p->block = TxGetTextBlock(document, index);
    p->textLength = TxGetTextLength(document);
    TxDocInfo info;
    TxGetDocInfo(document, &info);
    // A negative limit becomes 0, which TxLayOutBlockLines takes as no limit.
    p->lineCharLimit = std::max(info.lineCharLimit, 0);
    p->cursor = TxOpenPageCursor(document);
    p->cursor.forcedBreak = TxGetForcedBreak(document);
    TxStartLineBuilder(&p->state, document, text, p->block.start, p->block.end - p->block.start, positions, classes,
                       true);
    // The builder points into the pass itself: a pass that is copied or moved after this would
    // still use the cursor of the old one.
    p->state.page = &p->cursor;
    p->bounds = TxRect{};
    p->hasBounds = false;
}

// Finds the line that the first new one follows, searching backwards: with startPiece 3 it tries
// pieces 2, 1 and 0, then the end states of the earlier blocks. When nothing is found, atStart is
// set and the record made up here has its line and paragraph ended, so that nothing continues from
// it.
TxLineRecord TxFindLayoutStart(const TxBlockPass& p, int32_t startPiece, bool* atStart) {
    *atStart = false;
    for (int32_t i = std::min(startPiece, int32_t(p.state.pieces.size())) - 1; i >= 0; --i)
        if (!(p.state.pieces[size_t(i)].flags & kTxPieceHidden)) return p.state.pieces[size_t(i)];
    for (int32_t b = p.index - 1; b >= 0; --b) {
        const TxTextBlock previous = TxGetTextBlock(p.document, b);
        // A block that shows nothing, or was never laid out, leaves no line
        // to continue from.
        if ((previous.flags & kTxBlockNoVisibleLine) || !(previous.endState.flags & kTxPieceLineEnd)) continue;
        return previous.endState;
    }
    *atStart = true;
    TxLineRecord start;
    start.flags = kTxPieceLineEnd | kTxPieceParagraphEnd;
    return start;
}

void TxBeginBlockLayout(TxBlockPass* p, int32_t startPiece) {
    TxLineBuilderState& s = p->state;
    p->startLine = TxFindLayoutStart(*p, startPiece, &p->atDocumentStart);
    const TxLineRecord& saved = p->startLine;
    // Drops the pieces after startPiece but keeps the record at startPiece itself, because its
    // offset is where TxLayOutBlockLines starts. The start line was copied into the pass before
    // this, so the resize cannot touch it.
    s.pieces.resize(size_t(startPiece) + 1);
    s.current = startPiece;
    const int32_t container = p->atDocumentStart ? 0 : std::max(saved.container, 0);
    TxEnterContainer(p->document, &s, container);
    int32_t top = s.lineBox.top;
    // For a saved line from 100 to 120, a line that continues across the block boundary starts at
    // 100 beside it; otherwise the new line starts at 120 below it.
    if (!p->atDocumentStart) top = (saved.flags & kTxPieceContinues) ? saved.rect.top : saved.rect.bottom;
    // A container narrower than the minimum is passed over and the line starts at the top of the
    // next one; the last container is used however narrow it is.
    if (s.lineBox.right - s.lineBox.left < kTxMinimumContainerWidth &&
        !TxIsLastContainer(p->cursor, p->cursor.container)) {
        TxEnterContainer(p->document, &s, TxNextContainer(p->document, p->cursor, p->cursor.container, false));
        top = s.lineBox.top;
    } else {
        s.lineBox.top = top;
        if (!p->atDocumentStart && Continues(saved)) s.lineBox.left = saved.rect.right;
    }
    s.flags = saved.flags;
    s.previousFlags = 0;
    s.lineBounds = saved.rect;
    s.lineBounds.top = s.lineBounds.bottom = top;
    TxCallHook<kTxHookLineBracket>(p->document, &s, 0);
}

// Needs TxBeginBlockLayout first, which sets atDocumentStart and the start line. The offset counts
// from the block: 20 in a block that starts at 500 asks about text offset 520.
bool TxAdvanceFromStart(TxBlockPass* p, int32_t startOffset) {
    if (p->atDocumentStart) return false;
    const int32_t at = p->block.start + startOffset;
    if (!TxLineNeedsNewContainer(p->document, &p->state, p->startLine.flags, at)) return false;
    TxAdvanceLineTop(p->document, &p->state, p->startLine.flags, at);
    return true;
}

// Pairs with the hook call with 0 in TxBeginBlockLayout. The forced break was read into the cursor
// on opening and goes back to the document here, so a change made during the pass carries over.
void TxEndBlockLayout(TxBlockPass* p) {
    TxCallHook<kTxHookLineBracket>(p->document, &p->state, 2);
    TxSetForcedBreak(p->document, p->cursor.forcedBreak);
}

void TxAddBlockBounds(TxBlockPass* p, const TxRect& rect) {
    // The first rect is taken as it is, because a union with the initial zero rect could stretch
    // the bounds to the origin.
    if (!p->hasBounds) p->bounds = rect;
    else TxUnionRect(p->bounds, rect, &p->bounds);
    p->hasBounds = true;
}

bool TxLayOutBlockLines(TxBlockPass* p, const std::function<bool(int32_t first)>& afterLine) {
    TxLineBuilderState& s = p->state;
    const int32_t length = s.blockLength;
    while (s.pieces[size_t(s.current)].offset < length) {
        const int32_t first = s.current;
        const int32_t rest = length - s.pieces[size_t(first)].offset;
        // With 50 characters left, a limit of 40 gives 40, and a limit of 0 gives all 50.
        s.charsToDo = p->lineCharLimit > 0 ? std::min(p->lineCharLimit, rest) : rest;
        TxBuildFittedLine(p->document, &s);
        TxAddBlockBounds(p, s.lineBounds);
        // Asked before the line top advances. True leaves the rest of the block unbuilt and is
        // passed on to the caller; false at the end means that all the text was used.
        if (afterLine && afterLine(first)) return true;
        const int32_t next = s.pieces[size_t(s.current)].offset;
        TxAdvanceLineTop(p->document, &s, s.pieces[size_t(s.current) - 1].flags, s.blockStart + next);
    }
    return false;
}

void TxPlaceEmptyLine(TxBlockPass* p, int32_t first) {
    TxLineBuilderState& s = p->state;
    TxPageCursor& c = p->cursor;
    TxPlaceEmptyLineBesideExclusions(p->document, &s, first, kTxMinimumContainerWidth);
    TxMirrorLineByDirection(p->document, &s, first);
    const TxRect usable = TxUsableContainerRect(p->document, &c, c.container);
    // The line stays where it is if it fits, if misfits are accepted or if there is no later
    // container to take it.
    if (s.lineBounds.bottom <= usable.bottom || (c.infoFlags & kTxInfoAcceptMisfits) ||
        TxIsLastContainer(c, c.container))
        return;
    // Kept because entering a container replaces the line box, and the sideways shift is the
    // difference between the two left edges.
    const TxRect before = s.lineBox;
    TxEnterContainer(p->document, &s, TxNextContainer(p->document, c, c.container, false));
    const int32_t dh = s.lineBox.left - before.left;
    // Measured from the line's own top, not the old box's: a line at 780 sent to a box whose top
    // is 40 moves by -740.
    const int32_t dv = s.lineBox.top - s.lineBounds.top;
    TxOffsetRect(s.lineBounds, dh, dv);
    for (int32_t i = first; i < s.current; ++i) {
        TxOffsetRect(s.pieces[size_t(i)].rect, dh, dv);
        s.pieces[size_t(i)].container = c.container;
    }
}

// Needs at least one built piece, since the tail is the piece before s.current.
void TxCloseBlockLines(TxBlockPass* p) {
    TxLineBuilderState& s = p->state;
    const int32_t last = s.current - 1;
    s.pieces.resize(size_t(s.current) + 1);
    // Taken after the resize, which may move the records and would leave an earlier reference
    // dangling.
    TxLineRecord& tail = s.pieces[size_t(last)];
    tail.flags |= kTxPieceLineEnd;
    TxLineRecord& terminator = s.pieces.back();
    terminator = TxLineRecord{};
    terminator.flags = kTxPieceTerminator;
    // The offset is cut to 16 bits, so only block lengths up to 65535 are kept exactly.
    terminator.offset = uint16_t(s.blockLength);
    terminator.container = tail.container;
    terminator.rect = TxRect{tail.rect.bottom, tail.rect.right, tail.rect.bottom, tail.rect.right};
    // The end state is the last piece that shows; the next block continues
    // from it.
    int32_t shown = last;
    while (shown > 0 && (s.pieces[size_t(shown)].flags & kTxPieceHidden)) --shown;
    TxLineRecord end = s.pieces[size_t(shown)];
    // TxFindLayoutStart skips a block whose end state lacks this flag as never laid out, so it is
    // set even when the line goes on in the next block.
    end.flags |= kTxPieceLineEnd;
    // A block that ends at a break whose line record lost its break flags
    // (a hidden tail) still ends its paragraph for the next block.
    const bool endsInLine = (p->block.flags & kTxBlockEndsInLine) != 0;
    if (p->block.end < p->textLength && !endsInLine && !(end.flags & kBreakEnds)) end.flags |= kTxPieceParagraphEnd;
    p->block.endState = end;
}

// True only when an empty line was added after a final break. A block that stops in the middle of
// a line is marked as continuing, and one that ends at a break before the end of the text is just
// closed.
bool TxFinishBlockLines(TxBlockPass* p) {
    TxLineBuilderState& s = p->state;
    // Settled before TxCloseBlockLines runs, which reads this flag to decide whether the end state
    // ends a paragraph.
    p->block.flags &= uint16_t(~kTxBlockEndsInLine);
    const int32_t last = s.current - 1;
    const bool atTextEnd = p->block.end >= p->textLength;
    const uint16_t lastFlags = s.pieces[size_t(last)].flags;
    if (!atTextEnd && !(lastFlags & kBreakEnds)) {
        // The line goes on in the next block, which continues it.
        s.pieces[size_t(last)].flags |= kTxPieceContinues;
        p->block.flags |= kTxBlockEndsInLine;
    } else if (atTextEnd && (lastFlags & kBreakEnds)) {
        // A text that ends with a break has one more, empty, line after it.
        const int32_t first = s.current;
        // With no characters to do and the walker at the block's end, the hook builds a line that
        // takes up no text.
        s.charsToDo = 0;
        TxWalkerSetOffset(&s.walker, s.blockStart + s.blockLength);
        TxCallHook<kTxHookLineBuilder>(p->document, &s);
        TxPlaceEmptyLine(p, first);
        TxAddBlockBounds(p, s.lineBounds);
        TxCloseBlockLines(p);
        return true;
    }
    TxCloseBlockLines(p);
    return false;
}
