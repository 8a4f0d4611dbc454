#include "TxInvalidate.h"

#include <algorithm>

#include "TxDeferredLayout.h"
#include "TxDocument.h"
#include "TxDocumentRecord_p.h"
#include "TxEditLines.h"
#include "TxMeasureCache.h"
#include "TxSelectionList.h"
#include "TxTextBlock.h"

namespace {

// Block flags a new layout keeps: measuring again, the overflow state (the
// layout clears it itself) and pieces that may stand out of order.
constexpr uint16_t kKeptFlags = kTxBlockRemeasure | kTxBlockOverflow | kTxBlockPiecesUnordered;

}  // namespace

void TxInvalidateText(TxDocRef document, int32_t start, int32_t end) {
    // Lines are marked on a text whose page shift is laid out to its end.
    TxFinishPendingLayout(document);
    const int32_t length = TxGetTextLength(document);
    if (start > end) std::swap(start, end);
    start = std::clamp(start, 0, length);
    end = std::clamp(end, start, length);
    const int32_t first = TxFindTextBlock(document, start, TxBlockFetch::Find);
    // The block that holds the range's last character; an empty range
    // marks the line at its start.
    const int32_t last = end > start ? TxFindTextBlock(document, end - 1, TxBlockFetch::Find) : first;
    for (int32_t b = first; b <= last; ++b) {
        const TxTextBlock block = TxGetTextBlock(document, b);
        const int32_t from = std::max(start, block.start) - block.start;
        // The text after the range starts its measuring sum elsewhere when
        // the range's runs changed: its widths round otherwise up to where
        // its sum ends.
        const bool inside = b == last && end > start && end > block.start && end < block.end;
        const int32_t through = inside ? std::max(end, TxMeasuredStretchEnd(document, end)) : end;
        const int32_t to = std::min(through, block.end) - block.start;
        TxForgetBlockMeasures(document, b);
        // As an edit of the range would: the lines it touches, and where
        // pages repeat, the lines before that the page rules tie to them.
        TxInvalidateLinesInRange(document, b, from, std::max(to - from, 0));
    }
    // Points from the first block on stand in lines that will be built
    // again: they are located afresh when next used.
    const int32_t from = TxGetTextBlock(document, first).start;
    TxMarkSelectionToLocate(document, from);
    TxDocLock d(document);
    if (d->selectionRangeCount == 0 && TxGetCaretPoint(document).offset >= from) d->caretPoint = TxPoint{};
    d->attributes |= kTxAttrSelectionChanged;
}

void TxInvalidateAllText(TxDocRef document) {
    for (int32_t b = 0, n = TxGetTextBlockCount(document); b < n; ++b) {
        TxTextBlock block = TxGetTextBlock(document, b);
        block.flags = uint16_t((block.flags & kKeptFlags) | kTxBlockNew);
        TxSetTextBlock(document, b, block);
    }
    TxForgetDocumentMeasures(document);
}
