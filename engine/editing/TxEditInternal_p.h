#pragma once

// Private to the engine: steps shared by the files that edit text.

#include "TxLayoutChange.h"
#include "TxTypes.h"

// Balances the text blocks once more than kTxBalanceInsertCount characters
// went in since the last balance (unless the document asks for none).
// Answers whether the blocks changed.
bool TxBalanceAfterInsertion(TxDocRef document);

// Deletes `range` as TxDeleteText does, without drawing, and fills
// `report` (when given) with the lines the deletion changed, so that the
// caller redraws every one of them.
void TxDeleteReporting(TxDocRef document, const TxRange& range, TxLayoutChange* report);
