#pragma once

// Placing a block's existing lines again: when only their positions
// changed (the block above grew or shrank, or the page hook moved a break),
// the lines from the one at `startOffset` (a text offset) on are placed
// again below the line before them and the report, when given, is filled.
//
// Lines are moved, not measured, wherever moving gives what a full layout
// would: in an area of one rectangle that does not repeat; where pages
// repeat with the default fitting hook, no exclusions and no flowing area,
// line by line as a layout places them, across container ends too (a line
// keeps its width and height; a paragraph's first line sent to the next
// container loses its space before, and gets it back when it moves away
// from a container's top); elsewhere while every moved line stays in its
// container and the fitting hook (kTxHookLinePiece, in its vertical mode)
// accepts it there. From the first
// line that would change containers on, the lines are built again (from the
// line before it, until a built line lands where an old one stood), the
// lines before it keeping their new places and the block its measures; a
// block whose first line would change containers, and the line of a pending
// forced break, need the full layout, which the block then gets.
// kTxHookPageBreak hears kTxLayoutReplaced with the range of the lines that
// moved, or kTxLayoutPartial with the range built again.

#include <cstdint>

#include "TxLayoutChange.h"
#include "TxTypes.h"

void TxBuildBlockLines(TxDocRef document, int32_t blockIndex, int32_t startOffset, TxLayoutChange* report);

// Inside the page hook: sends the line that starts at text offset `offset`
// of the block to the next container's top, as a layout with the forced
// break there would, by moving it and the lines after it instead of
// building them (the lines before stay). Answers false, changing nothing,
// where moving cannot tell what that layout gives; the caller lays the
// block out then.
bool TxSendLineOnByMoving(TxDocRef document, int32_t blockIndex, int32_t offset);
