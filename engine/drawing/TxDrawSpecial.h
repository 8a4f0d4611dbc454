#pragma once

// Drawing what text leaves invisible: the symbols of paragraph ends, line
// breaks, tabs, container breaks, the text end and blanks (the default of
// kTxHookDrawSpecial, drawn while invisible characters are shown), and the
// leader characters that fill the gap before a tab stop (the default of
// kTxParProcLeader).

#include <cstdint>

#include "TxDrawState.h"
#include "TxParInfo.h"
#include "TxTypes.h"

// Draws the symbols of the piece whose `count` characters start at
// text[first]; the draw state's walker stands at the piece. The end symbol
// goes at position->pen (where the piece's text ended), the blank marks at
// the blanks' places from position->pieceRect.left. The symbols are drawn
// in a 12-point face of the default style, scaled with the device, made
// once and kept in the globals (made again only when the scale changes).
void TxDefaultDrawSpecialProc(TxDocRef document, TxDrawState* state, const uint8_t* text, int32_t first,
                              int32_t count, TxDrawPosition* position, uint32_t pieceFlags);

// Fills the gap before a tab stop with its leader character (as many whole
// characters as fit, ending at the gap's right edge, on the draw state's
// text top), then draws the style's lines across the gap. A gap narrower
// than one leader character stays empty.
void TxDefaultTabLeaderProc(TxDocRef document, TxDrawState* state, const TxTab* tab, const TxRect* gap);
