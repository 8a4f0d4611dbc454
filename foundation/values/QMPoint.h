#pragma once

// A point: x and y, each a signed 32-bit value.

#include <cstdint>

struct QMPoint {
    int32_t x = 0;
    int32_t y = 0;

    constexpr QMPoint() = default;
    constexpr QMPoint(int32_t inX, int32_t inY) : x(inX), y(inY) {}

    friend constexpr bool operator==(const QMPoint&, const QMPoint&) = default;
};
