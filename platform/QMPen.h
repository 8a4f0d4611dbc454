#pragma once

// How a line or an outline is drawn: its width in the surface's units, a
// colour and a pattern value that is kept and copied but not drawn. The
// height is used only as the frame height of a region's outline.

#include <cstdint>

#include "QMColor.h"
#include "QMPoint.h"

class QMPen {
public:
    // One unit wide and high.
    constexpr QMPen(const QMColor& color, int32_t pattern) : fColor(color), fPattern(pattern) {}
    constexpr QMPen(int32_t width, int32_t height, const QMColor& color, int32_t pattern)
        : fWidth(width), fHeight(height), fColor(color), fPattern(pattern) {}

    // Width and height.
    QMPoint GetSize() const { return QMPoint(fWidth, fHeight); }
    int32_t GetWidth() const { return fWidth; }
    int32_t GetHeight() const { return fHeight; }
    QMColor GetColor() const { return fColor; }
    void SetColor(const QMColor& color) { fColor = color; }
    int32_t GetPattern() const { return fPattern; }
    void SetPattern(int32_t pattern) { fPattern = pattern; }

private:
    int32_t fWidth = 1;
    int32_t fHeight = 1;
    QMColor fColor;
    int32_t fPattern = 0;
};
