/*
 * Checks that a rectangle is moved inside bounds or centred in a work area without changing its
 * size.
 */
#include "QMRectPlacement.h"

#include <gtest/gtest.h>

namespace {

// Where both edges cannot fit, the left or top edge wins, each axis on its own.
TEST(QMRectPlacement, ARectangleMovesTheLeastDistanceInsideItsBounds) {
    const QMRect bounds(0, 0, 800, 600);
    struct Case {
        QMRect rect;
        QMRect placed;
    } cases[] = {
        {{100, 100, 50, 50}, {100, 100, 50, 50}},  // already inside
        {{-30, -10, 50, 50}, {0, 0, 50, 50}},      // above and left
        {{780, 590, 50, 50}, {750, 550, 50, 50}},  // below and right
        {{-50, 700, 900, 700}, {0, 0, 900, 700}},  // larger than the bounds: top and left edges
        {{200, 100, 900, 50}, {0, 100, 900, 50}},
    };
    for (const Case& c : cases) EXPECT_EQ(MoveRectInside(c.rect, bounds), c.placed) << c.rect.x << "," << c.rect.y;
}

TEST(QMRectPlacement, CentringMeasuresFromZeroAndCanStandInTheUpperThird) {
    const QMRect workArea(100, 40, 1000, 700);
    // The work area's origin is not added: (1000 - 400) / 2 and (700 - 100) / 2 both give 300,
    // while the upper third gives 600 / 3 = 200.
    EXPECT_EQ(CenterRectInWorkArea(QMRect(5, 5, 400, 100), workArea, QMVerticalPlace::kCentre),
              QMRect(300, 300, 400, 100));
    EXPECT_EQ(CenterRectInWorkArea(QMRect(5, 5, 400, 100), workArea, QMVerticalPlace::kUpperThird),
              QMRect(300, 200, 400, 100));
}

}  // namespace
