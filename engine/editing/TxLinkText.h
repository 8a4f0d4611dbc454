#pragma once

// Links made together with their text: the text goes in at the range start
// (or the selection's start) without drawing, and the link covers exactly
// what went in.

#include <cstdint>

#include "TxLinks.h"

// TxNewLinkSource with the link's text. A null or empty text makes the link
// over the range as TxNewLinkSource does. Answers whether a link was made
// (text refused by the editing code makes none).
bool TxNewLinkSource(TxDocRef document, const TxRange* range, const char* name, const char* text, TxLinkProc proc,
                     int16_t style0, int16_t style1, int16_t style2, int32_t drawMode);
// TxChangeLinkSource with new text: the text goes in at the start of the
// given range (else of the link), and the link covers it.
bool TxChangeLinkSource(TxDocRef document, int32_t offset, const TxRange* range, const char* name, const char* text,
                        TxLinkProc proc, int16_t style0, int16_t style1, int16_t style2, int32_t drawMode);
