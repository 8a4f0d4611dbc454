#pragma once

// Two small rectangle tools used with shapes.

#include "QMRect.h"

// Makes `rect` the smallest rectangle around itself and `other`, or simply
// `other` when `rect` has no positive width or height.
void QMUnionRect(QMRect& rect, const QMRect& other);

// Answers for a given rectangle whether it lies inside the held one (edges
// may touch) or, for a tester that does not ask for containment, whether it
// overlaps the held one.
class QMRectTester {
public:
    enum class Mode { kOverlaps, kContains };

    QMRectTester(const QMRect& rect, Mode mode) : fRect(rect), fMode(mode) {}

    bool Test(const QMRect& rect) const;

private:
    QMRect fRect;
    Mode fMode;
};
