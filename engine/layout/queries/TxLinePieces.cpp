/*
 * Copies a block's piece records into a list of its own, finds pieces and line edges in it, and
 * measures where the characters of a piece stand. TxReadBlockPieces ends the list with a
 * terminator and puts the offsets in order; the searches and TxPieceBoundaryX depend on both.
 */
#include "TxLinePieces_p.h"

#include <algorithm>

#include "TxMeasureCache.h"
#include "TxMemory.h"
#include "TxTabs.h"

// The last piece starting at or before the offset wins, so with starts 0, 5, 5, 9 offset 5 finds
// piece 2, passing the empty one.
int32_t TxBlockPieces::PieceAt(int32_t relative) const {
    int32_t found = 0;
    for (int32_t i = 0; i < PieceCount(); ++i) {
        if (lines[size_t(i)].offset > relative) break;
        found = i;
    }
    return found;
}

// Either mark is enough to stop: a line start on this piece or a line end on the one before.
int32_t TxBlockPieces::LineFirst(int32_t i) const {
    while (i > 0 && !(lines[size_t(i)].flags & kTxPieceLineStart) && !(lines[size_t(i) - 1].flags & kTxPieceLineEnd))
        --i;
    return i;
}

int32_t TxBlockPieces::LineLast(int32_t i) const {
    while (i + 1 < PieceCount() && !(lines[size_t(i)].flags & kTxPieceLineEnd)) ++i;
    return i;
}

TxBlockPieces TxReadBlockPieces(TxDocRef document, int32_t index) {
    TxBlockPieces out;
    out.index = index;
    out.block = TxGetTextBlock(document, index);
    const int32_t length = out.block.end - out.block.start;
    if (out.block.lines != 0) {
        TxBlockLock lock(out.block.lines);
        const auto* records = lock.As<TxLineRecord>();
        const int32_t count = TxGetBlockCount(out.block.lines);
        // Copied at once: the caret is placed through here on every key,
        // and a block holds hundreds of pieces.
        int32_t pieces = 0;
        while (pieces < count && records[pieces].flags != kTxPieceTerminator) ++pieces;
        out.lines.reserve(size_t(pieces) + 1);
        out.lines.assign(records, records + pieces);
    }
    // Offsets never decrease and never pass the block's end.
    int32_t floor = 0;
    for (TxLineRecord& r : out.lines) {
        // With length 50, offsets 0, 20, 15, 60 become 0, 20, 20, 50. A decreasing pair would give
        // TxPieceBoundaryX a negative character count.
        r.offset = uint16_t(std::clamp<int32_t>(r.offset, floor, length));
        floor = r.offset;
    }
    TxLineRecord terminator;
    terminator.flags = kTxPieceTerminator;
    // Gives the last piece its end, and is the whole list for a block without lines.
    terminator.offset = uint16_t(length);
    out.lines.push_back(terminator);
    return out;
}

std::vector<int32_t> TxPieceBoundaryX(TxDocRef document, const TxBlockPieces& pieces, int32_t i) {
    const TxLineRecord& piece = pieces.lines[size_t(i)];
    const int32_t count = pieces.lines[size_t(i) + 1].offset - piece.offset;
    std::vector<int32_t> x(size_t(count) + 1, 0);
    if (count > 0 && pieces.block.text != 0) {
        TxBlockOwner positions(TxMeasurePiece(document, pieces.index, &piece, count, TxDecodeExtra(piece.extra)));
        TxBlockLock lock(positions.Get());
        const int32_t measured = std::min(count + 1, TxGetBlockCount(positions.Get()));
        std::copy_n(lock.As<int32_t>(), measured, x.begin());
        // Boundaries beyond the measured ones repeat the last known position.
        for (int32_t k = measured; k <= count; ++k) x[size_t(k)] = x[size_t(measured) - 1];
    }
    const int32_t width = pieces.Width(i);
    if (piece.flags & kTxPieceEndsWithTab) x.back() = width;
    for (int32_t& v : x) v = std::clamp(v, 0, std::max(width, 0));
    // Measured positions run from the reading start, so they are mirrored to count from the left:
    // width 60 turns 0, 20, 45, 60 into 60, 40, 15, 0.
    if (pieces.RightToLeft(i))
        for (int32_t& v : x) v = width - v;
    return x;
}
