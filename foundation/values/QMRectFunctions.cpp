/*
 * Widens one rectangle to take in another, and tests rectangles against a held one, comparing
 * edges in 64 bits.
 */
#include "QMRectFunctions.h"

#include <algorithm>

void QMUnionRect(QMRect& rect, const QMRect& other) {
    if (!rect.HasArea()) {
        rect = other;
        return;
    }
    // Even an `other` without size counts here: 0, 0, 10, 10 joined with an empty rectangle at 20,
    // 5 becomes 20 wide.
    const int64_t left = std::min(rect.Left(), other.Left());
    const int64_t top = std::min(rect.Top(), other.Top());
    const int64_t right = std::max(rect.Right(), other.Right());
    const int64_t bottom = std::max(rect.Bottom(), other.Bottom());
    rect = QMRect(static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right - left),
                  static_cast<int32_t>(bottom - top));
}

bool QMRectTester::Test(const QMRect& rect) const {
    if (fMode == Mode::kOverlaps) return fRect.Intersects(rect);
    return fRect.Left() <= rect.Left() && rect.Right() <= fRect.Right() && fRect.Top() <= rect.Top() &&
           rect.Bottom() <= fRect.Bottom();
}
