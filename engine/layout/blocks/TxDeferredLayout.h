#pragma once

// Where pages repeat downwards an edit can shift the page ends over many
// pages before a page end takes the change up. With deferral on, the edit
// lays the following blocks out only as far as the window (and two pages
// below it) shows; the blocks past that stay marked and are laid out later,
// a few at a time, from the program's idle time. Whatever asks for a block
// at or past the first one still marked (TxUpdateTextBlock, so drawing,
// hit testing, the page count, page tops) has the whole shift finished
// first, so no reader ever sees a half-shifted text.

#include <cstdint>

#include "TxTypes.h"

// Turns deferral on or off for the document (off by default). Turning it
// off finishes what is pending.
void TxDeferLayoutPastView(TxDocRef document, bool defer);

// Whether some of a shift is still waiting to be laid out.
bool TxLayoutPending(TxDocRef document);

// Lays out at most `blocks` more blocks of the pending shift (at least one
// when anything is pending); answers whether some is still pending.
bool TxContinuePendingLayout(TxDocRef document, int32_t blocks);

// Lays out the whole pending shift.
void TxFinishPendingLayout(TxDocRef document);
