#pragma once

// The default typing-style adjustment (kTxStyleProcTyping): what a writer
// types at the caret must be text they can see. While the document
// collapses hidden text, typing next to hidden text takes its style without
// the hidden attribute.

#include <cstdint>

#include "TxStyleInfo.h"
#include "TxTypes.h"

// Clears the hidden attribute of the typing style's copy while hidden text
// is collapsed; answers 1 when it changed the copy, else 0.
int32_t TxDefaultStyleProc12(TxDocRef document, TxStyleInfo* typingCopy, int32_t caret);
