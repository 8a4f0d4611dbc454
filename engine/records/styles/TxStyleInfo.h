#pragma once

// The style record: character formatting. Its layout (304 bytes, offsets as
// commented) is part of the engine's interface and file format; the same
// layout serves as a mask (a field is selected where its mask is non-zero).

#include <cstddef>
#include <cstdint>

#include "TxTypes.h"

inline constexpr int kTxStyleAttributeCount = 32;
inline constexpr int kTxStyleProcCount = 17;

// Style attributes by index.
enum TxStyleAttribute : int {
    kTxAttrBold = 0,
    kTxAttrItalic = 1,
    kTxAttrUnderline = 2,
    kTxAttrDoubleUnderline = 7,
    kTxAttrWordUnderline = 8,
    kTxAttrDottedUnderline = 9,
    kTxAttrHidden = 10,
    kTxAttrStrikeOut = 11,
    kTxAttrSuperscript = 12,
    kTxAttrSubscript = 13,
    kTxAttrAllCaps = 15,
    kTxAttrAllLower = 16,
    kTxAttrSmallCaps = 17,
    kTxAttrOverline = 18,
    kTxAttrBox = 19,
    kTxAttrRelativeSize = 20,
    kTxAttrBasedOn = 21,
    kTxAttrRelativeSizeInForce = 23,
};

// Style flags (field at 104).
inline constexpr uint32_t kTxStyleNeverHighlighted = 0x0001;
inline constexpr uint32_t kTxStyleNoBreak = 0x0002;
inline constexpr uint32_t kTxStyleEmbed = 0x0004;
inline constexpr uint32_t kTxStyleUnit = 0x0008;
inline constexpr uint32_t kTxStyleCopiedToPieces = 0x0020;
inline constexpr uint32_t kTxStyleKeepDragInRun = 0x0040;
inline constexpr uint32_t kTxStyleNotParagraphBreak = 0x0100;
inline constexpr uint32_t kTxStyleTextNotifications = 0x0200;
inline constexpr uint32_t kTxStyleTwoByteFont = 0x0400;
inline constexpr uint32_t kTxStyleActivation = 0x0800;
inline constexpr uint32_t kTxStyleUnderlineSpaces = 0x1000;
inline constexpr uint32_t kTxStyleNoCaseTransform = 0x2000;
inline constexpr uint32_t kTxStyleRightToLeft = 0x4000;
inline constexpr uint32_t kTxStyleNotSaved = 0x80000;

// Shift mode (field at 76): with kTxShiftPercent the raise and lower
// attributes are percentages of ascent + descent; any other value keeps them
// in units.
inline constexpr int16_t kTxShiftPercent = 1;

// Record state (field at 292).
inline constexpr uint32_t kTxRecordNamedStyle = 2;
inline constexpr uint32_t kTxStyleOwnWidths = 0x4000;
inline constexpr uint32_t kTxRecordStateKept = 0xF000;

struct TxStyleInfo {
    int16_t fontIndex;                        // 0
    int16_t attributes[kTxStyleAttributeCount];  // 2
    int16_t unitSizeMinusOne;                 // 66
    int16_t value68;                          // 68
    int16_t ascent;                           // 70
    int16_t descent;                          // 72
    int16_t leading;                          // 74
    int16_t shiftMode;                        // 76
    int16_t values78[4];                      // 78, 80, 82, 84
    TxColor textColor;                        // 86
    TxColor backColor;                        // 94
    int16_t gap;                              // 102: never compared, applied or saved
    uint32_t styleFlags;                      // 104
    int32_t namedStyleId;                     // 108
    int32_t styleSheetEntry;                  // 112
    int32_t smallCapsCompanion;               // 116
    uint32_t platformFont;                    // 120
    int32_t fontCacheIndex;                   // 124
    TxFixed charWidth;                        // 128
    TxFixed pointSize;                        // 132 (0 is 12.0)
    int32_t resolutionLength;                 // 136
    int32_t overhang;                         // 140
    int32_t extraAbove;                       // 144
    int32_t extraBelow;                       // 148
    int32_t measure152;                       // 152
    TxFixed letterSpacing;                    // 156
    int32_t measures160[4];                   // 160 .. 172
    uint32_t value176[2];                     // 176: a 64-bit value
    int32_t value184;                         // 184
    int32_t values188[3];                     // 188 .. 196
    int32_t embedProcValue;                   // 200
    int32_t embedRefValue;                    // 204
    int32_t embedKey;                         // 208
    int32_t embedSerial;                      // 212
    uint32_t embedRef;                        // 216
    uint32_t attachedRef;                     // 220
    TxProcId procs[kTxStyleProcCount];        // 224 .. 288
    uint32_t recordState;                     // 292
    int32_t useCount;                         // 296
    int32_t spare;                            // 300
};
static_assert(sizeof(TxStyleInfo) == 304);
static_assert(offsetof(TxStyleInfo, textColor) == 86);
static_assert(offsetof(TxStyleInfo, styleFlags) == 104);
static_assert(offsetof(TxStyleInfo, charWidth) == 128);
static_assert(offsetof(TxStyleInfo, value176) == 176);
static_assert(offsetof(TxStyleInfo, embedProcValue) == 200);
static_assert(offsetof(TxStyleInfo, procs) == 224);
static_assert(offsetof(TxStyleInfo, useCount) == 296);

// Bytes that decide whether two style records are the same record.
inline constexpr size_t kTxStyleIdentityBytes = 296;
