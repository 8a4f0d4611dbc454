#pragma once

// Drawing laid-out text: a range of the text (what an edit changed, what
// scrolling uncovered), line by line through each piece's style, with the
// page areas the text no longer covers erased; whole pages; and single
// typed characters. Every call opens its own drawing bracket.
//
// Draw modes: kTxDrawNothing walks the lines and draws nothing (it still
// answers where drawing stopped); kTxDrawBest is kTxDrawDirect after hiding
// the caret; kTxDrawDirect draws directly and erases what the text no
// longer covers; kTxDrawDirectNoErase and kTxDrawDirectNoEraseAlt draw
// directly without erasing beyond the text; kTxDrawOffscreen draws each
// line through an offscreen bitmap and erases as kTxDrawDirect;
// kTxDrawOffscreenNoErase and kTxDrawOffscreenNoEraseAlt are offscreen
// without erasing; kTxDrawIntoBitmap, kTxDrawIntoBitmapNoErase and
// kTxDrawIntoBitmapNoEraseAlt are the three direct modes bracketed by
// kTxHookOffscreen (kTxDeviceBegin before, kTxDeviceEnd after).

#include <cstdint>

#include "TxDevice.h"
#include "TxRuns.h"
#include "TxTypes.h"

inline constexpr int32_t kTxDrawNothing = 0;
inline constexpr int32_t kTxDrawBest = 1;
inline constexpr int32_t kTxDrawDirect = 2;
inline constexpr int32_t kTxDrawDirectNoErase = 3;
inline constexpr int32_t kTxDrawDirectNoEraseAlt = 4;
inline constexpr int32_t kTxDrawOffscreen = 5;
inline constexpr int32_t kTxDrawOffscreenNoErase = 6;
inline constexpr int32_t kTxDrawOffscreenNoEraseAlt = 7;
inline constexpr int32_t kTxDrawIntoBitmap = 8;
inline constexpr int32_t kTxDrawIntoBitmapNoErase = 9;
inline constexpr int32_t kTxDrawIntoBitmapNoEraseAlt = 10;

// Document attribute flags that drawing reads and sets.
inline constexpr uint32_t kTxAttrDrawingOffscreen = 0x100000;
inline constexpr uint32_t kTxAttrImagingPage = 0x200000;
// Second attribute word: the page backgrounds are to be drawn again.
inline constexpr uint32_t kTxAttr2RedrawBackgrounds = 0x400000;
// Second attribute word: the paragraph at the text end is laid out again
// before drawing.
inline constexpr uint32_t kTxAttr2RelayoutTextEnd = 0x2000;

// Draws [start, end) (end -1: the text end) clipped to `clip` (0: the
// visible area), into `device` instead of the document's own when given,
// moved by `offset` when given; with `caret` the caret and highlight are
// drawn again afterwards. Then the page backgrounds when the second
// attribute word asks for them. Answers the offset where drawing stopped:
// the start of the line after the last one drawn.
int32_t TxDraw(TxDocRef document, TxDevice* device, int32_t start, int32_t end, TxBlockRef clip,
               const TxPoint* offset, int32_t drawMode, int32_t caret);
// The range pass alone.
int32_t TxDrawRange(TxDocRef document, TxDevice* device, int32_t start, int32_t end, TxBlockRef clip,
                    const TxPoint* offset, int32_t drawMode, int32_t caret);

// Draws only `count` newly typed characters at `offset`, on the baseline of
// their piece, without erasing or laying out other lines.
void TxDrawTypedChars(int32_t offset, TxDocRef document, int32_t count, int32_t drawMode);

// Draws the whole text, or the range [start, end), with the page area,
// visible area and device replaced for the call by those given (each may
// be null or 0), then the page backgrounds; the document's own are put back.
void TxDrawWithAreas(TxDevice* device, TxBlockRef pageArea, const TxPoint* offset, TxDocRef document,
                     const TxRange* range, TxBlockRef visibleArea, int32_t drawMode);
void TxDrawInAreas(TxDocRef document, TxDevice* device, TxBlockRef visibleArea, TxBlockRef pageArea,
                   const TxPoint* offset, int32_t drawMode);

// TxDrawWithAreas over the lines `firstLine` to `lastLine` (1-based, while
// the document numbers its lines; TxLineToOffsets).
void TxDrawLineRange(TxDocRef document, int32_t firstLine, int32_t lastLine, TxDevice* device, TxBlockRef visibleArea,
                     TxBlockRef pageArea, const TxPoint* offset, int32_t drawMode);

// Draws [start, end) of the text again (end -1: to the text's end) after its
// records, areas or scale changed: by the draw mode, "best" drawing each
// line through an offscreen bitmap; kTxDrawNothing draws nothing.
void TxRedrawText(TxDocRef document, int32_t start, int32_t end, int32_t drawMode);

// Draws the whole document on its own device with the rectangle as its
// visible area, so nothing falls outside it; the visible area is put back.
void TxDrawDocumentInRect(TxDocRef document, const TxRect& rect, int32_t drawMode);
