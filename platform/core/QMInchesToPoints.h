#pragma once

// Inches to points (72 to the inch), rounded half away from zero.

#include <cmath>
#include <cstdint>

inline int32_t InchesToPoints(double inches) { return static_cast<int32_t>(std::lround(inches * 72.0)); }
