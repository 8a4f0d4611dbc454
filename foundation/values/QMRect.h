#pragma once

// The shared rectangle: x, y, width and height, each a signed 32-bit value.
// The text engine's rectangles are top, left, bottom, right; the streams
// write x, y, right, bottom. Both edges are computed in 64 bits where a sum
// could pass the 32-bit range.

#include <cstdint>

struct QMRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    constexpr QMRect() = default;
    constexpr QMRect(int32_t inX, int32_t inY, int32_t inWidth, int32_t inHeight)
        : x(inX), y(inY), width(inWidth), height(inHeight) {}

    constexpr int64_t Left() const { return x; }
    constexpr int64_t Top() const { return y; }
    constexpr int64_t Right() const { return int64_t{x} + width; }
    constexpr int64_t Bottom() const { return int64_t{y} + height; }

    // True when the rectangle has a positive width and height.
    constexpr bool HasArea() const { return width > 0 && height > 0; }

    // True when both rectangles have a non-zero width and height and their
    // insides overlap; rectangles that only share an edge do not intersect.
    constexpr bool Intersects(const QMRect& other) const {
        if (width == 0 || height == 0 || other.width == 0 || other.height == 0) return false;
        return Left() < other.Right() && other.Left() < Right() && Top() < other.Bottom() &&
               other.Top() < Bottom();
    }

    // The part both rectangles cover; an empty rectangle when they do not
    // overlap.
    constexpr QMRect Intersection(const QMRect& other) const {
        const int64_t left = Left() > other.Left() ? Left() : other.Left();
        const int64_t top = Top() > other.Top() ? Top() : other.Top();
        const int64_t right = Right() < other.Right() ? Right() : other.Right();
        const int64_t bottom = Bottom() < other.Bottom() ? Bottom() : other.Bottom();
        if (left >= right || top >= bottom) return {};
        return QMRect(int32_t(left), int32_t(top), int32_t(right - left), int32_t(bottom - top));
    }

    friend constexpr bool operator==(const QMRect&, const QMRect&) = default;
};
