#pragma once

// Where paragraphs begin and end: the default of kTxHookParagraphBounds. A
// paragraph ends after a paragraph-break character, unless that character
// is hidden text or its style says it breaks no paragraph (style flag
// kTxStyleNotParagraphBreak).

#include <cstdint>

#include "TxTypes.h"

// Whether the paragraph-break character before `offset` ends a paragraph
// (offset 0 always begins one).
bool TxIsParagraphBreakAt(int32_t offset, TxDocRef document);

// kTxHookParagraphBounds: the paragraph holding `offset` is [*start, *end); *end is just
// after its break character, or the text length.
void TxDefaultParagraphBoundsProc(TxDocRef document, int32_t offset, int32_t* start, int32_t* end);
