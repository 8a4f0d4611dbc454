/*
 * Forwards palette operations to the platform window and adds two things of its own: fitting the
 * frame to a work area before showing, and storing the visibility after showing or hiding.
 */
#include "QMFloatingPalette.h"

#include <algorithm>

#include "QMFloatingPaletteImp.h"
#include "QMGraphics.h"
#include "QMPreference.h"

bool QMFloatingPalette::IsVisible() { return GetImp().IsVisible(); }

QMRect& QMFloatingPalette::GetFrame(QMRect& out) {
    GetImp().GetFrame(out);
    return out;
}

void QMFloatingPalette::SetFrame(const QMRect& frame) { GetImp().SetFrame(frame); }

QMRect& QMFloatingPalette::GetDefaultFrame(QMRect& out) {
    GetImp().GetDefaultFrame(out);
    return out;
}

void QMFloatingPalette::Show() {
    // Done before the window appears, so it does not show up off screen and then jump.
    ConstrainToScreen();
    GetImp().Show();
    // Stores what the window reports after the call, not an assumed true.
    SaveVisibility(IsVisible());
}

void QMFloatingPalette::Hide() {
    GetImp().Hide();
    SaveState();
}

void QMFloatingPalette::SaveState() { SaveVisibility(IsVisible()); }

void QMFloatingPalette::Focus() { GetImp().SetFocus(); }

bool QMFloatingPalette::HasFocus() { return GetImp().HasFocus(); }

void QMFloatingPalette::SaveVisibility(bool visible) { QMPreference().SetBool(GetVisibilityPrefName(), visible); }

QMRect QMFloatingPalette::ConstrainFrame(const QMRect& frame, const QMRect& screen) {
    // A work area without any extent cannot hold the frame, so it goes to the origin at its own
    // size.
    if (screen.width < 1 || screen.height < 1) return QMRect(0, 0, frame.width, frame.height);
    const auto axis = [](int32_t at, int32_t size, int32_t low, int32_t extent, bool overlapping, int32_t& place,
                         int32_t& length) {
        // Summed in 64 bits because position plus size can exceed the 32-bit range.
        const int64_t high = int64_t{low} + extent;
        if (!overlapping) {
            if (at < low) place = low;
            else if (at < high) place = at;
            else place = static_cast<int32_t>(low + std::max<int64_t>(int64_t{extent} - size, 0));
        } else {
            place = std::max(at, low);
        }
        length = size;
        // With a work area from 0 to 1000, a frame at 900 of width 200 would end at 1100 and moves
        // to 800. One at 100 of width 1200 shrinks to 1000 and moves to 0.
        if (int64_t{place} + size > high) {
            length = std::min(size, extent);
            place = static_cast<int32_t>(high - length);
        }
    };
    const bool overlapping = frame.Intersects(screen);
    QMRect placed;
    axis(frame.x, frame.width, screen.x, screen.width, overlapping, placed.x, placed.width);
    axis(frame.y, frame.height, screen.y, screen.height, overlapping, placed.y, placed.height);
    return placed;
}

void QMFloatingPalette::ConstrainToScreen() {
    QMRect frame;
    GetFrame(frame);
    const QMRect placed = ConstrainFrame(frame, QMGraphics::FindMonitorWorkArea(frame));
    if (!(placed == frame)) SetFrame(placed);
}
