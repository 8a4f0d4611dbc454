/*
 * Pins the report measurements in points, 72 to the inch, and how InchesToPoints rounds half
 * points.
 */
#include "QMReportMeasurements.h"

#include <gtest/gtest.h>

TEST(QMReportMeasurements, FromInches) {
    EXPECT_EQ(QMReportIndent(), 18);
    EXPECT_EQ(QMReportOneInch(), 72);
    EXPECT_EQ(QMReportTextWidth(), 540);
    // Halves round upward.
    EXPECT_EQ(InchesToPoints(1.0 / 144), 1);
    // This is -0.5 point, which goes up to 0 and not to -1.
    EXPECT_EQ(InchesToPoints(-1.0 / 144), 0);
}
