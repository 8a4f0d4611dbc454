#pragma once

// What a layout changed, for the caller's redraw: the text range whose lines
// were built again or moved and how many lines and pieces that took. Edits
// fill it through the layout they run, and the page hook (kTxHookPageBreak)
// may widen it when it moves a paragraph to another container.

#include <cstdint>

// Flags of a change report.
inline constexpr uint32_t kTxChangeOneLine = 0x01;  // exactly one line changed
inline constexpr uint32_t kTxChangeTabLine = 0x80;  // the changed line holds a tab

struct TxLayoutChange {
    int32_t first = 0;   // first changed text offset
    int32_t end = 0;     // end of the changed range
    int32_t lines = 0;   // changed lines, -1 when everything to the end may have moved
    uint32_t flags = 0;
    int32_t pieces = 0;  // changed pieces, -1 when everything to the end may have moved
};
