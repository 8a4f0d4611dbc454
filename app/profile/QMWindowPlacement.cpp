/*
 * Converts a window placement to and from its text of ten numbers, keeps that text in the
 * application profile, and fits a stored placement to the present screens. Format and Parse must
 * agree on the field order. Parse checks the form of the text only; whether the rectangle is
 * usable is settled in QMFitPlacement.
 */
#include "QMWindowPlacement.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "QMAppProfile.h"

namespace {

constexpr std::string_view kSection = "Settings";
constexpr std::string_view kEntry = "WindowPos";

// At least this much of the window (or all of a smaller one) must lie on a
// screen for the writer to reach its title bar and drag it back.
constexpr int32_t kMinVisible = 50;

// One field: an optionally signed decimal integer, nothing else.
template <class Number>
bool ParseField(std::string_view field, Number& value) {
    if (field.empty()) return false;
    const char* end = field.data() + field.size();
    // from_chars takes no leading space or "+", and no "-" for the two unsigned fields. It reports
    // a number out of range as an error, and stop == end turns down "12x".
    const auto [stop, error] = std::from_chars(field.data(), end, value);
    return error == std::errc() && stop == end;
}

// Ranges that lie apart give a negative difference, which becomes 0; 100 to 900 against 0 to 800
// gives 700.
int64_t Overlap(int32_t a1, int32_t a2, int32_t b1, int32_t b2) {
    return std::max<int64_t>(0, int64_t(std::min(a2, b2)) - int64_t(std::max(a1, b1)));
}

bool ShowsEnoughOn(const QMPlacementRect& window, const QMPlacementRect& screen) {
    const int64_t wide = Overlap(window.left, window.right, screen.left, screen.right);
    const int64_t high = Overlap(window.top, window.bottom, screen.top, screen.bottom);
    // A window from -760 to 40 shows 40 of its 800 on a screen starting at 0, which is too little;
    // one 30 wide must show all 30.
    return wide >= std::min<int64_t>(kMinVisible, window.Width()) &&
           high >= std::min<int64_t>(kMinVisible, window.Height());
}

// The same size (no larger than the screen), centred on the screen.
QMPlacementRect CentredOn(const QMPlacementRect& window, const QMPlacementRect& screen) {
    // A side without a positive size takes the screen's. A window 800 wide on a screen from 0 to
    // 1920 gets left 0 + (1920 - 800) / 2 = 560 and right 1360.
    const int32_t width = window.Width() > 0 ? std::min(window.Width(), screen.Width()) : screen.Width();
    const int32_t height = window.Height() > 0 ? std::min(window.Height(), screen.Height()) : screen.Height();
    const int32_t left = screen.left + (screen.Width() - width) / 2;
    const int32_t top = screen.top + (screen.Height() - height) / 2;
    return {left, top, left + width, top + height};
}

}  // namespace

QMWindowPlacement QMWindowPlacement::OfClosingWindow(const QMPlacementRect& normal, bool maximized) {
    QMWindowPlacement placement;
    placement.flags = maximized ? kRestoreToMaximized : 0;
    placement.showCommand = maximized ? kShowMaximized : kShowNormal;
    placement.normal = normal;
    return placement;
}

std::string QMWindowPlacement::Format() const {
    std::string text;
    // The comma goes before each number but the first, so a default placement reads
    // "0,1,0,0,-1,-1,0,0,0,0".
    const auto add = [&text](auto number) {
        if (!text.empty()) text += ',';
        text += std::to_string(number);
    };
    add(flags);
    add(showCommand);
    for (const int32_t number : {minX, minY, maxX, maxY, normal.left, normal.top, normal.right, normal.bottom})
        add(number);
    return text;
}

std::optional<QMWindowPlacement> QMWindowPlacement::Parse(std::string_view text) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    // Stops at eleven fields, enough to know that there are too many. A trailing comma adds an
    // empty field, which counts here and fails in ParseField.
    while (fields.size() <= 10) {
        const size_t comma = text.find(',', start);
        fields.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (fields.size() != 10) return std::nullopt;
    QMWindowPlacement placement;
    // In the order in which Format writes them, after the flags and the show command.
    int32_t* const numbers[] = {&placement.minX,        &placement.minY,       &placement.maxX,
                                &placement.maxY,        &placement.normal.left, &placement.normal.top,
                                &placement.normal.right, &placement.normal.bottom};
    if (!ParseField(fields[0], placement.flags) || !ParseField(fields[1], placement.showCommand)) return std::nullopt;
    for (size_t i = 0; i < 8; ++i)
        if (!ParseField(fields[i + 2], *numbers[i])) return std::nullopt;
    return placement;
}

QMWindowShowing QMFitPlacement(const QMWindowPlacement& placement, const std::vector<QMPlacementRect>& screens) {
    QMWindowShowing showing;
    // The flags count only in the default case; a normal or maximised command decides by itself.
    switch (placement.showCommand) {
        case QMWindowPlacement::kShowMaximized: showing.maximized = true; break;
        case QMWindowPlacement::kShowNormal: showing.maximized = false; break;
        // Minimised, hidden or any other command: shown as it would be
        // restored.
        default: showing.maximized = (placement.flags & QMWindowPlacement::kRestoreToMaximized) != 0; break;
    }
    showing.normal = placement.normal;
    if (screens.empty()) return showing;
    const bool empty = placement.normal.Width() <= 0 || placement.normal.Height() <= 0;
    // Each screen is judged alone: 30 visible on each of two screens does not add up to the 50
    // needed.
    const bool seen = !empty && std::any_of(screens.begin(), screens.end(), [&](const QMPlacementRect& screen) {
        return ShowsEnoughOn(placement.normal, screen);
    });
    // If either side is empty, the whole rectangle is dropped for a zero one, which CentredOn
    // turns into the full primary screen.
    if (!seen) showing.normal = CentredOn(empty ? QMPlacementRect{} : placement.normal, screens.front());
    return showing;
}

std::optional<QMWindowPlacement> QMWindowPlacementProfile::Read() {
    const std::string text = QMAppProfile::GetString(kSection, kEntry);
    // GetString answers empty for a missing value and for one that is not a text, so both read as
    // no placement.
    if (text.empty()) return std::nullopt;
    return QMWindowPlacement::Parse(text);
}

bool QMWindowPlacementProfile::Write(const QMWindowPlacement& placement) {
    return QMAppProfile::WriteString(kSection, kEntry, placement.Format());
}
