#include "QMTextWindowInput.h"

#include <algorithm>
#include <cstdlib>

bool QMClickCounter::IsRepeat(int64_t timeMs, int32_t x, int32_t y, int64_t doubleClickMs) const {
    if (!fHavePress) return false;
    // Compared without sign, so a clock that went back is no repeat either.
    const uint64_t elapsed = static_cast<uint64_t>(timeMs - fLastTime);
    const int32_t distance = std::abs(x - fLastX) + std::abs(y - fLastY);
    return elapsed <= static_cast<uint64_t>(doubleClickMs) && distance < kSlop;
}

int32_t QMClickCounter::Press(int64_t timeMs, int32_t x, int32_t y, int64_t doubleClickMs) {
    fCount = IsRepeat(timeMs, x, y, doubleClickMs) ? fCount + 1 : 1;
    fLastTime = timeMs;
    fLastX = x;
    fLastY = y;
    fHavePress = true;
    return fCount;
}

void QMClickCounter::PressWithoutCount(int64_t timeMs, int32_t x, int32_t y) {
    fCount = 1;
    fLastTime = timeMs;
    fLastX = x;
    fLastY = y;
    fHavePress = true;
}

int32_t QMWheelScrollPixels(int32_t delta, int32_t lines, int32_t unitPixels) {
    // Turning toward the start (a positive delta) scrolls up: negative pixels.
    const int32_t direction = delta >= 0 ? -1 : 1;
    int64_t amount = 0;
    if (lines == -1) {
        amount = int64_t(direction) * 2 * unitPixels;
    } else {
        const int64_t units = (int64_t(std::abs(delta)) * lines + 60) / 120;  // rounded, as a multiply-divide
        amount = units * direction * unitPixels;
    }
    return static_cast<int32_t>(amount / 2);
}

int32_t QMPageWidthZoom(int32_t windowWidth, int32_t pageWidthPoints, bool centred) {
    // A quarter inch of margin beside a centred page, in whole points.
    const int32_t extra = centred ? 18 : 0;
    const int32_t width = pageWidthPoints + extra;
    if (width <= 0 || windowWidth <= 0) return kQMMinimumPageWidthZoom;
    const int64_t zoom = int64_t(windowWidth) * 100 / width;
    return static_cast<int32_t>(std::max<int64_t>(zoom, kQMMinimumPageWidthZoom));
}
