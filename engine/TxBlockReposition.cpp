#include "TxBlockReposition.h"

#include "TxBlockLayout.h"
#include "TxTextBlock.h"

// FIXME: lines are placed again by moving them without measuring; until
// then the block is laid out in full, which places them where they belong.
void TxBuildBlockLines(TxDocRef document, int32_t blockIndex, int32_t, TxLayoutChange* report) {
    TxTextBlock block = TxGetTextBlock(document, blockIndex);
    block.flags |= kTxBlockTextChanged;
    TxSetTextBlock(document, blockIndex, block);
    TxLayoutTextBlock(document, blockIndex, report);
}
