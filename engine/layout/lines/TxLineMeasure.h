#pragma once

// Spacing and alignment of a finished line: the arithmetic of the default
// line-measure procedure. It adds the paragraph's space before and after and
// the line-spacing extra to the line's pieces, then shifts them for centred
// and right alignment or spreads the room left over the pieces of a fully
// justified line.

#include <cstdint>

#include "TxLineRecord.h"
#include "TxParInfo.h"
#include "TxTypes.h"

// Justification kinds (the paragraph format's first field).
inline constexpr int16_t kTxJustifyLeft = 0;
inline constexpr int16_t kTxJustifyCentre = 1;
inline constexpr int16_t kTxJustifyRight = 2;
inline constexpr int16_t kTxJustifyFull = 3;

// What the measure needs to know beyond the pieces and the format.
struct TxLineMeasureFacts {
    int32_t textLength = 0;   // the document's text length
    int32_t blockStart = 0;   // text offset of the pieces' block
    // The engine flag: no line spacing on a paragraph's first line.
    bool firstLineSpacingOff = false;
    // For a paragraph with page-break-before: whether its named paragraph
    // style exists and has page-break-before itself. Only then does such a
    // paragraph keep its space before.
    bool namedStyleBreaksBefore = false;
};

// Spaces and aligns one segment of a line: the `count` pieces from `first`
// on. `first` points into the block's piece array, which begins with a
// piece at offset 0 and holds the record after the segment. The line's
// rectangle grows downwards by the spacing; its right edge is the edge the
// line is aligned to.
void TxMeasureLineSegment(const TxLineMeasureFacts& facts, TxLineRecord* first, int32_t count, TxRect* line,
                          const TxParInfo& format);
