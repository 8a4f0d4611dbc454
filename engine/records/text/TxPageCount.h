#pragma once

// Pages of laid-out text: counting them, finding where one starts, drawing
// one page into a rectangle (printing, page images) and the page
// backgrounds behind the text.

#include <cstdint>

#include "TxDevice.h"
#include "TxTypes.h"

// Calls kTxHookPageBackground for every repeat of the page area that meets the
// clip (0: the visible area); kTxDrawNothing draws nothing. Stores the page count.
// With kTxPaintPageAreasMode each such page's page area goes to
// kTxHookPageArea instead (TxDrawShapeAreas, TxPageAreaHook.h).
inline constexpr int32_t kTxPaintPageAreasMode = 0xFFE0;
void TxDrawPageBackgrounds(TxDocRef document, TxDevice* device, const TxPoint* offset, TxBlockRef clip,
                           int32_t drawMode);
// Has the page area painted inside the shape (0: everywhere the visible
// area shows): the backgrounds pass with kTxPaintPageAreasMode, whose
// kTxHookPageArea default erases the page areas.
void TxPaintPageAreas(TxDocRef document, TxBlockRef shape);

// Draws the page that starts at `start` into `pageRect` (window
// coordinates): lines only partly inside the rectangle belong to the next
// page and are skipped. Answers the offset where the next page starts, 0
// when the text ends on this page. With a device, that device is prepared
// for the page first; TxDrawPageHere draws into the current device.
int32_t TxDrawPage(TxDocRef document, TxDevice* device, int32_t start, const TxRect& pageRect, int32_t drawMode);
int32_t TxDrawPageHere(TxDocRef document, TxDevice* device, int32_t start, const TxRect& pageRect,
                       int32_t drawMode);

// The number of pages of `pageRect`'s size the text fills (at least 1),
// and the offset page `page` (1-based) starts at (0 for pages below 2, the
// text length past the last page).
int32_t TxCountPages(TxDocRef document, const TxRect& pageRect);
int32_t TxFindPageStart(TxDocRef document, int32_t page, const TxRect& pageRect);

// The top of the space the page holding `offset`'s line starts at: the top
// of the line's container, or the bottom of the line before it in the same
// container.
int32_t TxGetPageTop(int32_t offset, TxDocRef document);

// 1 when the page area does not repeat; else the number of the page that
// holds the text's last line.
int32_t TxGetPageCount(TxDocRef document);

// When the page count changed since the page backgrounds were last drawn:
// erases the pages no longer needed and draws the backgrounds again.
void TxCheckPageCount(TxDocRef document, int32_t drawMode);
