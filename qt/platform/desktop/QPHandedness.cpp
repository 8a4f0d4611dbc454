#include "QPHandedness.h"

#include "QMPreference.h"
#include "QMPreferenceKeys.h"

namespace {

// The desktops have no menu-drop alignment setting; menus open to the
// right of the point, as Qt places them.
constexpr bool kSystemMenusRightAligned = false;

}  // namespace

bool QPIsTabletPC() { return false; }

int32_t QPGetHandedness() {
    int32_t handedness = QMPrefKeys::kHandednessDefault;
    QMPreference().GetInt(QMPrefKeys::kHandedness, handedness);
    return handedness;
}

void QPSetHandedness(int32_t handedness) { QMPreference().SetInt(QMPrefKeys::kHandedness, handedness); }

bool QPMenusDropRightAligned(bool tablet, int32_t handedness, bool systemRightAligned) {
    if (tablet && (handedness == 0 || handedness == 1)) return handedness == 1;
    return systemRightAligned;
}

// The preference is read only on a tablet, where it matters.
bool QPMenusDropRightAligned() {
    const bool tablet = QPIsTabletPC();
    return QPMenusDropRightAligned(tablet, tablet ? QPGetHandedness() : QMPrefKeys::kHandednessDefault,
                                   kSystemMenusRightAligned);
}

bool QPScrollBarOnLeft(bool tablet, int32_t handedness, bool systemRightAligned) {
    if (!tablet) return false;
    return handedness == 0 || (handedness == QMPrefKeys::kHandednessDefault && !systemRightAligned);
}

bool QPScrollBarOnLeft() {
    const bool tablet = QPIsTabletPC();
    return QPScrollBarOnLeft(tablet, tablet ? QPGetHandedness() : QMPrefKeys::kHandednessDefault,
                             kSystemMenusRightAligned);
}

QPoint QPMenuDropPoint(const QPoint& at, int menuWidth) {
    return QPMenusDropRightAligned() ? QPoint(at.x() - menuWidth, at.y()) : at;
}
