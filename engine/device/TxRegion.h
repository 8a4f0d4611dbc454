#pragma once

// Region arithmetic over rectangle lists (TxRegion, TxGraphicsContext.h).
// The rectangles of a region never overlap; every operation keeps it so.

#include <cstdint>

#include "TxGraphicsContext.h"

bool TxIsPlatformRectEmpty(const TxPlatformRect& r);
TxRegion TxRegionFromRect(const TxPlatformRect& r);
TxRegion TxIntersectRegions(const TxRegion& a, const TxRegion& b);
// a without b.
TxRegion TxSubtractRegions(const TxRegion& a, const TxRegion& b);
TxRegion TxUnionRegions(const TxRegion& a, const TxRegion& b);
void TxOffsetRegion(TxRegion& region, int32_t dx, int32_t dy);
TxPlatformRect TxRegionBounds(const TxRegion& region);
