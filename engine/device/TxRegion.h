#pragma once

// Region arithmetic over rectangle lists (TxRegion, TxGraphicsContext.h).
// The rectangles of a region never overlap; every operation keeps it so.

#include <cstdint>

#include "TxGraphicsContext.h"
#include "TxTypes.h"

bool TxIsPlatformRectEmpty(const TxPlatformRect& r);
// The region becomes the rectangle (nothing when it is empty).
void TxSetRectRgn(TxRegion& region, const TxPlatformRect& r);
// Whether the region covers nothing.
bool TxRegionIsEmpty(const TxRegion& region);
// A positive distance shrinks the region by it on both sides of its axis
// (what stays covered when moved by plus and by minus it), a negative one
// grows it (what either move covers).
void TxInsetRegion(TxRegion& region, int32_t dh, int32_t dv);
TxRegion TxIntersectRegions(const TxRegion& a, const TxRegion& b);
// a without b.
TxRegion TxSubtractRegions(const TxRegion& a, const TxRegion& b);
TxRegion TxUnionRegions(const TxRegion& a, const TxRegion& b);
void TxOffsetRegion(TxRegion& region, int32_t dx, int32_t dy);
TxPlatformRect TxRegionBounds(const TxRegion& region);

// Regions of a document's areas (TxAreaRegions.cpp), in the units the
// document draws in, the device origin left out.

// The shape's rectangles, each moved by (dv, dh), scaled by `scaling` (null
// or no scale: as they are), clamped to the platform's coordinate range and
// shrunk by `inset` on every side; `bounds` (may be null) gets the
// region's bounding rectangle.
void TxShapeToRegion(TxBlockRef shape, int32_t dv, int32_t dh, const TxScaling* scaling, int32_t inset,
                     TxPlatformRect* bounds, TxRegion& region);
// The page area as drawn. Repeating, every repeat from the page that holds
// the top-left corner of `view` (null: the visible area's bounds; in drawn
// units) to the last that meets it, each kept inside the insets
// kTxHookPageInsets reports for its page; else its rectangles, which stay
// where the window is. `shift` (may be null) moves the repeats from the
// document's units to the view's before they are scaled: a scrolled
// window's drawing offset.
void TxPageAreaRegion(TxDocRef document, const TxScaling* scaling, TxRegion& region, const TxRect* view = nullptr,
                      const TxPoint* shift = nullptr);
// The exclusion area's region, empty unless the exclusion area meets the
// visible area. Answers whether it is empty.
bool TxExclusionRegion(TxDocRef document, const TxScaling* scaling, TxRegion& region);
