#pragma once

// The arithmetic of a text window's pointer input and zoom, kept apart from
// any window system so every platform window counts clicks, turns the wheel
// and fits the page the same way.

#include <cstdint>

// Counts a run of presses: a press is the next click of the run (2 for a
// word, 3 for a paragraph) when it comes within the double-click time of
// the previous press and the sum of its horizontal and vertical distance
// from it is under 5 pixels; otherwise it starts a new run at 1.
class QMClickCounter {
public:
    static constexpr int32_t kSlop = 5;

    // `timeMs` is the press time on a millisecond clock; answers its count.
    int32_t Press(int64_t timeMs, int32_t x, int32_t y, int64_t doubleClickMs);
    // A press that started a drag of the selection: a run of one.
    void PressWithoutCount(int64_t timeMs, int32_t x, int32_t y);
    // Whether a press there and then would continue the run.
    bool IsRepeat(int64_t timeMs, int32_t x, int32_t y, int64_t doubleClickMs) const;
    int32_t Count() const { return fCount; }

private:
    int32_t fCount = 0;
    int64_t fLastTime = 0;
    int32_t fLastX = 0;
    int32_t fLastY = 0;
    bool fHavePress = false;
};

// The pixels one wheel turn scrolls (positive: toward the end). `delta`
// is in eighths of a degree, 120 a notch, positive turning toward the
// start; `lines` is the system's wheel-scroll-lines setting (-1: by
// pages); `unitPixels` is the pixel height of one scroll unit. Half of
// the lines' (or of two units', when scrolling by pages) distance,
// rounded toward zero.
int32_t QMWheelScrollPixels(int32_t delta, int32_t lines, int32_t unitPixels);

// The zoom that fits the page area across the window: the window's width
// over the page's (plus a quarter inch when the page is centred), in whole
// percent, never below 50.
inline constexpr int32_t kQMMinimumPageWidthZoom = 50;
int32_t QMPageWidthZoom(int32_t windowWidth, int32_t pageWidthPoints, bool centred);
