#pragma once

// The style flags word of the style run at an offset: how the program asks
// whether the text at the caret is special text (a field, a note anchor)
// and where that text begins and ends.

#include <cstdint>

#include "TxRuns.h"
#include "TxTypes.h"

// The style flags of the style run holding `offset` (-1: the selection
// point; other offsets are clamped to the text). With `run`, the run's start
// and end, the end never past the text end.
uint32_t TxGetStyleFlagsAt(TxDocRef document, int32_t offset, TxRange* run);
