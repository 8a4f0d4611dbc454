/*
 * Fixes one flat record in which a member's position counts as much as its name, since it is
 * copied whole. In the area code the repeat flags and the two gaps together place the further
 * pages, and the fixed-area flag decides whether the page's bottom edge matters to layout.
 */
#pragma once

// Document information (328 bytes, offsets as commented), copied in and out
// whole and packed field by field in files. The engine interprets only the
// named fields; the further values are stored, copied and saved.

#include <cstddef>
#include <cstdint>

#include "TxTypes.h"

// Flags (field at 0).
inline constexpr uint32_t kTxInfoRepeatDown = 0x1;
// TxGetPageOffset tests the two repeat flags separately, so with both set a further page is offset
// down and right at once.
inline constexpr uint32_t kTxInfoRepeatRight = 0x2;
// With this or a repeat flag set, moving only the page's bottom edge lays the text out again
// (TxSetAreaRects).
inline constexpr uint32_t kTxInfoFixedPageArea = 0x4;
inline constexpr uint32_t kTxInfoAcceptMisfits = 0x10;
inline constexpr uint32_t kTxInfoScrollWholeRepeats = 0x20;
inline constexpr uint32_t kTxInfoNoPastLastContainer = 0x40;
inline constexpr uint32_t kTxInfoHighlightStarts = 0x80;
inline constexpr uint32_t kTxInfoCaretKeepsPlace = 0x400;
inline constexpr uint32_t kTxInfoFillBackground = 0x10000000;
inline constexpr uint32_t kTxInfoNoClip = 0x20000000;

struct TxDocInfo {
    uint32_t flags;              // 0
    int32_t value4;              // 4
    int16_t value8;              // 8
    int16_t areaInset;           // 10
    int16_t caretWidthLessOne;   // 12
    int16_t drawnPageCount;      // 14
    int32_t extraLength;         // 16
    int16_t orphanLimit;         // 20
    int16_t widowLimit;          // 22
    // The step from page to page is this gap plus the height of the page area's bounds: gap 20 and
    // height 800 put page 2 at 1640.
    int32_t verticalGap;         // 24
    int32_t horizontalGap;       // 28
    TxRect rects[3];             // 32, 48, 64
    int32_t lineCharLimit;       // 80
    int16_t values84[3];         // 84, 86, 88
    uint8_t bytes90[2];          // 90, 91
    int32_t values92[3];         // 92, 96, 100
    int16_t values104[4];        // 104 .. 110
    int32_t values112[2];        // 112, 116
    uint8_t bytes120[2];         // 120, 121
    int16_t value122;            // 122
    int32_t values124[2];        // 124, 128
    int32_t pairs132[20];        // 132 .. 211: ten pairs
    uint32_t dataBlocks[6];      // 212 .. 235
    int32_t value236;            // 236
    uint32_t dataBlock240;       // 240
    int32_t value244;            // 244
    uint32_t values248[10];      // 248 .. 287: five 64-bit values
    int32_t value288;            // 288
    int32_t values292[8];        // 292 .. 323
    int32_t value324;            // 324
};
// The size and five offsets are pinned. Swapping two members of equal size between them would
// still build, so keep the order by hand.
static_assert(sizeof(TxDocInfo) == 328);
static_assert(offsetof(TxDocInfo, lineCharLimit) == 80);
static_assert(offsetof(TxDocInfo, pairs132) == 132);
static_assert(offsetof(TxDocInfo, dataBlocks) == 212);
static_assert(offsetof(TxDocInfo, values248) == 248);
static_assert(offsetof(TxDocInfo, value324) == 324);
