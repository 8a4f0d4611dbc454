#pragma once

// Private to the engine: keeping runs and links in step with an edit of the
// text. The text-editing code calls these after it has changed the
// characters; they move the style and paragraph runs, the exclusion anchors
// and both link lists, update the text length, tidy the runs and call the
// edit hook (kTxHookEdit). The text blocks, selection points and line
// records are kept in step by the text-editing code itself (TxEdit.cpp).

#include <cstdint>

#include "TxTypes.h"

// `count` characters were inserted at `offset`; a style index >= 0 is
// given to them (the typing style), -1 leaves them in the run they joined.
void TxShiftForInsertion(TxDocRef document, int32_t offset, int32_t count, int32_t styleIndex);
// How a deletion treats the paragraph runs it meets.
enum class TxDeletedParagraphs {
    // Part of a paragraph went: the paragraph holding `start` absorbs what
    // follows the deleted characters, with its own format.
    Partial,
    // Whole paragraphs went: the paragraph after them keeps its own format.
    Whole,
};

// The characters [start, end) were deleted.
void TxShiftForDeletion(TxDocRef document, int32_t start, int32_t end,
                        TxDeletedParagraphs paragraphs = TxDeletedParagraphs::Partial);

// Removes the paragraph runs that start in [from, to] but no longer begin a
// paragraph as kTxHookParagraphBounds finds paragraphs (offset 0 always does).
void TxDropStrayParagraphRuns(TxDocRef document, int32_t from, int32_t to);
