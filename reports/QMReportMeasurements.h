#pragma once

// Measurements the reports lay themselves out with, in points.

#include <cstdint>

#include "QMUnitConversions.h"

// The indent of the scene, location, character and statistics reports.
inline int32_t QMReportIndent() { return InchesToPoints(0.25); }
// The defaults of the report element preferences.
inline int32_t QMReportOneInch() { return InchesToPoints(1.0); }
inline int32_t QMReportTextWidth() { return InchesToPoints(7.5); }
