#pragma once

// Scaling shapes and rectangles about a document's device origin, as when
// the layers above zoom a document's areas.

#include <cstdint>

#include "TxTypes.h"

// Scales every rectangle of the shape by numerator / denominator about the
// document's device origin (each coordinate's distance from the origin is
// scaled, rounded half away from zero), then recomputes the bounds. A zero
// denominator fails with 524.
void TxScaleShapeAbout(TxDocRef document, TxBlockRef shape, int32_t numerator, int32_t denominator);
// The same for one rectangle.
void TxScaleRectAbout(TxDocRef document, TxRect* rect, int32_t numerator, int32_t denominator);
