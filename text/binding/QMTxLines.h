#pragma once

// Lookups over the engine's laid-out lines that the engine does not offer
// as calls of its own yet: the line holding an offset, the text on a page
// and the offset at a point.

#include <cstdint>

#include "QMGenericRange.h"
#include "QMPoint.h"
#include "TxTypes.h"

// The line holding the offset (a caret between two lines belongs to the
// later one); the paragraph when the text has no laid-out lines.
QMGenericRange<int> QMTxFindLine(TxDocRef document, int32_t offset);

// The text whose lines lie in container (page) `pageIndex`: from its
// first line to the first line of the next page, or the text end. A page
// past the last answers the last block's last line to the text end.
QMGenericRange<int> QMTxFindPageText(TxDocRef document, int32_t pageIndex);

// The offset under a window point, without the device origin; points
// outside the text clamp into it.
int32_t QMTxOffsetAtPoint(TxDocRef document, const QMPoint& point);
