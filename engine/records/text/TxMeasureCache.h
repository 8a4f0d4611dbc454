#pragma once

// The measure cache: the character positions and classes of whole text
// blocks, kept in the engine globals' kTxMeasureCacheCount entries that all
// documents share, so that moving the caret among nearby blocks does not
// measure them again. Positions are one signed 32-bit value per character plus one
// (positions[0] = 0; character k is positions[k+1] - positions[k] wide);
// classes are the low 16 bits of each character's class.
//
// Text is measured style run by style run, each run in chunks of at most
// 4096 characters (fewer for wide fonts, so that one call stays below 32500
// units) that also end after a paragraph break. One running sum goes
// through a paragraph's runs, so that a change of style moves none of the
// characters after it; it starts again after each paragraph break (and
// after an embedded object). Edits re-measure the sums they touch and shift
// the rest, so that a cached entry always equals what a fresh measure of
// the block would give, fractions carried included.

#include <cstdint>

#include "TxLineRecord.h"
#include "TxTypes.h"

// The positions of a block, from the cache or freshly measured, locked until
// TxUnuseMeasures; *classes receives the classes block (not locked). When
// every entry is in use the block is measured into a pair of its own that
// TxUnuseMeasures disposes.
int32_t* TxGetBlockMeasures(TxDocRef document, int32_t blockIndex, TxBlockRef* positions, TxBlockRef* classes);
void TxUnuseMeasures(TxDocRef document, TxBlockRef positions);

// For a layout that reads the measures of block characters from `from`
// (relative to the block start) on only: the same, except that the
// characters before the start of the measuring sum that holds `from` (the
// paragraph's start) may be left unmeasured. Their positions then hold
// nothing to read, and those from the sum's start on run from 0 there:
// every difference between two positions from it on is the one a whole
// measure gives. A later ask that reads from before its start (a whole
// ask too) has the characters before it measured and the positions after
// moved accordingly, which is the whole measure; an edit of the block
// drops such an entry.
int32_t* TxGetBlockMeasuresFrom(TxDocRef document, int32_t blockIndex, int32_t from, TxBlockRef* positions,
                                TxBlockRef* classes);
// Whether TxGetBlockMeasuresFrom may leave characters unmeasured (on by
// default; off, it measures blocks whole as TxGetBlockMeasures does, which
// the tests compare with).
void TxMeasureFromSumStarts(bool on);

// Freeing entries: one by index, those made for a block, those of a
// document. An entry still in use is only withdrawn from lookup; it becomes
// free when its last user lets go.
void TxReleaseMeasureSlot(TxDocRef document, int32_t entry);
void TxForgetBlockMeasures(TxDocRef document, int32_t blockIndex);
void TxForgetDocumentMeasures(TxDocRef document);

// Keep a cached entry in step after the block's text and the style runs
// took an edit: `count` characters inserted at, or deleted from, `offset`
// (relative to the block start). The block record holds its new bounds.
// Answer how far (relative to the block start) the characters after the
// edit measure otherwise than before: where the edit's text ends when they
// all keep their widths and classes; else past the last that does not (a
// character now stands elsewhere in its sum, and its fraction rounds
// otherwise); without a cached entry to compare with, past every character
// that may.
int32_t TxMeasureInsertion(TxDocRef document, int32_t blockIndex, int32_t offset, int32_t count);
int32_t TxMeasureDeletion(TxDocRef document, int32_t blockIndex, int32_t offset, int32_t count);

// Where the measuring sum that holds the character at `offset` (in the text)
// ends at the latest: just after its paragraph's break, or the end of its
// text block. A change of the runs before `offset` moves the widths of the
// characters from there up to that end, no further.
int32_t TxMeasuredStretchEnd(TxDocRef document, int32_t offset);

// A new positions block (count + 1 entries, positions[0] = 0) for the
// `count` characters of one line piece from its own start: the places the
// block's measures give them, or, with a justification extra, measured
// with the extra spread over its blanks. The last piece of a line that
// neither ends a paragraph nor ends the block leaves its trailing blanks
// unmeasured when it is right-to-left or its paragraph is not left-aligned:
// their positions repeat the last one. `line` points into the block's line
// records, so line[1] is the record that follows the piece.
TxBlockRef TxMeasurePiece(TxDocRef document, int32_t blockIndex, const TxLineRecord* line, int32_t count,
                          int32_t extra);

// The largest ascent plus descent among the styles of a line's text: the
// line runs from `line` (its first piece) through the piece flagged as its
// end, and its text up to the offset of the record after that piece.
int32_t TxGetLineMaxHeight(TxDocRef document, int32_t blockStart, const TxLineRecord* line);
