#pragma once

// The laid-out text under a shape: which ranges of the text its line
// pieces put inside the shape.

#include <vector>

#include "TxRuns.h"
#include "TxTypes.h"

// The ranges whose line pieces meet the shape (each piece taken one unit
// in from its edges, so a neighbour that only touches the shape is left
// out), in text order, ranges that touch joined. Where the shape takes in
// only part of a piece the range ends at the offsets hit testing finds at
// the edges of the part. Every block the shape meets is laid out first.
std::vector<TxRange> TxGetTextRangesInShape(TxDocRef document, TxBlockRef shape);
