#pragma once

// Sizes of the ruler's tab markers: the well that holds the marker to drag
// a new tab stop from is the marker with 6 units of room on each axis.

#include "QMPoint.h"

inline constexpr QMPoint kQMTabMarkerSize{8, 6};
inline constexpr QMPoint kQMTabWellSize{kQMTabMarkerSize.x + 6, kQMTabMarkerSize.y + 6};
