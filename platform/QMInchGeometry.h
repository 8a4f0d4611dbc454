#pragma once

// Points and rectangles in inches, the real-valued forms page layout works
// in. A rectangle is left, top, width and height.

struct QMInchPoint {
    double x = 0;
    double y = 0;

    double GetX() const { return x; }
    double GetY() const { return y; }

    friend constexpr bool operator==(const QMInchPoint&, const QMInchPoint&) = default;
};

struct QMInchRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    double GetLeft() const { return left; }
    double GetTop() const { return top; }
    double GetWidth() const { return width; }
    double GetHeight() const { return height; }
    double GetRight() const { return left + width; }
    double GetBottom() const { return top + height; }

    friend constexpr bool operator==(const QMInchRect&, const QMInchRect&) = default;
};
