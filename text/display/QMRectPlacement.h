#pragma once

// Placing rectangles (x, y, width, height) inside others: windows onto the
// screen's work area, a range's rectangle inside a view.

#include "QMRect.h"

// Moved, never resized, by the least distance that puts it inside the
// bounds; a rectangle larger than the bounds ends at their top or left.
QMRect MoveRectInside(const QMRect& rect, const QMRect& bounds);

// Where a rectangle of the same size stands centred in the work area's
// width and at half (or with kUpperThird a third) of the room left in its
// height, measured from 0 rather than from the work area's origin.
enum class QMVerticalPlace { kCentre, kUpperThird };
QMRect CenterRectInWorkArea(const QMRect& rect, const QMRect& workArea, QMVerticalPlace place);
