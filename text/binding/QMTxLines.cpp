#include "QMTxLines.h"

#include <algorithm>
#include <vector>

#include "TxBlockLayout.h"
#include "TxDeferredLayout.h"
#include "TxDocument.h"
#include "TxHooks.h"
#include "TxLineRecord.h"
#include "TxMemory.h"
#include "TxSelectionPoints.h"
#include "TxTextBlock.h"

namespace {

// A copy of a block's line records, the terminator left out.
std::vector<TxLineRecord> LinesOf(const TxTextBlock& block) {
    std::vector<TxLineRecord> lines = TxCopyLineRecords(block);
    if (!lines.empty() && lines.back().flags == kTxPieceTerminator) lines.pop_back();
    return lines;
}

TxTextBlock UpdatedBlock(TxDocRef document, int32_t index, bool force) {
    TxUpdateTextBlock(document, index, nullptr, force);
    return TxGetTextBlock(document, index);
}

}  // namespace

QMGenericRange<int> QMTxFindLine(TxDocRef document, int32_t offset) {
    const int32_t length = TxGetTextLength(document);
    offset = std::clamp(offset, 0, length);
    const int32_t index = TxFindTextBlock(document, offset, TxBlockFetch::LoadAndUpdate);
    const TxTextBlock block = TxGetTextBlock(document, index);
    int32_t start = -1;
    int32_t end = block.end;
    for (const TxLineRecord& record : LinesOf(block)) {
        if (!(record.flags & kTxPieceLineStart)) continue;
        const int32_t at = block.start + record.offset;
        if (at <= offset) {
            start = at;
        } else {
            end = at;
            break;
        }
    }
    if (start < 0) {
        int32_t paragraphStart = 0;
        int32_t paragraphEnd = length;
        TxCallHook<kTxHookParagraphBounds>(document, offset, &paragraphStart, &paragraphEnd);
        return {paragraphStart, paragraphEnd};
    }
    return {start, end};
}

QMGenericRange<int> QMTxFindPageText(TxDocRef document, int32_t pageIndex) {
    TxFinishPendingLayout(document);
    const int32_t blockCount = TxGetTextBlockCount(document);
    const int32_t length = TxGetTextLength(document);
    // The first block whose last container reaches the page (else the last):
    // read in place when every block is laid out (printing asks for every
    // page's range, and bringing each block before it up to date made that
    // grow with the square of the pages), else block by block.
    int32_t startIndex = TxFirstBlockEndingIn(document, 0, pageIndex);
    if (startIndex < 0) {
        startIndex = 0;
        while (startIndex + 1 < blockCount && UpdatedBlock(document, startIndex, false).endState.container < pageIndex)
            ++startIndex;
    }
    const TxTextBlock startBlock = UpdatedBlock(document, startIndex, true);
    const std::vector<TxLineRecord> startLines = LinesOf(startBlock);
    int32_t start = startBlock.start;
    if (!startLines.empty()) {
        auto on = std::find_if(startLines.begin(), startLines.end(),
                               [&](const TxLineRecord& r) { return r.container == pageIndex; });
        start = startBlock.start + (on != startLines.end() ? on->offset : startLines.back().offset);
    }
    // The first block (from the start block on) that reaches the next page.
    for (int32_t i = startIndex; i < blockCount; ++i) {
        if (UpdatedBlock(document, i, false).endState.container < pageIndex + 1) continue;
        const TxTextBlock endBlock = UpdatedBlock(document, i, true);
        const std::vector<TxLineRecord> lines = LinesOf(endBlock);
        if (lines.size() <= 1) return {start, endBlock.end};
        auto next = std::find_if(lines.begin(), lines.end(),
                                 [&](const TxLineRecord& r) { return r.container == pageIndex + 1; });
        return {start, endBlock.start + (next != lines.end() ? next->offset : lines.back().offset)};
    }
    return {start, length};
}

// The window point less the scroll position, at full size, with the
// device origin left in.
int32_t QMTxOffsetAtPoint(TxDocRef document, const QMPoint& point) {
    return TxPointToOffset(document, TxPoint{point.y, point.x}, nullptr);
}
