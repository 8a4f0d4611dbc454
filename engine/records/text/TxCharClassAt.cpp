#include "TxCharClassAt.h"

#include <algorithm>

#include "TxDocument.h"
#include "TxHooks.h"
#include "TxMemory.h"
#include "TxProcTable.h"
#include "TxRecords.h"
#include "TxRuns.h"
#include "TxStyleWalker.h"
#include "TxTextBlock.h"

int32_t TxCharAt(TxDocRef document, int32_t offset) {
    if (offset < 0 || offset >= TxGetTextLength(document)) return -1;
    TxBlockRef locked = 0;
    int32_t following = 0;
    const uint8_t* c = TxLocateText(document, offset, &locked, &following);
    if (c == nullptr) return -1;
    int32_t answer = *c;
    TxUnlockBlock(locked);
    return answer;
}

bool TxIsCollapsedHiddenAt(TxDocRef document, int32_t offset) {
    if (!(TxGetAttributes(document) & kTxAttrHiddenCollapsed)) return false;
    if (offset < 0 || offset >= TxGetTextLength(document)) return false;
    return TxGetStyleRecord(document, TxStyleIndexAt(document, offset)).attributes[kTxAttrHidden] != 0;
}

uint32_t TxCharClassAt(TxDocRef document, int32_t offset, uint32_t mask) {
    if (offset < 0 || offset >= TxGetTextLength(document)) return 0;
    // The style's own character-information procedure answers, over the
    // part of the style run inside the character's block, which is how the
    // measuring hands text to it: a program's procedure, and grouped units
    // counted from the run's start, classify the caret's characters as they
    // classify the lines.
    TxStyleWalker walker;
    TxInitStyleWalker(document, offset, &walker, false);
    auto info = TxLookupProc<TxStyleProcTraits<kTxStyleProcCharInfo>::Proc>(walker.style.procs[kTxStyleProcCharInfo]);
    if (info == nullptr) return 0;
    TxTextBlock block = TxGetTextBlock(document, TxFindTextBlock(document, offset, TxBlockFetch::Load));
    if (block.text == 0) return 0;
    int32_t from = std::max(block.start, walker.styleRuns[walker.styleRun].offset);
    int32_t to = std::min(block.end, walker.StyleRunEnd());
    TxBlockLock text(block.text);
    return info(document, &walker, text.As<uint8_t>() + (from - block.start), to - from, offset - from, mask);
}
