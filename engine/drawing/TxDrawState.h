#pragma once

// The state of one drawing pass and the position a run of text is drawn at.
// Line drawing fills both and hands them to the style's draw procedure
// (kTxStyleProcDraw), the invisible-character hook (kTxHookDrawSpecial) and the tab-leader
// procedure (kTxParProcLeader). Coordinates are those of the current
// drawing device: moved by the draw offset and scaled already.

#include <cstdint>

#include "TxLineRecord.h"
#include "TxStyleWalker.h"
#include "TxTypes.h"

struct TxDrawState {
    // Stands at the first character of the piece being drawn; its style,
    // font and display style are the ones drawn in.
    TxStyleWalker walker;
    const TxLineRecord* piece = nullptr;  // the piece being drawn
    int32_t piecesDrawn = 0;
    int32_t paragraphNumber = 0;
    int32_t lineNumber = 0;
    int32_t offsetReached = 0;
    // The top of the text drawn last (its baseline less the font's ascent
    // less 1); tab leaders are drawn there.
    int32_t textTop = 0;
    // How document coordinates reach the device in this pass (moved by
    // `offset`, then scaled when `scaling.scale` is not 0), for paragraph
    // procedures that draw beside the text.
    TxPoint offset{};
    TxScaling scaling{};
};

struct TxDrawPosition {
    int32_t baseline = 0;
    int32_t pen = 0;  // in: where the run starts; out: where the drawn text ends
    // The piece's rectangle on the device: text is clipped to it where
    // characters are placed one by one, and a box spans it.
    TxRect pieceRect{};
    const TxLineRecord* line = nullptr;  // the piece's line record (its flags); may be null
    int32_t block = 0;                   // the index of the piece's text block
    // Where each drawn character starts relative to the pen (count + 1
    // entries, the first 0) on justified lines; null elsewhere.
    const int32_t* positions = nullptr;
    // On a page imaged for print, in 16.16 units: in, where the piece
    // before ended when this one runs on from it (-1 otherwise); out, where
    // the drawn text ends (-1 when it was not placed exactly).
    int64_t exactPen = -1;
    int64_t exactEnd = -1;
};
