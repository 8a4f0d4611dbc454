#pragma once

// A document's three areas (shapes): the page area text flows into, the
// visible area of its window and the exclusion area text flows around, and
// the page-repeat arithmetic of the page area.

#include <cstdint>

#include "TxTypes.h"

// Replaces the contents of each area given (copies are taken; 0 leaves an
// area alone).
void TxSetAreas(TxDocRef document, TxBlockRef visible, TxBlockRef page, TxBlockRef exclusion);
// Copies the areas into the shapes given.
void TxGetAreas(TxDocRef document, TxBlockRef visible, TxBlockRef page, TxBlockRef exclusion);
// The area shapes themselves, owned by the document.
TxBlockRef TxGetPageArea(TxDocRef document);
TxBlockRef TxGetVisibleArea(TxDocRef document);
TxBlockRef TxGetExclusionArea(TxDocRef document);
// Moves the corners of every visible-area rectangle.
void TxOffsetVisibleArea(TxDocRef document, const TxPoint& topLeft, const TxPoint& bottomRight);
// The areas a move applies to.
enum TxAreaSet : uint32_t { kTxAreaPage = 0x1, kTxAreaVisible = 0x2, kTxAreaExclusion = 0x4 };
void TxOffsetAreas(TxDocRef document, int32_t dh, int32_t dv, uint32_t areas);
// Container index n is rectangle n mod r of page n div r (r rectangles per
// page) when the page area repeats; answers the rectangle index within its
// page and that page's offset.
int32_t TxGetPageOffset(TxDocRef document, int32_t container, TxPoint* offset);
// The page-area rectangle under a document point: with the page area
// repeating, on the page the page search finds (TxFindPageAtPoint).
// Answers whether one holds the point; `container` (may be null) gets the
// rectangle's index within its page and `pageOffset` (may be null) its
// page's offset.
bool TxContainerAtPoint(TxDocRef document, const TxPoint& point, int32_t* container, TxPoint* pageOffset);
// Sets the page and visible areas to single rectangles (null leaves one
// alone), and the text bounds' sides to the page's (TxUpdateTextBounds).
void TxSetAreaRects(TxDocRef document, const TxRect* page, const TxRect* visible);
// The text bounds take the page area's top, left and right; their bottom
// stays the laid-out text's (TxUpdateDocumentBounds).
void TxUpdateTextBounds(TxDocRef document);
// Moves the visible area with the scroll position (defaults: (0, 0) and the
// current scroll position).
void TxSyncVisibleArea(TxDocRef document, const TxPoint* oldPosition, const TxPoint* newPosition);
