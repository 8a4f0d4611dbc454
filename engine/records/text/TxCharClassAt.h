#pragma once

// The class of one character of a document's text, asked by offset: what
// caret steps, smart quotes and the text-end check need to know about a
// single character without measuring its block.

#include <cstdint>

#include "TxTypes.h"

// The class (TxMeasure.h) of the character at `offset` in the style in force
// there, and-ed with mask; 0 outside the text and for hidden text while the
// document collapses it.
uint32_t TxCharClassAt(TxDocRef document, int32_t offset, uint32_t mask);

// Whether the character at `offset` is hidden text that the document
// collapses (attribute 0x40 and a style with the hidden attribute).
bool TxIsCollapsedHiddenAt(TxDocRef document, int32_t offset);

// The byte at `offset`, or -1 outside the text.
int32_t TxCharAt(TxDocRef document, int32_t offset);
