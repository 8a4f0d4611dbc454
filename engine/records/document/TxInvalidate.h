#pragma once

// Marking text for layout after a change that is not an edit of its
// characters: formatting, named styles, links, areas, attributes, hooks.
// The next TxUpdateTextBlock (drawing, hit testing, the program) builds the
// marked lines again, so the lines always equal a fresh layout of the
// document as it now is.

#include <cstdint>

#include "TxTypes.h"

// Marks the text from `start` to `end` (clamped to the text; an empty range
// stands for the line at `start`) for layout: in each block it meets, the
// lines from the one holding the range's start there to the one holding its
// end lose their valid flag and the block is flagged to be laid out, so the
// partial layout rebuilds just those lines (and the lines the page rules
// tie to them). Forgets the cached widths of those blocks and sets the
// changed attribute.
void TxInvalidateText(TxDocRef document, int32_t start, int32_t end);

// Marks every block to be laid out again in full and forgets the document's
// cached widths.
void TxInvalidateAllText(TxDocRef document);
