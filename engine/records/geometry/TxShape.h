#pragma once

// Shapes: the engine's region type, a memory block of rectangles whose
// element 0 is the bounds (the union of the others). A shape always has at
// least two elements; an empty shape is two zero rectangles. After a set
// operation the rectangles do not overlap, stacked or side-by-side
// neighbours of the same extent are merged, and they are sorted by top.
//
// Page areas, visible areas and exclusion areas of documents are shapes; the
// page area repeats page by page when the document information asks for it.

#include <cstdint>
#include <vector>

#include "TxTypes.h"

struct TxGlobals;

// Shape flags (TxGetShapeFlags).
inline constexpr uint32_t kTxShapeSeveral = 0x01;
inline constexpr uint32_t kTxShapeWidthsDiffer = 0x02;
inline constexpr uint32_t kTxShapeStartsAbovePrevious = 0x04;
inline constexpr uint32_t kTxShapeOverlaps = 0x08;
inline constexpr uint32_t kTxShapeStacked = 0x10;

TxBlockRef TxNewShape(TxGlobals* globals, const TxRect* rect);
void TxDisposeShape(TxBlockRef shape);
void TxSetShapeToRect(TxBlockRef shape, const TxRect* rect);
void TxRecomputeShapeBounds(TxBlockRef shape);
bool TxIsShapeEmpty(TxBlockRef shape);
bool TxEqualShapes(TxBlockRef a, TxBlockRef b);
TxRect TxGetShapeBounds(TxBlockRef shape);
int32_t TxGetShapeRectCount(TxBlockRef shape);
// The rectangles without the bounds, in order.
std::vector<TxRect> TxGetShapeRects(TxBlockRef shape);
// Replaces the rectangles as given (no merging) and recomputes the bounds.
void TxSetShapeRects(TxBlockRef shape, const std::vector<TxRect>& rects);
uint32_t TxGetShapeFlags(TxBlockRef shape);
void TxOffsetShape(TxBlockRef shape, int32_t dh, int32_t dv);
void TxScaleShape(TxBlockRef shape, const TxScaling& scaling);

// 1-based index of the first rectangle meeting `rect` (moved by the offset
// when given), 0 when none; `out` gets the intersection.
int32_t TxFindRectInShape(TxBlockRef shape, const TxRect& rect, const TxPoint* offset, TxRect* out);
int32_t TxShapeRectIndexAt(TxBlockRef shape, const TxRect& rect, TxRect* out);
int32_t TxShapeTouchIndex(TxBlockRef shape, const TxRect& rect, TxRect* out);
// 1-based index of the first rectangle containing the point, 0 when none or
// no shape. The origin is subtracted from the point; each rectangle is moved
// by the offset and scaled by the scaling when those are given.
int32_t TxShapeContainsPoint(TxBlockRef shape, const TxPoint& point, const TxPoint* origin, const TxPoint* offset,
                             const TxScaling* scaling);
bool TxPointInRectScaled(const TxPoint& point, const TxRect& rect, const TxPoint* offset, const TxScaling* scaling);

// Set operations.
void TxAddRectToShape(TxBlockRef shape, const TxRect& rect);
bool TxSectShapes(TxBlockRef a, TxBlockRef b, TxBlockRef out);
// out = b without a.
void TxDiffShapes(TxBlockRef a, TxBlockRef b, TxBlockRef out);
// Moves every outer edge inwards; edges shared with a neighbour stay.
void TxInsetShape(TxBlockRef shape, int32_t dh, int32_t dv);

// Pieces of r outside cutter in the order: band above (full width), left and
// right parts (in the cutter's rows), band below (full width). Returns -1
// when r lies inside the cutter, 0 when they do not meet, else the number
// of pieces.
int32_t TxSubtractRect(const TxRect& r, const TxRect& cutter, TxRect pieces[4]);

// Room in a flowing page area: whether the line box fits, starting at
// rectangle `index` (1-based) and spanning exactly stacked rectangles.
bool TxFitInFlowArea(TxBlockRef pageArea, TxRect* lineBox, int32_t minimumWidth, int32_t* index,
                     const TxPoint& pageOffset);
