/*
 * Answers line and paragraph questions from the piece records of laid-out text blocks: which line
 * holds an offset, which offsets a number covers, where a caret stands and which rectangles
 * highlight a range. Offsets and numbers are first turned into a block and a piece index, and the
 * flags on the pieces tell where lines and paragraphs begin and end. The numbering functions and
 * TxFindLine bring the block up to date themselves. The functions that take a block index read its
 * pieces as they stand, so the block must be laid out before they are called.
 */
#include "TxLineLookup.h"

#include <algorithm>

#include "TxBlockLayout.h"
#include "TxDeviceLayer.h"
#include "TxDirection.h"
#include "TxDocInfo.h"
#include "TxDocument.h"
#include "TxFormat.h"
#include "TxGeometry.h"
#include "TxLinePieces_p.h"
#include "TxSelectionPoints.h"
#include "TxShape.h"
#include "TxTextBlock.h"

namespace {

bool Numbering(TxDocRef document) { return (TxGetAttributes(document) & kTxAttrLineNumbers) != 0; }

// A line start as line numbering counts it: shown and not empty.
bool CountedLineStart(const TxBlockPieces& pieces, int32_t k, uint16_t flag) {
    const TxLineRecord& piece = pieces.lines[size_t(k)];
    // Piece k + 1 can be read even for the last piece because the list ends in a terminator. A
    // piece that starts where the next one starts holds no text and is not counted.
    return (piece.flags & flag) && !(piece.flags & kTxPieceHidden) && piece.offset < pieces.lines[size_t(k) + 1].offset;
}

int32_t Direction(const TxBlockPieces& pieces, int32_t i) { return pieces.RightToLeft(i) ? kTxRightToLeft : kTxLeftToRight; }

// The left and right edges of the run of pieces of piece j's direction
// around it, inside its line.
std::pair<int32_t, int32_t> RunExtent(const TxBlockPieces& pieces, int32_t j) {
    const int32_t first = pieces.LineFirst(j), last = pieces.LineLast(j);
    int32_t a = j, b = j;
    while (a > first && pieces.RightToLeft(a - 1) == pieces.RightToLeft(j)) --a;
    while (b < last && pieces.RightToLeft(b + 1) == pieces.RightToLeft(j)) ++b;
    // Takes the least left and the greatest right over the run, since pieces in reading order need
    // not stand left to right.
    int32_t left = pieces.lines[size_t(a)].rect.left, right = pieces.lines[size_t(a)].rect.right;
    for (int32_t k = a; k <= b; ++k) {
        left = std::min(left, pieces.lines[size_t(k)].rect.left);
        right = std::max(right, pieces.lines[size_t(k)].rect.right);
    }
    return {left, right};
}

// Block `index` brought up to date, with its pieces.
TxBlockPieces UpdatedPieces(TxDocRef document, int32_t index) {
    TxUpdateTextBlock(document, index, nullptr, true);
    return TxReadBlockPieces(document, index);
}

// Walks the blocks to the one holding the n-th counted line (or paragraph)
// start and answers that line's offsets.
void NumberToOffsets(TxDocRef document, int32_t number, bool paragraphs, int32_t* start, int32_t* end) {
    *start = *end = 0;
    if (!Numbering(document)) return;
    const int32_t blocks = TxGetTextBlockCount(document);
    const uint16_t flag = paragraphs ? kTxPieceParagraphStart : kTxPieceLineStart;
    // Each block carries the count of lines or paragraphs before it, so its pieces are searched
    // only when the number can lie inside: with 10 before and 5 here, number 16 moves on, while 12
    // stops at the second counted start. The last block is never passed over.
    for (int32_t b = 0; b < blocks; ++b) {
        const TxBlockPieces pieces = UpdatedPieces(document, b);
        const int32_t before = paragraphs ? pieces.block.firstParagraphNumber : pieces.block.firstLineNumber;
        const int32_t count = paragraphs ? pieces.block.paragraphCount : pieces.block.lineCount;
        if (number > before + count && b + 1 < blocks) continue;
        int32_t seen = before, k = 0;
        for (; k < pieces.PieceCount(); ++k)
            if (CountedLineStart(pieces, k, flag) && ++seen == number) break;
        // A number beyond the last counted start answers an empty range at the block's end.
        if (k >= pieces.PieceCount()) {
            *start = *end = pieces.block.end;
            return;
        }
        *start = pieces.PieceStart(k);
        *end = pieces.block.end;
        for (int32_t n = k + 1; n < pieces.PieceCount(); ++n)
            if (CountedLineStart(pieces, n, flag)) {
                *end = pieces.PieceStart(n);
                break;
            }
        // Steps back over the last character, but only in a line longer than one: 20 to 27 answers
        // 26, while 20 to 21 stays, so a line of one character does not become an empty range.
        if (*end - *start > 1) --*end;
        return;
    }
}

void AddIfWide(TxBlockRef shape, const TxRect& r) {
    if (r.right > r.left && r.bottom > r.top) TxAddRectToShape(shape, r);
}

}  // namespace

int32_t TxGetLineExtent(TxDocRef document, int32_t blockIndex, int32_t* index, int32_t* first, int32_t* next) {
    const TxBlockPieces pieces = TxReadBlockPieces(document, blockIndex);
    // The clamp lets an outdated index still name a piece. A block without pieces, or a piece at
    // the end of the text, answers one piece with `first` equal to `next`.
    int32_t i = std::clamp(*index, 0, std::max(pieces.PieceCount() - 1, 0));
    if (pieces.PieceCount() <= 0 || pieces.PieceStart(i) >= TxGetTextLength(document)) {
        *index = i;
        *first = *next = pieces.PieceCount() <= 0 ? pieces.block.start : pieces.PieceStart(i);
        return 1;
    }
    i = pieces.LineFirst(i);
    const int32_t last = pieces.LineLast(i);
    *index = i;
    *first = pieces.PieceStart(i);
    *next = pieces.PieceEnd(last);
    return last - i + 1;
}

void TxFindLine(TxDocRef document, int32_t offset, int32_t* start, int32_t* end) {
    offset = TxResolveOffset(document, offset);
    const TxDrawingBracket device(document);
    // The update is asked for here because TxGetLineExtent only reads the pieces. PieceAt then
    // takes the offset relative to the block's start.
    const int32_t block = TxFindTextBlock(document, offset, TxBlockFetch::LoadAndUpdate);
    const TxBlockPieces pieces = TxReadBlockPieces(document, block);
    int32_t index = pieces.PieceAt(offset - pieces.block.start);
    int32_t first = 0, next = 0;
    TxGetLineExtent(document, block, &index, &first, &next);
    if (start != nullptr) *start = first;
    if (end != nullptr) *end = next;
}

// `first` must be the line's first piece: the union runs forward only, so from a middle piece it
// would miss what stands before it. A block without pieces gives a default rectangle.
TxRect TxGetLineBounds(TxDocRef document, int32_t blockIndex, int32_t first) {
    const TxBlockPieces pieces = TxReadBlockPieces(document, blockIndex);
    if (pieces.PieceCount() <= 0) return TxRect{};
    first = std::clamp(first, 0, pieces.PieceCount() - 1);
    TxRect out = pieces.lines[size_t(first)].rect;
    for (int32_t k = first + 1; k <= pieces.LineLast(first); ++k) TxUnionRect(out, pieces.lines[size_t(k)].rect, &out);
    return out;
}

int32_t TxSelectPointX(TxDocRef document, int32_t blockIndex, const TxSelectPoint& point, TxRect* line,
                       int32_t* baseline) {
    const TxBlockPieces pieces = TxReadBlockPieces(document, blockIndex);
    // Without pieces `line` and `baseline` are left unwritten, so a caller that passes them needs
    // starting values of its own.
    if (pieces.PieceCount() <= 0) return point.caretX;
    const int32_t i = std::min<int32_t>(point.linePiece, pieces.PieceCount() - 1);
    const TxLineRecord& piece = pieces.lines[size_t(i)];
    if (line != nullptr) {
        const TxRect& a = pieces.lines[size_t(pieces.LineFirst(i))].rect;
        const TxRect& b = pieces.lines[size_t(pieces.LineLast(i))].rect;
        *line = TxRect{a.top, a.left, b.bottom, b.right};
    }
    // The record keeps the baseline as a distance up from the piece's bottom: bottom 120 and
    // baseline 4 give 116.
    if (baseline != nullptr) *baseline = piece.rect.bottom - piece.baseline;
    return piece.rect.left + point.caretX;
}

int32_t TxOffsetToLineNumber(TxDocRef document, int32_t offset, TxLineEndPreference preference) {
    if (!Numbering(document)) return 0;
    offset = TxResolveOffset(document, offset);
    const TxBlockPieces pieces = UpdatedPieces(document, TxFindTextBlock(document, offset, TxBlockFetch::Load));
    int32_t number = pieces.block.firstLineNumber;
    // Counts line ends, not starts: a line is complete when the next record starts a line or is
    // the terminator, and the first line ending at or after the offset is the answer. With 10
    // lines before the block and line ends at 120 and 140, offset 120 gives 12 for Later and 11
    // for Earlier.
    for (int32_t k = 0; k < pieces.PieceCount(); ++k) {
        const TxLineRecord& next = pieces.lines[size_t(k) + 1];
        if (!(next.flags & kTxPieceLineStart) && next.flags != kTxPieceTerminator) continue;
        ++number;
        const int32_t end = pieces.block.start + next.offset;
        if (end < offset) continue;
        // At the block's end there is no later line in this block, so the number stays that of its
        // last line.
        const bool later = end == offset && preference == TxLineEndPreference::Later && end != pieces.block.end;
        return later ? number + 1 : number;
    }
    return std::max(number, 1);
}

int32_t TxOffsetToParagraphNumber(TxDocRef document, int32_t offset) {
    if (!Numbering(document)) return 0;
    offset = TxResolveOffset(document, offset);
    const TxBlockPieces pieces = UpdatedPieces(document, TxFindTextBlock(document, offset, TxBlockFetch::Load));
    // A paragraph starting exactly at the offset already counts: with 3 before the block and
    // starts at 100 and 130, offset 129 gives 4 and 130 gives 5.
    int32_t number = pieces.block.firstParagraphNumber;
    for (int32_t k = 0; k < pieces.PieceCount(); ++k)
        if (CountedLineStart(pieces, k, kTxPieceParagraphStart) && pieces.PieceStart(k) <= offset) ++number;
    return std::max(number, 1);
}

void TxLineToOffsets(TxDocRef document, int32_t line, int32_t* start, int32_t* end) {
    NumberToOffsets(document, line, false, start, end);
}

void TxParagraphToOffsets(TxDocRef document, int32_t paragraph, int32_t* start, int32_t* end) {
    NumberToOffsets(document, paragraph, true, start, end);
}

// The lookups' end already leaves out the break that ends a line or
// paragraph, so the bounds reach the last character shown.
void TxGetLineNumberBounds(TxDocRef document, int32_t number, TxCoords coords, TxScaled scaled, TxRect* out) {
    TxRange range;
    TxLineToOffsets(document, number, &range.start, &range.end);
    TxGetRangeBounds(document, &range, coords, scaled, out);
}

void TxGetParagraphNumberBounds(TxDocRef document, int32_t number, TxCoords coords, TxScaled scaled, TxRect* out) {
    TxRange range;
    TxParagraphToOffsets(document, number, &range.start, &range.end);
    TxGetRangeBounds(document, &range, coords, scaled, out);
}

int32_t TxGetTotalLineCount(TxDocRef document) {
    if (!Numbering(document)) return 0;
    // The last block's running count plus its own lines is the total, so no other block's pieces
    // are read here.
    const TxBlockPieces last = UpdatedPieces(document, TxGetTextBlockCount(document) - 1);
    return last.block.firstLineNumber + last.block.lineCount;
}

// Counts paragraphs, not lines: the same sum as TxGetTotalLineCount, taken from the paragraph
// fields.
int32_t TxGetLineCount(TxDocRef document) {
    if (!Numbering(document)) return 0;
    const TxBlockPieces last = UpdatedPieces(document, TxGetTextBlockCount(document) - 1);
    return last.block.firstParagraphNumber + last.block.paragraphCount;
}

// The answer and the stored caret x can differ: the point is changed only when its own piece runs
// against the paragraph's direction. Otherwise only the returned x moves, and a caller that
// ignores it sees no correction.
int32_t TxAdjustCaretForDirection(TxDocRef document, int32_t blockIndex, TxSelectPoint* point) {
    if (TxGetTextLength(document) == 0) return point->caretX;
    const TxBlockPieces pieces = TxReadBlockPieces(document, blockIndex);
    if (pieces.PieceCount() <= 0) return point->caretX;
    const int32_t i = std::min<int32_t>(point->linePiece, pieces.PieceCount() - 1);
    const int32_t paragraph = TxGetParDirection(document, TxGetParInfoAt(document, pieces.PieceStart(i)));
    const TxLineRecord& piece = pieces.lines[size_t(i)];
    int32_t neighbour = -1;
    // Looks across the boundary for the piece on the other side, within the same line. At a line's
    // edge there is none, and the paragraph's direction stands in for it. An empty piece is
    // handled as a start, and a point inside a piece needs no correction.
    if (point->offset == pieces.PieceEnd(i) && pieces.PieceEnd(i) > pieces.PieceStart(i)) {
        if (!(piece.flags & kTxPieceLineEnd) && i + 1 < pieces.PieceCount()) neighbour = i + 1;
    } else if (point->offset == pieces.PieceStart(i)) {
        if (!(piece.flags & kTxPieceLineStart) && i > 0) neighbour = i - 1;
    } else {
        return point->caretX;
    }
    const int32_t other = neighbour >= 0 ? Direction(pieces, neighbour) : paragraph;
    if (other == Direction(pieces, i)) return point->caretX;
    const bool ownIsParagraphs = Direction(pieces, i) == paragraph;
    // The run that goes against the paragraph decides the caret's place, whichever side of the
    // boundary the point belongs to.
    const int32_t runOf = ownIsParagraphs ? neighbour : i;
    if (runOf < 0) return point->caretX;
    const auto [left, right] = RunExtent(pieces, runOf);
    // The x is relative to the point's own piece and may be negative: in a left-to-right
    // paragraph, a piece at 110 in a run from 80 to 140 gives -30.
    const int32_t x = (paragraph == kTxRightToLeft ? right : left) - piece.rect.left;
    if (!ownIsParagraphs) point->caretX = x;
    return x;
}

void TxAddRangeHighlight(TxDocRef document, int32_t blockIndex, TxBlockRef shape, const TxSelectPoint* start,
                         const TxSelectPoint* end, const TxRect& bounds) {
    const TxBlockPieces pieces = TxReadBlockPieces(document, blockIndex);
    const int32_t count = pieces.PieceCount();
    if (count <= 0 || (start == nullptr && end == nullptr && count == 0)) return;
    const auto pieceOf = [count](const TxSelectPoint* p, int32_t fallback) {
        return p != nullptr ? std::min<int32_t>(p->linePiece, count - 1) : fallback;
    };
    const int32_t first = pieceOf(start, 0);
    const int32_t last = pieceOf(end, count - 1);
    const auto xOf = [&](const TxSelectPoint* p, int32_t i, bool atEnd) {
        if (p != nullptr) return pieces.lines[size_t(i)].rect.left + p->caretX;
        const TxRect& r = pieces.lines[size_t(i)].rect;
        // A missing point means the whole piece is taken, from its reading edge: a start is the
        // left edge, or the right one in a right-to-left piece, and an end is the opposite.
        return atEnd != pieces.RightToLeft(i) ? r.right : r.left;
    };
    const int32_t startX = xOf(start, first, false);
    const int32_t endX = xOf(end, last, true);
    // Two points at the same place select nothing, so not even the filler after a line is added.
    if (first == last && startX == endX && start != nullptr && end != nullptr) return;
    TxDocInfo info;
    TxGetDocInfo(document, &info);
    for (int32_t k = first; k <= last; ++k) {
        TxRect r = pieces.lines[size_t(k)].rect;
        const bool rtl = pieces.RightToLeft(k);
        // The start trims the side where reading begins and the end trims the other: a
        // left-to-right piece from 100 to 200 with points at 130 and 170 leaves 130 to 170.
        // Clamping matters because a corrected caret x can lie outside its piece.
        if (k == first) (rtl ? r.right : r.left) = std::clamp(startX, r.left, r.right);
        if (k == last) (rtl ? r.left : r.right) = std::clamp(endX, r.left, r.right);
        if (r.left > r.right) std::swap(r.left, r.right);
        AddIfWide(shape, r);
        const bool lineEnds = (pieces.lines[size_t(k)].flags & kTxPieceLineEnd) || k + 1 == count;
        const bool goesOn = k < last || end == nullptr;
        const TxRect line = TxGetLineBounds(document, blockIndex, pieces.LineFirst(k));
        // The paragraph's direction, not the piece's, picks the side to fill, since a line may end
        // in a piece of the other direction. A left-to-right line ending at 300 in bounds ending
        // at 500 gets 300 to 500.
        const bool rtlLine = TxGetParDirection(document, TxGetParInfoAt(document, pieces.PieceStart(k))) ==
                             kTxRightToLeft;
        if (lineEnds && goesOn)
            AddIfWide(shape, rtlLine ? TxRect{line.top, bounds.left, line.bottom, line.left}
                                     : TxRect{line.top, line.right, line.bottom, bounds.right});
        // The range's first piece is left out, so the space before the line in which the highlight
        // begins stays clear.
        const bool startsParagraph = (pieces.lines[size_t(k)].flags & kTxPieceParagraphStart) && k > first;
        if ((info.flags & kTxInfoHighlightStarts) && startsParagraph)
            AddIfWide(shape, rtlLine ? TxRect{line.top, line.right, line.bottom, bounds.right}
                                     : TxRect{line.top, bounds.left, line.bottom, line.left});
    }
}
