/*
 * Switches a pane's display mode and scrolls back by the distance the switch moved the view, or
 * only shows the mode in the menu.
 */
#include "QMChangeDisplayModeCommand.h"

#include <algorithm>
#include <cmath>

#include "QMCommandUIObject.h"

int32_t QMChangeDisplayModeCommand::ScrollCorrection(int32_t before, int32_t after, int32_t zoomPercent) {
    // The clamp keeps the divisor above zero. At 50% zoom, a move from 300 to 100 gives 200 / 0.5
    // = 400.
    const double zoom = std::clamp(zoomPercent, 1, 32767) / 100.0;
    return static_cast<int32_t>(std::lround((static_cast<double>(before) - after) / zoom));
}

bool QMChangeDisplayModeCommand::Execute() {
    if (fPane.GetDisplayMode() == fMode) return true;
    if (fPane.IsShared() || !fPane.AcceptsDisplayMode(fMode)) return true;
    // Must be read before the switch, since SetDisplayMode and ScrollSelectionIntoView may both
    // move the view.
    const int32_t before = fPane.GetVerticalScroll();
    fPane.SetDisplayMode(fMode);
    fPane.ScrollSelectionIntoView();
    fPane.ScrollBy(ScrollCorrection(before, fPane.GetVerticalScroll(), fPane.GetZoom()));
    return true;
}

bool QMChangeDisplayModeCommand::UpdateCommandUI(QMCommandUIObject& item) {
    item.Enable(!fPane.IsShared() && fPane.AcceptsDisplayMode(fMode));
    item.SetCheck(fPane.GetDisplayMode() == fMode);
    return true;
}

bool QMDisabledChangeDisplayModeCommand::UpdateCommandUI(QMCommandUIObject& item) {
    item.Enable(false);
    item.SetCheck(fPane.GetDisplayMode() == fMode);
    return true;
}
