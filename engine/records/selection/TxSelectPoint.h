#pragma once

// A selection point: one end of a selected range, or the caret. It is an
// offset together with where that offset stands in the laid-out text (its
// line piece and its x there) and the document point it was made from. The
// line piece and x are computed lazily: a changed offset only marks the
// point as needing to be located.

#include <cstdint>

#include "TxTypes.h"

// Selection-point flags.
inline constexpr uint16_t kTxPointNeedsLocating = 0x0001;
inline constexpr uint16_t kTxPointTrailing = 0x0002;       // shown at the end of the earlier piece
inline constexpr uint16_t kTxPointUnitExtent = 0x0004;     // the highlight's height comes from the whole unit
inline constexpr uint16_t kTxPointControlRunUnit = 0x0008;
inline constexpr uint16_t kTxPointMadeByUnit = 0x0010;
inline constexpr uint16_t kTxPointHeldByEmbed = 0x0020;    // an embedded object has the mouse
// What locating keeps of a point's flags.
inline constexpr uint16_t kTxPointKeptByLocating =
    kTxPointUnitExtent | kTxPointControlRunUnit | kTxPointMadeByUnit | kTxPointHeldByEmbed;

struct TxSelectPoint {
    int32_t offset = 0;
    int32_t unitStart = 0;   // the selection unit around this end when it was made
    int32_t unitEnd = 0;
    int32_t hitV = 0;        // the document point a hit test made it from
    int32_t hitH = 0;
    uint16_t linePiece = 0;  // index of the line piece holding the offset within its text block
    uint16_t flags = 0;
    int32_t lineStart = 0;   // absolute offset of that piece's first character
    int32_t caretX = 0;      // x of the offset from the piece's left edge
    int32_t preferredX = 0;  // kept for moves up and down
};
static_assert(sizeof(TxSelectPoint) == 36, "selection points are stored in the engine file");

// A point at an offset that still has to be located.
inline TxSelectPoint TxMakeSelectPoint(int32_t offset, uint16_t flags = kTxPointNeedsLocating) {
    TxSelectPoint p;
    p.offset = p.unitStart = p.unitEnd = offset;
    p.flags = flags;
    return p;
}
