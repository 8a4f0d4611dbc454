#pragma once

// Private to the engine: steps shared by the files that edit text.

#include "TxTypes.h"

// Balances the text blocks once more than kTxBalanceInsertCount characters
// went in since the last balance (unless the document asks for none).
// Answers whether the blocks changed.
bool TxBalanceAfterInsertion(TxDocRef document);
