#pragma once

// Where the main window was when it was last closed, kept in the
// application profile as "Settings"/"WindowPos": ten decimal numbers
// separated by commas,
//
//   flags, show command, minimised x, y, maximised x, y,
//   normal left, top, right, bottom
//
// flags 2 means "restore to maximised"; show command 1 is a normal window,
// 3 a maximised one. The minimised and maximised positions are kept for the
// stored form only. A value that is not exactly ten numbers counts as
// missing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct QMPlacementRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    friend bool operator==(const QMPlacementRect&, const QMPlacementRect&) = default;
};

struct QMWindowPlacement {
    static constexpr uint32_t kRestoreToMaximized = 2;
    static constexpr uint32_t kShowNormal = 1;
    static constexpr uint32_t kShowMinimized = 2;
    static constexpr uint32_t kShowMaximized = 3;

    uint32_t flags = 0;
    uint32_t showCommand = kShowNormal;
    int32_t minX = 0;
    int32_t minY = 0;
    int32_t maxX = -1;
    int32_t maxY = -1;
    QMPlacementRect normal;

    // The placement of a window as it is closed: its normal rectangle, and
    // whether it is maximised now (the flags then ask to restore it so).
    static QMWindowPlacement OfClosingWindow(const QMPlacementRect& normal, bool maximized);

    std::string Format() const;
    // Nothing unless the text is exactly ten numbers.
    static std::optional<QMWindowPlacement> Parse(std::string_view text);

    friend bool operator==(const QMWindowPlacement&, const QMWindowPlacement&) = default;
};

// How the window is to be shown from a stored placement, on the screens
// there are now (their usable areas, the primary first).
struct QMWindowShowing {
    bool maximized = false;
    QMPlacementRect normal;
};

// A stored placement never leaves the window out of sight: a minimised or
// hidden show command opens it normally (maximised when it was maximised
// before being minimised), and a normal rectangle that is empty or shows
// too little of itself on every screen is moved onto the primary screen,
// no larger than that screen. Without screens the rectangle stays.
QMWindowShowing QMFitPlacement(const QMWindowPlacement& placement, const std::vector<QMPlacementRect>& screens);

// The profile value: "Settings"/"WindowPos" under the program's settings.
namespace QMWindowPlacementProfile {
std::optional<QMWindowPlacement> Read();
// False when the settings file could not be written.
bool Write(const QMWindowPlacement& placement);
}  // namespace QMWindowPlacementProfile
