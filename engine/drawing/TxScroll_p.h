#pragma once

// Private to the engine: the steps scrolling is made of.

#include <cstdint>

#include "TxGraphicsContext.h"
#include "TxTypes.h"

struct TxScrollLimits {
    TxRect extent{};   // what scrolling covers, in document units
    TxRect visible{};  // the visible area's bounds, in document units
    TxPoint mask;      // the quantum masks (vertical, horizontal)
    TxPoint max;       // the largest positions
};
TxScrollLimits TxComputeScrollLimits(TxDocRef document);

// Axes on which a scroll keeps its exact distance (one that reaches the
// maximum, or a scroll-bar value that is the maximum value).
inline constexpr uint32_t kTxSkipRoundingH = 0x1;
inline constexpr uint32_t kTxSkipRoundingV = 0x2;
struct TxScrollRounding {
    uint32_t skip = 0;
};
enum class TxScrollNotify { No, Yes };

// Moves the position back by `delta` (vertical, horizontal), rounded to
// the quanta and clamped to 0..maximum, and redraws; answers the distances
// applied.
TxPoint TxClampScrollBy(TxDocRef document, TxPoint delta, TxScrollRounding rounding, TxScrollNotify notify,
                        int32_t drawMode);
// Moves the pixels by the change from the previous to the current position
// and redraws what they uncovered.
void TxScrollRedraw(TxDocRef document, TxScrollNotify notify, int32_t drawMode);
// Moves the pixels inside `rect` (device units) and answers everything
// uncovered so far in this redraw (kept as the device's pending update).
TxRegion TxMovePixels(TxDocRef document, const TxRect& rect, int32_t dh, int32_t dv);
// Draws the text and page backgrounds clipped to the region, between the
// two calls of kTxHookScrollRedraw.
void TxRedrawRegion(TxDocRef document, const TxRegion& region, int32_t drawMode);

// The caret around a scroll: hidden before the pixels move, shown again
// once the uncovered strips are drawn.
void TxHideCaretForScroll(TxDocRef document);
void TxShowCaretAfterScroll(TxDocRef document);

// A further scroll that brings the line cut at the edge moved away from in
// whole: towards the end the line at the visible top, towards the start the
// line at the visible bottom.
void TxSnapToLineEdge(TxDocRef document, bool towardsEnd, int32_t drawMode);
