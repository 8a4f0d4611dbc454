#pragma once

// Questions about laid-out lines: the line holding an offset and its
// extent, the x of a selection point, line and paragraph numbers (while
// the document numbers lines, attribute 0x20), the caret at a boundary
// between the two directions, and the rectangles that highlight a range
// inside one text block.

#include <cstdint>

#include "TxLineRecord.h"
#include "TxSelectPoint.h"
#include "TxSelectionPoints.h"
#include "TxTypes.h"

// The offsets where the line holding `offset` (-1: the caret) starts and
// ends; an empty line at the text's end.
void TxFindLine(TxDocRef document, int32_t offset, int32_t* start, int32_t* end);

// The number of pieces of the line holding piece *index of block
// `blockIndex`; *index moves to the line's first piece. `first` gets the
// line's first offset and `next` the next line's.
int32_t TxGetLineExtent(TxDocRef document, int32_t blockIndex, int32_t* index, int32_t* first, int32_t* next);

// The union of the rectangles of the line that starts at piece `first` of
// the block.
TxRect TxGetLineBounds(TxDocRef document, int32_t blockIndex, int32_t first);

// The point's x in the document (its piece's left plus its caret x); with
// `line` the rectangle from the line's first piece's top-left to its last
// piece's bottom-right, with `baseline` the piece's baseline.
int32_t TxSelectPointX(TxDocRef document, int32_t blockIndex, const TxSelectPoint& point, TxRect* line,
                       int32_t* baseline);

// Line and paragraph numbers, 1-based; all 0 while the document does not
// number lines. An offset at the boundary between two lines has the later
// line's number unless `preferEarlier` (a caret at a line end).
enum class TxLineEndPreference { Later, Earlier };
int32_t TxOffsetToLineNumber(TxDocRef document, int32_t offset, TxLineEndPreference preference);
int32_t TxOffsetToParagraphNumber(TxDocRef document, int32_t offset);
void TxLineToOffsets(TxDocRef document, int32_t line, int32_t* start, int32_t* end);
void TxParagraphToOffsets(TxDocRef document, int32_t paragraph, int32_t* start, int32_t* end);
// The bounds of line (paragraph) `number`'s offsets through
// TxGetRangeBounds (TxSelectionPoints.h), with its coordinates and scaling.
void TxGetLineNumberBounds(TxDocRef document, int32_t number, TxCoords coords, TxScaled scaled, TxRect* out);
void TxGetParagraphNumberBounds(TxDocRef document, int32_t number, TxCoords coords, TxScaled scaled, TxRect* out);
int32_t TxGetTotalLineCount(TxDocRef document);
// The number of paragraph starts of the text.
int32_t TxGetLineCount(TxDocRef document);

// Corrects the point's caret x where it stands at a boundary between
// pieces of the two directions: the caret goes to the outer edge of the
// neighbouring run. Answers the x at which the caret is drawn.
int32_t TxAdjustCaretForDirection(TxDocRef document, int32_t blockIndex, TxSelectPoint* point);

// Adds to `shape` the rectangles that highlight the range's part inside
// block `blockIndex`: `start` and `end` are located points, null when the
// range begins before the block or continues after it. Where the range
// goes on past a line's end the highlight reaches `bounds`' edge.
void TxAddRangeHighlight(TxDocRef document, int32_t blockIndex, TxBlockRef shape, const TxSelectPoint* start,
                         const TxSelectPoint* end, const TxRect& bounds);
