#pragma once

// Lengths between points (72 to the inch), twips (20 to the point) and
// inches. Rectangles convert their edges and take their sizes from the
// converted edges, so that rectangles that touch before a conversion still
// touch after it. Reals round to the nearest integer, halves upward.

#include <cstdint>

#include "QMInchGeometry.h"
#include "QMPoint.h"
#include "QMRect.h"

inline constexpr int32_t kQMPointsPerInch = 72;
inline constexpr int32_t kQMTwipsPerPoint = 20;

// The nearest integer, halves upward (2.5 gives 3, -2.5 gives -2); values
// past the 32-bit range are held at its ends.
int32_t QMRoundHalfUp(double value);

double PointsToInches(int32_t points);
int32_t InchesToPoints(double inches);
int32_t PointsToTwips(int32_t points);
// Truncated toward zero.
int32_t TwipsToPoints(int32_t twips);

QMInchPoint PointToInches(const QMPoint& point);
QMInchRect RectToInches(const QMRect& rect);
QMPoint InchPointToPoints(double x, double y);
// Width and height.
QMPoint InchSizeToPoints(double width, double height);
QMRect InchRectToPoints(const QMInchRect& rect);
QMRect RectToTwips(const QMRect& rect);
QMRect TwipsRectToPoints(const QMRect& rect);
