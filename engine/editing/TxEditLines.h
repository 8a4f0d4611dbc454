#pragma once

// Keeping a text block's line records in step with an edit of its text and
// marking the lines around the edit for rebuilding.

#include <cstdint>

#include "TxTypes.h"

// Moves the pieces after `offset` (relative to the block start) by delta;
// for a deletion a piece that would pass its predecessor stops on it and is
// marked for rebuilding.
void TxShiftLineOffsets(TxDocRef document, int32_t blockIndex, int32_t offset, int32_t delta);

// Marks the lines from the one holding `offset` (relative to the block
// start) through the one holding offset + |count| for rebuilding, and the
// block for layout. Answers the first invalid offset in the text.
int32_t TxInvalidateLinesInRange(TxDocRef document, int32_t blockIndex, int32_t offset, int32_t count);

// After an edit at `offset` (relative to the block start) whose text after
// it now measures otherwise up to `end` (TxMeasureInsertion): marks the
// lines that hold those characters for rebuilding, since their pieces were
// measured with the old widths.
void TxInvalidateRemeasuredLines(TxDocRef document, int32_t blockIndex, int32_t offset, int32_t end);
