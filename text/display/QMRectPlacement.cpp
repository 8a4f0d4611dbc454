#include "QMRectPlacement.h"

#include <algorithm>
#include <cstdint>

namespace {

// The low edge of [low, low + size) moved the least into [from, from + room).
int32_t LeastInside(int32_t low, int32_t size, int32_t from, int32_t room) {
    if (low < from) return from;
    const int64_t overshoot = int64_t{low} + size - (int64_t{from} + room);
    if (overshoot <= 0) return low;
    // A rectangle larger than the bounds stops at their low edge.
    return static_cast<int32_t>(std::max<int64_t>(int64_t{low} - overshoot, from));
}

}  // namespace

QMRect MoveRectInside(const QMRect& rect, const QMRect& bounds) {
    return QMRect(LeastInside(rect.x, rect.width, bounds.x, bounds.width),
                  LeastInside(rect.y, rect.height, bounds.y, bounds.height), rect.width, rect.height);
}

QMRect CenterRectInWorkArea(const QMRect& rect, const QMRect& workArea, QMVerticalPlace place) {
    const int32_t divisor = place == QMVerticalPlace::kUpperThird ? 3 : 2;
    return QMRect((workArea.width - rect.width) / 2, (workArea.height - rect.height) / divisor, rect.width,
                  rect.height);
}
