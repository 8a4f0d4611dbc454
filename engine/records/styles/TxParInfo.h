#pragma once

// The paragraph-format record (672 bytes, offsets as commented): indents,
// spacing, justification and up to 32 tab stops. Part of the engine's
// interface and file format; the same layout serves as a mask.

#include <cstddef>
#include <cstdint>

#include "TxTypes.h"

inline constexpr int kTxMaxTabs = 32;
inline constexpr int kTxParProcCount = 6;

// A tab stop. A tab is identified by its position.
struct TxTab {
    int32_t kind;      // low 12 bits: 1 left, 2 centre, 3 right, 4 decimal, 0 none; above: tab flags
    int32_t leader;    // the low byte is drawn in the gap before the tab; 0 none
    int32_t position;  // from the tab origin
    int32_t fourth;
    friend bool operator==(const TxTab&, const TxTab&) = default;
};
static_assert(sizeof(TxTab) == 16);

inline constexpr int32_t kTxTabKindMask = 0x0FFF;

// Paragraph flags (field at 4).
inline constexpr uint16_t kTxParKeepWithNext = 0x0001;
inline constexpr uint16_t kTxParPageBreakBefore = 0x0004;
inline constexpr uint16_t kTxParNotSaved = 0x0200;

struct TxParInfo {
    int16_t justification;      // 0
    int16_t value2;             // 2
    uint16_t parFlags;          // 4
    int16_t values6[4];         // 6 .. 12
    int16_t tabCount;           // 14
    TxTab tabs[kTxMaxTabs];     // 16
    int32_t namedStyleId;       // 528
    int32_t styleSheetEntry;    // 532
    int32_t defaultTabSpacing;  // 536
    int32_t leftIndent;         // 540
    int32_t rightIndent;        // 544
    int32_t firstIndent;        // 548, relative to the left indent
    TxFixed lineSpacing;        // 552
    int32_t extraLeading;       // 556
    int32_t minHeights[2];      // 560, 564
    int32_t spaceBefore;        // 568
    int32_t spaceAfter;         // 572
    int32_t leftMargin;         // 576
    int32_t rightMargin;        // 580
    int32_t spacing584[4];      // 584 .. 596
    int32_t value600;           // 600
    int32_t userValues[8];      // 604 .. 632
    uint32_t attachedRef;       // 636
    TxProcId procs[kTxParProcCount];  // 640 .. 660
    uint32_t recordState;       // 664
    int32_t useCount;           // 668
};
static_assert(sizeof(TxParInfo) == 672);
static_assert(offsetof(TxParInfo, namedStyleId) == 528);
static_assert(offsetof(TxParInfo, procs) == 640);

// Bytes that decide whether two paragraph records are the same record.
inline constexpr size_t kTxParIdentityBytes = 664;
