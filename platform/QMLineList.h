#pragma once

// An ordered list of line segments, each drawn from its first point to its
// second.

#include <utility>
#include <vector>

#include "QMPoint.h"

using QMLineSegment = std::pair<QMPoint, QMPoint>;
using QMLineList = std::vector<QMLineSegment>;

// The segments that join the points in order: none for fewer than two.
inline QMLineList QMPolylineSegments(const std::vector<QMPoint>& points) {
    QMLineList lines;
    for (size_t i = 1; i < points.size(); ++i) lines.emplace_back(points[i - 1], points[i]);
    return lines;
}
