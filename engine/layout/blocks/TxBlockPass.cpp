#include "TxBlockPass_p.h"

#include <algorithm>

#include "TxBlockLayout.h"
#include "TxCharClassAt.h"
#include "TxDocInfo.h"
#include "TxDirection.h"
#include "TxDocument.h"
#include "TxDocumentAreas.h"
#include "TxExclusions.h"
#include "TxGeometry.h"
#include "TxHooks.h"
#include "TxLineBreak.h"
#include "TxMemory.h"

namespace {

// The flags that end a line at a break character.
constexpr uint16_t kBreakEnds = kTxPieceBreakEnds;

// Whether piece `shown` lies in the line of piece `last` (no line starts
// after it up to there).
bool ShowsInLastLine(const std::vector<TxLineRecord>& pieces, int32_t shown, int32_t last) {
    for (int32_t i = shown + 1; i <= last; ++i)
        if (pieces[size_t(i)].flags & kTxPieceLineStart) return false;
    return true;
}

// Whether the last line of a block's records shows a piece: only then
// can a line that ended at the block's end go on again.
bool LastLineShows(TxBlockRef lines) {
    const std::vector<TxLineRecord> records = TxReadBlockLines(lines);
    int32_t last = int32_t(records.size()) - 1;
    while (last >= 0 && records[size_t(last)].flags == kTxPieceTerminator) --last;
    int32_t shown = last;
    while (shown > 0 && (records[size_t(shown)].flags & kTxPieceHidden)) --shown;
    return shown >= 0 && !(records[size_t(shown)].flags & kTxPieceHidden) && ShowsInLastLine(records, shown, last);
}

// The closest block before `index` that shows a line, or -1.
int32_t VisibleBlockBefore(TxDocRef document, int32_t index) {
    for (int32_t b = index - 1; b >= 0; --b)
        if (!(TxGetTextBlock(document, b).flags & kTxBlockNoVisibleLine)) return b;
    return -1;
}

// Whether block b's last line goes on in the block after it: set or clear
// the flag on its last visible piece and on its end state.
void SetLineContinues(TxDocRef document, int32_t b, bool continues) {
    TxTextBlock block = TxGetTextBlock(document, b);
    const auto apply = [continues](uint16_t flags) {
        return uint16_t(continues ? flags | kTxPieceContinues : flags & ~kTxPieceContinues);
    };
    std::vector<TxLineRecord> records = TxReadBlockLines(block.lines);
    size_t last = records.size();
    for (size_t i = 0; i < records.size() && records[i].flags != kTxPieceTerminator; ++i)
        if (!(records[i].flags & kTxPieceHidden)) last = i;
    if (last < records.size()) {
        records[last].flags = apply(records[last].flags);
        TxWriteBlockLines(block.lines, records);
    }
    block.endState.flags = apply(block.endState.flags);
    TxSetTextBlock(document, b, block);
}

// The line the block before ended in takes none of this block's text: it
// ends at the block boundary, and this block's first line starts below it.
// The block before keeps kTxBlockEndsInLine, so the next layout of this
// block's first line tries again to go on with it.
void EndContinuedLine(TxBlockPass* p, int32_t first) {
    TxLineBuilderState& s = p->state;
    const int32_t b = VisibleBlockBefore(p->document, p->index);
    SetLineContinues(p->document, b, false);
    p->startLine = TxGetTextBlock(p->document, b).endState;
    s.pieces.resize(size_t(first) + 1);
    s.pieces[size_t(first)] = TxLineRecord{};
    s.current = first;
    s.flags = p->startLine.flags;
    s.previousFlags = 0;
    s.lineBounds = p->startLine.rect;
    p->continuesLine = false;
    TxAdvanceLineTop(p->document, &s, p->startLine.flags, s.blockStart);
}

}  // namespace

bool TxLineRunsOn(const TxLineRecord& line) {
    return (line.flags & kTxPieceContinues) || !(line.flags & kTxPieceLineEnd);
}

std::vector<TxLineRecord> TxReadBlockLines(TxBlockRef lines) {
    const size_t count = size_t(TxGetBlockCount(lines));
    if (count == 0) return {};
    // Copied straight from the block, without clearing a vector first:
    // layout reads a block's hundreds of records many times a key.
    TxBlockLock lock(lines);
    const TxLineRecord* records = lock.As<TxLineRecord>();
    return std::vector<TxLineRecord>(records, records + count);
}

void TxWriteBlockLines(TxBlockRef lines, const std::vector<TxLineRecord>& records) {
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
    p->lineCharLimit = std::max(info.lineCharLimit, 0);
    p->cursor = TxOpenPageCursor(document);
    p->cursor.forcedBreak = TxGetForcedBreak(document);
    TxStartLineBuilder(&p->state, document, text, p->block.start, p->block.end - p->block.start, positions, classes,
                       true);
    p->state.page = &p->cursor;
    p->bounds = TxRect{};
    p->hasBounds = false;
}

TxLineRecord TxFindLayoutStart(const TxBlockPass& p, int32_t startPiece, bool* atStart) {
    *atStart = false;
    const int32_t before = std::min(startPiece, int32_t(p.state.pieces.size())) - 1;
    for (int32_t i = before; i >= 0; --i) {
        if (p.state.pieces[size_t(i)].flags & kTxPieceHidden) continue;
        // The line before the start has ended, also where collapsed hidden
        // pieces after this one hold its end.
        TxLineRecord start = p.state.pieces[size_t(i)];
        start.flags = uint16_t((start.flags & ~kTxPieceContinues) | kTxPieceLineEnd);
        return start;
    }
    for (int32_t b = p.index - 1; b >= 0; --b) {
        const TxTextBlock previous = TxGetTextBlock(p.document, b);
        // A block that shows nothing, or was never laid out, leaves no line
        // to continue from.
        if ((previous.flags & kTxBlockNoVisibleLine) || !(previous.endState.flags & kTxPieceLineEnd)) continue;
        TxLineRecord start = previous.endState;
        // Hidden lines of this block before the start ended the line that
        // the block before ran on with: the next line goes below it.
        if (before >= 0) start.flags = uint16_t((start.flags & ~kTxPieceContinues) | kTxPieceLineEnd);
        return start;
    }
    *atStart = true;
    TxLineRecord start;
    start.flags = kTxPieceLineEnd | kTxPieceParagraphEnd;
    return start;
}

bool TxStartsPastArea(const TxBlockPass& p) {
    const TxPageCursor& c = p.cursor;
    if (c.repeating || (c.infoFlags & kTxInfoNoPastLastContainer) || c.rects.empty()) return false;
    bool atStart = false;
    const TxLineRecord saved = TxFindLayoutStart(p, 0, &atStart);
    if (atStart || !TxIsLastContainer(c, std::max(saved.container, 0))) return false;
    const int32_t top = TxLineRunsOn(saved) ? saved.rect.top : saved.rect.bottom;
    return c.rects.back().bottom < top;
}

void TxBeginBlockLayout(TxBlockPass* p, int32_t startPiece) {
    TxLineBuilderState& s = p->state;
    p->continuesLine = false;
    if (startPiece == 0 && s.text != nullptr) {
        // The line of the block before that ended at the boundary because
        // this block's text did not fit is tried again with the text as it
        // is now.
        const int32_t b = VisibleBlockBefore(p->document, p->index);
        const TxTextBlock before = b >= 0 ? TxGetTextBlock(p->document, b) : TxTextBlock{};
        if (b >= 0 && (before.flags & kTxBlockEndsInLine) && (before.endState.flags & kTxPieceLineEnd) &&
            !(before.endState.flags & kTxPieceContinues) && LastLineShows(before.lines))
            SetLineContinues(p->document, b, true);
    }
    p->startLine = TxFindLayoutStart(*p, startPiece, &p->atDocumentStart);
    const TxLineRecord& saved = p->startLine;
    s.pieces.resize(size_t(startPiece) + 1);
    s.current = startPiece;
    const int32_t container = p->atDocumentStart ? 0 : std::max(saved.container, 0);
    TxEnterContainer(p->document, &s, container);
    int32_t top = s.lineBox.top;
    if (!p->atDocumentStart) top = (saved.flags & kTxPieceContinues) ? saved.rect.top : saved.rect.bottom;
    if (s.lineBox.right - s.lineBox.left < kTxMinimumContainerWidth &&
        !TxIsLastContainer(p->cursor, p->cursor.container)) {
        TxEnterContainer(p->document, &s, TxNextContainer(p->document, p->cursor, p->cursor.container, false));
        top = s.lineBox.top;
    } else {
        s.lineBox.top = top;
        if (!p->atDocumentStart && TxLineRunsOn(saved)) {
            p->continuesLine = true;
            s.lineBox.left = saved.rect.right;
            // A break opportunity at the block boundary (after the text
            // before it, or at blanks that start this block) lets the line
            // end there, as it would inside one block.
            const int32_t at = p->block.start;
            s.mayTakeNothing = s.pieces[size_t(startPiece)].offset == 0 && at > 0 &&
                               (TxCharClassAt(p->document, at - 1, kTxClassBlank | kTxClassOptionalHyphen) != 0 ||
                                TxCharClassAt(p->document, at, kTxClassBlank) != 0);
        }
    }
    s.flags = saved.flags;
    s.previousFlags = 0;
    s.lineBounds = saved.rect;
    s.lineBounds.top = s.lineBounds.bottom = top;
    TxCallHook<kTxHookLineBracket>(p->document, &s, int32_t(kTxBlockBegins));
}

bool TxAdvanceFromStart(TxBlockPass* p, int32_t startOffset) {
    if (p->atDocumentStart) return false;
    const int32_t at = p->block.start + startOffset;
    if (!TxLineNeedsNewContainer(p->document, &p->state, p->startLine.flags, at)) return false;
    TxAdvanceLineTop(p->document, &p->state, p->startLine.flags, at);
    return true;
}

void TxEndBlockLayout(TxBlockPass* p) {
    TxCallHook<kTxHookLineBracket>(p->document, &p->state, int32_t(kTxBlockEnds));
    TxSetForcedBreak(p->document, p->cursor.forcedBreak);
}

void TxAddBlockBounds(TxBlockPass* p, const TxRect& rect) {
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
        s.charsToDo = p->lineCharLimit > 0 ? std::min(p->lineCharLimit, rest) : rest;
        TxBuildFittedLine(p->document, &s);
        if (s.mayTakeNothing) {
            s.mayTakeNothing = false;
            // Collapsed hidden text alone adds nothing to the line either.
            bool shows = false;
            for (int32_t i = first; i < s.current && !shows; ++i)
                shows = !(s.pieces[size_t(i)].flags & kTxPieceHidden);
            if (s.lineChars == 0 || !shows) {
                EndContinuedLine(p, first);
                continue;
            }
        }
        if (p->continuesLine && s.pieces[size_t(first)].offset == 0 && s.lineBounds.top == p->startLine.rect.top &&
            s.pieces[size_t(first)].container == p->startLine.container) {
            // The line is as deep as its part in the block before too (all
            // of it when this part is collapsed hidden text): its pieces
            // here reach down as far, and the next line starts below both.
            const int32_t bottom = p->startLine.rect.bottom;
            if (bottom > s.lineBounds.bottom) {
                s.lineBounds.bottom = bottom;
                for (int32_t i = first; i < s.current; ++i)
                    s.pieces[size_t(i)].rect.bottom = std::max(s.pieces[size_t(i)].rect.bottom, bottom);
            }
        }
        TxAddBlockBounds(p, s.lineBounds);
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
    if (s.lineBounds.bottom <= usable.bottom || (c.infoFlags & kTxInfoAcceptMisfits) ||
        TxIsLastContainer(c, c.container))
        return;
    const TxRect before = s.lineBox;
    TxEnterContainer(p->document, &s, TxNextContainer(p->document, c, c.container, false));
    const int32_t dh = s.lineBox.left - before.left;
    const int32_t dv = s.lineBox.top - s.lineBounds.top;
    TxOffsetRect(s.lineBounds, dh, dv);
    for (int32_t i = first; i < s.current; ++i) {
        TxOffsetRect(s.pieces[size_t(i)].rect, dh, dv);
        s.pieces[size_t(i)].container = c.container;
    }
}

void TxCloseBlockLines(TxBlockPass* p) {
    TxLineBuilderState& s = p->state;
    const int32_t last = s.current - 1;
    s.pieces.resize(size_t(s.current) + 1);
    TxLineRecord& tail = s.pieces[size_t(last)];
    tail.flags |= kTxPieceLineEnd;
    TxLineRecord& terminator = s.pieces.back();
    terminator = TxLineRecord{};
    terminator.flags = kTxPieceTerminator;
    terminator.offset = uint16_t(s.blockLength);
    terminator.container = tail.container;
    terminator.rect = TxRect{tail.rect.bottom, tail.rect.right, tail.rect.bottom, tail.rect.right};
    // The end state is the last piece that shows; the next block continues
    // from it.
    int32_t shown = last;
    while (shown > 0 && (s.pieces[size_t(shown)].flags & kTxPieceHidden)) --shown;
    // A block that ends inside a line says so on its last piece that shows
    // too, as when a line that ended at the boundary goes on again, so that
    // hidden pieces at its end do not end the line in the end state. A last
    // line that is all hidden leaves the line that shows ended: the next
    // block starts below it, where that hidden line stands.
    const bool endsInLine = (p->block.flags & kTxBlockEndsInLine) != 0;
    if (endsInLine && ShowsInLastLine(s.pieces, shown, last)) s.pieces[size_t(shown)].flags |= kTxPieceContinues;
    TxLineRecord end = s.pieces[size_t(shown)];
    end.flags |= kTxPieceLineEnd;
    // A block that ends at a break whose line record lost its break flags
    // (a hidden tail) still ends its paragraph for the next block.
    if (p->block.end < p->textLength && !endsInLine && !(end.flags & kBreakEnds)) end.flags |= kTxPieceParagraphEnd;
    p->block.endState = end;
}

bool TxFinishBlockLines(TxBlockPass* p) {
    TxLineBuilderState& s = p->state;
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
