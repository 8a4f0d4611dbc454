#pragma once

// Every line start of a laid-out text with the page it lies on, read the
// way a reader far down the text reads it: each block brought up to date
// and read on its own, from the text's end back, so that a block after a
// part still to be laid out is read before that part. Header only, for
// test programs that link the engine.

#include <cstdint>
#include <utility>
#include <vector>

#include "TxLineRecord.h"
#include "TxTextBlock.h"

namespace qmtest {

// (offset of a line's start, its page) pairs; callers may put the page
// count first as (-1, count).
using PlacedLines = std::vector<std::pair<int32_t, int32_t>>;

inline PlacedLines LinesReadFromTheEnd(TxDocRef document) {
    PlacedLines lines;
    for (int32_t b = TxGetTextBlockCount(document) - 1; b >= 0; --b) {
        TxFindTextBlock(document, TxGetTextBlock(document, b).start, TxBlockFetch::LoadAndUpdate);
        const TxTextBlock block = TxGetTextBlock(document, b);
        const std::vector<TxLineRecord> records = TxCopyLineRecords(block);
        for (auto r = records.rbegin(); r != records.rend(); ++r)
            if (r->flags != kTxPieceTerminator && (r->flags & kTxPieceLineStart))
                lines.emplace_back(block.start + r->offset, r->container);
    }
    return {lines.rbegin(), lines.rend()};
}

}  // namespace qmtest
