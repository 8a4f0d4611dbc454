#pragma once

// Redraws the page margins (header, footer and the MORE/CONTINUED lines)
// a quarter second after a change that moved page breaks, once per burst
// of changes. The pagination lowers the two offsets from which margins
// changed; a refresh while the text is inactive keeps them for later.

#include <cstdint>

#include "QMTimeHandler.h"

enum class QMMarginRedraw : int32_t { kLocked = 0, kRepaginated = 1, kBottomLine = 2 };

// What the refresh asks of its script text.
class QMMarginRedrawTarget {
public:
    virtual ~QMMarginRedrawTarget() = default;
    virtual bool IsActive() const = 0;
    virtual void InvalidatePageMarginAreas(QMMarginRedraw kind, int32_t position) = 0;
};

class QMHeaderFooterTimeHandler : public QMTimeHandler {
public:
    static constexpr int32_t kDelay = 250;  // ms

    explicit QMHeaderFooterTimeHandler(QMMarginRedrawTarget& target)
        : QMTimeHandler([this] { TimeElapsed(); }), fTarget(target) {}

    // A change notification: flags 1 or 4 schedule the refresh unless one
    // is pending (a pending refresh keeps its time).
    void NotifyChanged(int32_t flags);
    void LowerLockRelayoutFrom(int32_t offset);
    void LowerRepaginatedFrom(int32_t offset);
    bool IsPending() const { return fPending; }
    int32_t GetLockRelayoutFrom() const { return fLockRelayoutFrom; }
    int32_t GetRepaginatedFrom() const { return fRepaginatedFrom; }

    // The refresh itself: the margins changed since the last one are
    // redrawn on an active text.
    void TimeElapsed();

private:
    QMMarginRedrawTarget& fTarget;
    bool fPending = false;
    int32_t fLockRelayoutFrom = -1;
    int32_t fRepaginatedFrom = -1;
};
