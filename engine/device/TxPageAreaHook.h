#pragma once

// The page area as painted: the default of kTxHookPageArea, which erases
// the page-area rectangles it is handed, and the clipping of a page repeat
// to the insets that kTxHookPageInsets reports for its page.

#include <cstdint>

#include "TxTypes.h"

// kTxHookPageArea verbs.
inline constexpr int32_t kTxPageAreaBegin = 0;
inline constexpr int32_t kTxPageAreaEnd = 1;
inline constexpr int32_t kTxPageAreaPaint = 2;
inline constexpr int32_t kTxPageAreaBeforeLines = 3;

// Default of kTxHookPageArea: on kTxPageAreaPaint the rectangle (scaled and moved)
// is erased with the device's background, directly, or through offscreen
// drawing while the document draws offscreen (attribute 0x100000) and no
// offscreen drawing is under way; other verbs and empty rectangles do
// nothing.
void TxDefaultPageAreaProc(TxDocRef document, int32_t page, const TxRect* rect, const TxScaling* scaling,
                           const TxPoint* offset, int32_t verb, int32_t state);

// The part of `rect` inside page `pageIndex` (0-based) of the page area,
// bounded by `pageBounds` less the insets kTxHookPageInsets reports for the page.
// Without insets the rectangle is unchanged.
TxRect TxClipToPageInsets(TxDocRef document, int32_t pageIndex, const TxRect& pageBounds, const TxRect& rect);

// Hands the shape to kTxHookPageArea when it meets `clip` (the shape's
// rectangles moved by `offset` are compared with it): kTxPageAreaBegin
// with the shape's bounds, kTxPageAreaPaint with each rectangle that meets
// the clip, kTxPageAreaEnd; the device hook brackets the calls.
void TxDrawShapeAreas(TxDocRef document, TxBlockRef shape, const TxScaling* scaling, const TxPoint* offset,
                      const TxRect& clip);
