#include "TxEditLines.h"

#include <algorithm>
#include <vector>

#include "TxBlockPass_p.h"
#include "TxLineRecord.h"
#include "TxMemory.h"
#include "TxTextBlock.h"

namespace {

std::vector<TxLineRecord> ReadLines(TxBlockRef lines) {
    const size_t count = size_t(TxGetBlockCount(lines));
    if (count == 0) return {};
    // Copied straight from the block: every key reads the edited block's
    // records, hundreds of them.
    TxBlockLock lock(lines);
    const TxLineRecord* records = lock.As<TxLineRecord>();
    return std::vector<TxLineRecord>(records, records + count);
}

void WriteLines(TxBlockRef lines, const std::vector<TxLineRecord>& records) {
    TxSetBlockCount(lines, int32_t(records.size()));
    if (records.empty()) return;
    TxBlockLock lock(lines);
    std::copy(records.begin(), records.end(), lock.As<TxLineRecord>());
}

// Lines worth keeping: a block with pieces besides its terminator, not
// waiting to be measured again.
bool HasLines(const TxTextBlock& block, const std::vector<TxLineRecord>& lines) {
    return block.lines != 0 && lines.size() > 1 && !(block.flags & kTxBlockRemeasure);
}

// The index of the first piece of the line holding `offset`.
size_t LineStartOf(const std::vector<TxLineRecord>& lines, int32_t offset) {
    size_t at = 0;
    for (size_t i = 0; i + 1 < lines.size() && lines[i].offset <= offset; ++i)
        if (lines[i].flags & kTxPieceLineStart || i == 0) at = i;
    return at;
}

}  // namespace

void TxShiftLineOffsets(TxDocRef document, int32_t blockIndex, int32_t offset, int32_t delta) {
    TxTextBlock block = TxGetTextBlock(document, blockIndex);
    std::vector<TxLineRecord> lines = block.lines != 0 ? ReadLines(block.lines) : std::vector<TxLineRecord>{};
    if (!HasLines(block, lines) || delta == 0) return;
    size_t last = lines.size() - 1;
    for (size_t i = 0; i < last; ++i) {
        if (lines[i].offset == offset && !(lines[i].flags & kTxPieceParagraphStart)) {
            lines[i].flags &= uint16_t(~kTxPieceValid);
            if (i > 0) lines[i - 1].flags &= uint16_t(~kTxPieceValid);
        }
    }
    int32_t length = block.end - block.start;
    for (size_t i = 0; i <= last; ++i) {
        if (lines[i].offset <= offset && i != last) continue;
        int32_t moved = std::clamp(int32_t(lines[i].offset) + delta, 0, length);
        if (i == last) moved = length;
        int32_t floor = i > 0 ? lines[i - 1].offset : 0;
        if (moved < floor) {
            moved = floor;
            if (i != last) lines[i].flags &= uint16_t(~kTxPieceValid);
        }
        lines[i].offset = uint16_t(moved);
    }
    WriteLines(block.lines, lines);
}

namespace {

// Marks the lines from the one holding `offset` through the one holding
// `endOffset` (and the next when a line ends there) and the block for
// layout; answers the first invalid offset in the text.
int32_t MarkLines(TxDocRef document, int32_t blockIndex, int32_t offset, int32_t endOffset) {
    TxTextBlock block = TxGetTextBlock(document, blockIndex);
    std::vector<TxLineRecord> lines = block.lines != 0 ? ReadLines(block.lines) : std::vector<TxLineRecord>{};
    block.flags |= kTxBlockNew;
    if (!HasLines(block, lines)) {
        TxSetTextBlock(document, blockIndex, block);
        return block.start;
    }
    size_t last = lines.size() - 1;
    size_t from = LineStartOf(lines, offset);
    size_t to = from;
    for (; to < last; ++to) {
        lines[to].flags &= uint16_t(~kTxPieceValid);
        if ((lines[to].flags & kTxPieceLineEnd) && lines[to + 1].offset > endOffset) break;
    }
    int32_t first = lines[from].offset;
    if (from == 0 && to + 1 >= last) block.flags &= uint16_t(~kTxBlockValid);
    WriteLines(block.lines, lines);
    TxSetTextBlock(document, blockIndex, block);
    return block.start + first;
}

}  // namespace

int32_t TxInvalidateLinesInRange(TxDocRef document, int32_t blockIndex, int32_t offset, int32_t count) {
    TxReopenBeforeEdit(document, blockIndex, offset);
    return MarkLines(document, blockIndex, offset, offset + (count < 0 ? -count : count));
}

void TxInvalidateRemeasuredLines(TxDocRef document, int32_t blockIndex, int32_t offset, int32_t end) {
    if (end > offset) MarkLines(document, blockIndex, offset, end);
}
