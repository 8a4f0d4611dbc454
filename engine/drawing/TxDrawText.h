#pragma once

// Drawing styled text: the default font selection (kTxStyleProcSelect), the
// default text drawing (kTxStyleProcDraw) with its background, letter
// case, small capitals, justification, box and lines, and the lines a style
// draws under or over its text. Everything goes to the current drawing
// device (TxDeviceLayer.h) inside a drawing bracket the caller opened;
// every coordinate handed to the platform is limited to +-16380.

#include <cstdint>

#include "TxDrawState.h"
#include "TxFontInfo.h"
#include "TxStyleInfo.h"
#include "TxTypes.h"

struct TxPlatformPoint;

// A device point with both coordinates limited to +-16380.
TxPlatformPoint TxClampedPoint(int32_t x, int32_t y);

// Default of kTxStyleProcSelect. With a non-zero `variant` the style is
// resolved with that display style; a style of relative size is drawn at
// the size in force. The font and the text colour go into the document's
// device and, with `alsoOffscreen` while offscreen drawing is active, into
// the default device the bitmap is drawn through. `font` may be null (the
// document's record of the style's font); `used` (may be null) receives the
// style actually selected.
void TxDefaultSelectFontProc(TxDocRef document, const TxStyleInfo* style, const TxFontInfo* font, TxStyleInfo* used,
                             int32_t variant, int32_t alsoOffscreen);

// Calls the style's own kTxStyleProcSelect (the default when the slot is empty).
void TxSelectFontOfStyle(TxDocRef document, const TxStyleInfo& style, const TxFontInfo* font, TxStyleInfo* used,
                         int32_t variant, int32_t alsoOffscreen);

// Default of kTxStyleProcDraw: draws `count` characters from text[start]
// in the style of the draw state's walker, from position->pen on the
// baseline position->baseline, and moves position->pen to where the text
// ends. kTxDrawDirect draws opaque, other modes transparent; a style with its own
// background colour draws opaque in it, and offscreen drawing draws
// transparent over the erased band otherwise.
void TxDefaultDrawTextProc(TxDocRef document, TxDrawState* state, const uint8_t* text, int32_t start, int32_t count,
                           TxDrawPosition* position, int32_t extra, int32_t drawMode);

// The lines of a style (TxUnderlineKind: double, dotted, word underline,
// overline, underline under spaces) from x `from` to `to`. `text` and
// `count` are the characters drawn there (word underline follows their
// words); `textTop` is the top of the text (overlines go there).
void TxDrawStyleLines(TxDocRef document, const TxStyleInfo& style, const uint8_t* text, int32_t count, int32_t from,
                      int32_t to, int32_t baseline, int32_t textTop);

// Underlines the words of the text only: a word starts at a word character
// (class 0x20) and ends before a blank, a control character or a separator
// (class 0x04). `positions` holds count + 1 x positions.
void TxDrawWordUnderline(TxDocRef document, const TxStyleInfo& style, const uint8_t* text, int32_t count,
                         const int32_t* positions, int32_t y, int32_t penWidth);

// The pen width of lines on the current drawing device: 1 scaled by the
// device's drawing scale, at least 1.
int32_t TxLinePenWidth(TxDocRef document);
