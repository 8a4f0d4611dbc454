#pragma once

// How a shape is filled: a colour, or nothing at all when hollow. The
// pattern value is kept and copied for the callers that set one.

#include <cstdint>

#include "QMColor.h"

class QMBrush {
public:
    // A solid brush of the colour.
    constexpr QMBrush(const QMColor& color, int32_t pattern) : fColor(color), fPattern(pattern) {}
    // A black brush that is hollow or not.
    constexpr QMBrush(bool hollow, int32_t pattern) : fHollow(hollow), fPattern(pattern) {}

    QMColor GetColor() const { return fColor; }
    bool IsHollow() const { return fHollow; }
    void SetHollow(bool hollow) { fHollow = hollow; }
    int32_t GetPattern() const { return fPattern; }
    void SetPattern(int32_t pattern) { fPattern = pattern; }

private:
    QMColor fColor;
    bool fHollow = false;
    int32_t fPattern = 0;
};

// Passed to drawing calls that must not fill.
inline constexpr QMBrush kQMHollowBrush{true, 0};
