/*
 * Converts lengths, points and rectangles between the three units. Inches become points through
 * QMRoundHalfUp, which also clamps, while twips become points by integer division. The point and
 * rectangle forms are built from these length conversions, so a change of rounding there reaches
 * them too.
 */
#include "QMUnitConversions.h"

#include <cmath>
#include <limits>

int32_t QMRoundHalfUp(double value) {
    const double rounded = std::floor(value + 0.5);
    // The test is negated so that a NaN, which fails any ordered comparison, also ends here and
    // does not reach the cast.
    if (!(rounded > std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (rounded >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(rounded);
}

double PointsToInches(int32_t points) { return points / double(kQMPointsPerInch); }

int32_t InchesToPoints(double inches) { return QMRoundHalfUp(inches * kQMPointsPerInch); }

int32_t PointsToTwips(int32_t points) { return points * kQMTwipsPerPoint; }

int32_t TwipsToPoints(int32_t twips) { return twips / kQMTwipsPerPoint; }

QMInchPoint PointToInches(const QMPoint& point) { return {PointsToInches(point.x), PointsToInches(point.y)}; }

QMInchRect RectToInches(const QMRect& rect) {
    const double left = PointsToInches(rect.x);
    const double top = PointsToInches(rect.y);
    return {left, top, (rect.Right()) / double(kQMPointsPerInch) - left,
            (rect.Bottom()) / double(kQMPointsPerInch) - top};
}

QMPoint InchPointToPoints(double x, double y) { return QMPoint(InchesToPoints(x), InchesToPoints(y)); }

QMPoint InchSizeToPoints(double width, double height) { return InchPointToPoints(width, height); }

QMRect InchRectToPoints(const QMInchRect& rect) {
    // With left and width both 0.02 inches, the edges are 1.44 and 2.88 points and round to 1 and
    // 3, giving width 2; rounding the width alone would give 1.
    const int32_t left = InchesToPoints(rect.left);
    const int32_t top = InchesToPoints(rect.top);
    return QMRect(left, top, InchesToPoints(rect.GetRight()) - left, InchesToPoints(rect.GetBottom()) - top);
}

QMRect RectToTwips(const QMRect& rect) {
    // Multiplying loses no fraction, so sizes can be converted directly and touching edges still
    // meet.
    return QMRect(PointsToTwips(rect.x), PointsToTwips(rect.y), PointsToTwips(rect.width),
                  PointsToTwips(rect.height));
}

QMRect TwipsRectToPoints(const QMRect& rect) {
    const int32_t left = TwipsToPoints(rect.x);
    const int32_t top = TwipsToPoints(rect.y);
    return QMRect(left, top, int32_t(rect.Right() / kQMTwipsPerPoint) - left,
                  int32_t(rect.Bottom() / kQMTwipsPerPoint) - top);
}
