#pragma once

// One rule pass over one text block: what the engine handed the page hook.

#include <algorithm>
#include <cstdint>

#include "TxDocument.h"
#include "TxLayoutChange.h"
#include "TxTextBlock.h"
#include "PageBreakRules.h"
#include "TxTypes.h"

struct PageBreakRules::Pass {
    TxDocRef document;
    int32_t blockIndex;
    TxLayoutChange* change;
    int32_t start;
    int32_t end;

    int32_t BlockStart() const { return TxGetTextBlock(document, blockIndex).start; }
    int32_t BlockEnd() const { return TxGetTextBlock(document, blockIndex).end; }
    // The redraw reaches back to the offset, and on to the text's end.
    void Lower(int32_t offset) const {
        if (!change) return;
        change->first = std::min(change->first, offset);
        change->end = TxGetTextLength(document);
        change->lines = change->pieces = -1;
    }
};
