#pragma once

// Private to the engine: a text block's line pieces as the selection code
// reads them. The records are copied out, so nothing stays locked and no
// index reaches past the block's own pieces.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "TxLineRecord.h"
#include "TxTextBlock.h"
#include "TxTypes.h"

struct TxBlockPieces {
    int32_t index = 0;
    TxTextBlock block{};
    // The pieces, always ending with a terminator record whose offset is
    // the block's length.
    std::vector<TxLineRecord> lines;

    int32_t PieceCount() const { return int32_t(lines.size()) - 1; }
    int32_t PieceStart(int32_t i) const { return block.start + lines[std::size_t(i)].offset; }
    int32_t PieceEnd(int32_t i) const { return block.start + lines[std::size_t(i) + 1].offset; }
    int32_t Width(int32_t i) const { return lines[std::size_t(i)].rect.right - lines[std::size_t(i)].rect.left; }
    bool RightToLeft(int32_t i) const { return (lines[std::size_t(i)].flags & kTxPieceRightToLeft) != 0; }
    // The piece that holds a block-relative offset: the last one starting at
    // or before it.
    int32_t PieceAt(int32_t relative) const;
    // The first piece of the line that holds piece i, and its last.
    int32_t LineFirst(int32_t i) const;
    int32_t LineLast(int32_t i) const;
};

// The pieces of block `index` as they stand (the caller lays it out first
// when it must be current).
TxBlockPieces TxReadBlockPieces(TxDocRef document, int32_t index);

// The x of each boundary of piece i from the piece's left edge, in text
// order (count + 1 values): measured positions, mirrored in a right-to-left
// piece; the boundary after a tab ending the piece is the piece's edge.
std::vector<int32_t> TxPieceBoundaryX(TxDocRef document, const TxBlockPieces& pieces, int32_t i);
