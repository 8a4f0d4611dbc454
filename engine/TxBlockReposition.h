#pragma once

// Placing a block's existing lines again: when only their positions
// changed (the block above grew or shrank, or the page hook moved a break),
// the lines from the one at `startOffset` (a text offset) on are placed
// again below the previous block's end state and the report, when given,
// is filled.

#include <cstdint>

#include "TxLayoutChange.h"
#include "TxTypes.h"

void TxBuildBlockLines(TxDocRef document, int32_t blockIndex, int32_t startOffset, TxLayoutChange* report);
