/*
 * Clears the hidden attribute in the style copy it is handed, leaving the document's records
 * alone.
 */
#include "TxTypingStyleProc.h"

#include "TxDocument.h"

int32_t TxDefaultStyleProc12(TxDocRef document, TxStyleInfo* typingCopy, int32_t) {
    if (!(TxGetAttributes(document) & kTxAttrHiddenCollapsed) || typingCopy->attributes[kTxAttrHidden] == 0) return 0;
    typingCopy->attributes[kTxAttrHidden] = 0;
    return 1;
}
