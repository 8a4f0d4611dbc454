#pragma once

// A document's selection as it is stored: a list of selection points in
// which range i holds elements 2i and 2i+1 (the fixed end first while a
// range is tracked), and a range count; with no range, element 0 is the
// caret. The list never holds fewer than two points.

#include <cstdint>
#include <functional>
#include <vector>

#include "TxRuns.h"
#include "TxSelectPoint.h"
#include "TxTypes.h"

int32_t TxGetSelectionCount(TxDocRef document);

// Every point of the list (at least two).
std::vector<TxSelectPoint> TxGetSelectPoints(TxDocRef document);
// Replaces the list and the range count; the list is padded to two points
// and to two per range.
void TxSetSelectPoints(TxDocRef document, std::vector<TxSelectPoint> points, int32_t rangeCount);
// Calls `change` on every point of the list, in place.
void TxForEachSelectPoint(TxDocRef document, const std::function<void(TxSelectPoint&)>& change);

// The caret (element 0) as stored.
TxSelectPoint TxGetCaretPoint(TxDocRef document);

// Makes the selection a caret at the offset (resolved into the text)
// without drawing. The anchor becomes the caret; when the caret moved, its
// point needs locating and the cached caret point is forgotten.
void TxCollapseSelection(TxDocRef document, int32_t offset);

// The selected ranges as TxGetRangeList answers them (TxRuns.h); a caret
// gives none, or with `withCarets` one empty range at the caret.
std::vector<TxRange> TxGetSelectionList(TxDocRef document, bool withCarets);

// Every point at or after `from` needs locating.
void TxMarkSelectionToLocate(TxDocRef document, int32_t from);
