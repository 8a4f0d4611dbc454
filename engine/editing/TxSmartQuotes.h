#pragma once

// Smart quotes: the default of kTxHookSmartQuotes, which chooses the curly
// quote that replaces a typed straight one.

#include <cstdint>

#include "TxMeasure.h"
#include "TxTypes.h"

// kTxHookSmartQuotes is handed the quote bits of the character class
// (kTxQuoteStraight, kTxQuoteSingle: TxMeasure.h).

// kTxHookSmartQuotes: `chars` holds the `*count` typed characters (room for 3) that
// are to go in at `offset`; the hook may replace them and their count. The
// default replaces a straight quote (charFlags has kTxQuoteStraight) by an
// opening curly quote at the text start or after a blank, else by a closing
// one; kTxQuoteSingle selects single quotes. Other characters stay.
void TxDefaultSmartQuoteProc(TxDocRef document, int32_t offset, uint32_t charFlags, uint8_t* chars, int32_t* count);
