/*
 * Reads the anchor offset, which TxCollapseSelection sets to the caret.
 */
#include "TxSelectionAnchor.h"

#include "TxDocumentRecord_p.h"

int32_t TxGetSelectionAnchor(TxDocRef document) { return TxDocLock(document)->anchorOffset; }
