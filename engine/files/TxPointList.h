#pragma once

// A document's point list: points the program keeps with the document and
// the file saves with it (kTxKeyPointList).

#include <vector>

#include "TxTypes.h"

std::vector<TxPoint> TxGetPointList(TxDocRef document);
// Replaces the list; an empty list disposes of it.
void TxSetPointList(TxDocRef document, const std::vector<TxPoint>& points);
