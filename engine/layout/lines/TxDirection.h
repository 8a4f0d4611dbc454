#pragma once

// Right-to-left text in laid-out lines. Pieces of a right-to-left style are
// laid out left to right by the line builder like all others; a run of
// right-to-left pieces is then turned round in place, and the lines of a
// right-to-left paragraph take the mirror place of their extent inside the
// page area. Mirroring is its own inverse, so when the document's
// direction changes the lines of paragraphs that follow it are mirrored
// once more instead of being built again.

#include <cstdint>

#include "TxLineRecord.h"
#include "TxParInfo.h"
#include "TxTypes.h"

// Directions: the document's and a paragraph's.
inline constexpr int32_t kTxLeftToRight = 1;
inline constexpr int32_t kTxRightToLeft = -1;

// The direction of a paragraph: its own (the paragraph record's value at
// offset 2) when not 0, else the document's. Answers -1 or 1.
int32_t TxGetParDirection(TxDocRef document, const TxParInfo& format);

// Lays each run of two or more consecutive right-to-left pieces of a line
// out again from the run's leftmost x, last piece first; every piece keeps
// its width. Lines without right-to-left pieces are left alone.
void TxReorderRtlPieces(TxLineRecord* first, int32_t count);

// Moves each run of pieces of one direction to the mirror place of its
// extent inside `area` (x becomes left + right - x), keeping the order of
// the pieces inside the run, and mirrors the line's bounds the same way.
void TxMirrorLinePieces(TxLineRecord* first, int32_t count, TxRect* lineBounds, const TxRect& area);

// The line just built (the builder's pieces from `first` up to its current
// record): when its paragraph reads right to left it takes the mirror place
// inside the page area's bounds, moved to the line's page.
struct TxLineBuilderState;
void TxMirrorLineByDirection(TxDocRef document, TxLineBuilderState* state, int32_t first);

// Brings the document's direction in line with the system's. On a change
// every block is marked for mirroring (kTxBlockMirrorOnly, toggled, so that
// two changes before the next layout cancel out), the cached caret point is
// forgotten, and the answer is true.
bool TxCheckDirectionChange(TxDocRef document);

// Mirrors a block's lines after a change of the document's direction: the
// lines of paragraphs without a direction of their own are mirrored inside
// the page area's bounds and the block's bounds are rebuilt from its lines;
// a block waiting to be measured again only has its bounds mirrored. Clears
// kTxBlockMirrorOnly.
void TxMirrorBlockLines(TxDocRef document, int32_t blockIndex);
