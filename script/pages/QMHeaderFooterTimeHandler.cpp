/*
 * Gathers change notifications into one delayed margin refresh, keeping for each kind of change
 * the lowest offset reported since its last redraw.
 */
#include "QMHeaderFooterTimeHandler.h"

#include "QMProcessClock.h"

namespace {

void Lower(int32_t& from, int32_t offset) {
    // A negative from means nothing is recorded: -1 lowered by 40 becomes 40, and a later 90
    // leaves it there.
    if (offset >= 0 && (from < 0 || offset < from)) from = offset;
}

}  // namespace

void QMHeaderFooterTimeHandler::NotifyChanged(int32_t flags) {
    if ((flags & (1 | 4)) == 0 || fPending) return;
    fPending = true;
    ScheduleOnce(this, QMProcessClock::Now() + kDelay);
}

void QMHeaderFooterTimeHandler::LowerLockRelayoutFrom(int32_t offset) { Lower(fLockRelayoutFrom, offset); }
void QMHeaderFooterTimeHandler::LowerRepaginatedFrom(int32_t offset) { Lower(fRepaginatedFrom, offset); }

void QMHeaderFooterTimeHandler::TimeElapsed() {
    // Cleared before the activity test, so that a change after a skipped refresh can schedule
    // another.
    fPending = false;
    if (!fTarget.IsActive()) return;
    if (fLockRelayoutFrom != -1) {
        fTarget.InvalidatePageMarginAreas(QMMarginRedraw::kLocked, fLockRelayoutFrom);
        fLockRelayoutFrom = -1;
    }
    if (fRepaginatedFrom != -1) {
        fTarget.InvalidatePageMarginAreas(QMMarginRedraw::kRepaginated, fRepaginatedFrom);
        fTarget.InvalidatePageMarginAreas(QMMarginRedraw::kBottomLine, fRepaginatedFrom);
        fRepaginatedFrom = -1;
    }
}
