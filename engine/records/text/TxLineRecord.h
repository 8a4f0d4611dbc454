#pragma once

// A line piece: one stretch of a line drawn in one style between two
// boundaries (style runs, tabs, exclusions). A line is the run of pieces from
// one flagged kTxPieceLineStart to the next flagged kTxPieceLineEnd; a text
// block's pieces end with a terminator whose flags are 0xFFFF.

#include <cstdint>

#include "TxTypes.h"

// Piece flags.
inline constexpr uint16_t kTxPieceLineEnd = 0x8000;          // last piece of its line
inline constexpr uint16_t kTxPieceParagraphEnd = 0x4000;     // the line ends with a paragraph break
inline constexpr uint16_t kTxPieceLineBreakEnd = 0x2000;     // the line ends with a line break
inline constexpr uint16_t kTxPieceRightToLeft = 0x1000;
inline constexpr uint16_t kTxPieceValid = 0x0800;            // cleared by edits to mark lines for rebuilding
inline constexpr uint16_t kTxPieceLineStart = 0x0400;
inline constexpr uint16_t kTxPieceParagraphStart = 0x0200;   // first line of a paragraph
inline constexpr uint16_t kTxPieceHyphenBreak = 0x0100;      // broken after a break-after character
inline constexpr uint16_t kTxPieceEndsWithTab = 0x0080;
inline constexpr uint16_t kTxPieceStretchable = 0x0040;      // a blank followed by more text
inline constexpr uint16_t kTxPieceSentOn = 0x0020;          // a page hook sent the line to its container's top
inline constexpr uint16_t kTxPieceEndsWithSpecial = 0x0010;  // line break, exclusion jump
inline constexpr uint16_t kTxPieceContainerBreak = 0x0008;   // the line ends with a container break
inline constexpr uint16_t kTxPiecePageBreak = 0x0004;        // the line ends with a page break
inline constexpr uint16_t kTxPieceHidden = 0x0002;
inline constexpr uint16_t kTxPieceContinues = 0x0001;        // the line goes on in the next block
inline constexpr uint16_t kTxPieceTerminator = 0xFFFF;

// Any of these ends a line at a break character.
inline constexpr uint16_t kTxPieceBreakEnds =
    kTxPieceParagraphEnd | kTxPieceLineBreakEnd | kTxPieceContainerBreak | kTxPiecePageBreak;

struct TxLineRecord {
    uint16_t offset = 0;    // first character, relative to the block start
    uint16_t extra = 0;     // tab reference or encoded justification extra (TxTabs.h)
    int16_t baseline = 0;   // distance of the baseline above the bottom edge
    uint16_t flags = 0;
    int32_t container = 0;  // page-area rectangle, counted across page repeats
    TxRect rect;            // in document coordinates
    friend bool operator==(const TxLineRecord&, const TxLineRecord&) = default;
};

// Whether a record is the terminator that ends a block's line records.
inline bool TxIsTerminator(const TxLineRecord& record) { return record.flags == kTxPieceTerminator; }
