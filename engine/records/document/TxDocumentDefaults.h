#pragma once

// A document's default records and its typing style: the style record at
// the default style index, paragraph record 0 and font record 0, replaced in
// place so that every run that carries them takes the new formatting; and
// the style that text typed at the caret gets.

#include <cstdint>

#include "TxFontInfo.h"
#include "TxParInfo.h"
#include "TxStyleInfo.h"
#include "TxTypes.h"

// Replaces the style record at the default style index (its use count and
// the runs that carry it stay), and has all text laid out again.
void TxSetDefaultStyle(TxDocRef document, const TxStyleInfo& style, int32_t drawMode);
// The default style index.
int32_t TxGetDefaultStyle(TxDocRef document);
// Replaces paragraph record 0, keeping its use count (and its procedures
// when the given record has none), and has all text laid out again.
void TxSetDefaultParInfo(TxDocRef document, const TxParInfo& par, int32_t drawMode);
// Replaces font record 0 (completed by kTxHookFontCompletion); the styles
// that use it take the new font's metrics and all text is laid out again.
void TxSetDefaultFont(TxDocRef document, const TxFontInfo& font, int32_t drawMode);

// The typing style becomes the given style (or the current one) with its
// font replaced by the given font record when one is given; the record is
// added to the document's styles as a typing style.
void TxSetTypingStyle(TxDocRef document, const TxStyleInfo* style, const TxFontInfo* font);
