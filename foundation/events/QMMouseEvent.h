#pragma once

// A mouse press, release or move, in the coordinates of the window that
// received it.

#include <cstdint>
#include <utility>

#include "QMEvent.h"

class QMMouseEvent : public QMEvent {
public:
    // clickCount: 1 for a single press or release, 2 for a double click,
    // more for further rapid clicks. reserved is kept for the callers that
    // pass it (always 0); nothing reads it.
    QMMouseEvent(QMModifiers modifiers, QMClockValue time, int32_t clickCount,
                 std::pair<int32_t, int32_t> location, int32_t reserved = 0);
    // No modifiers, the current clock, location (0, 0), click count 0.
    QMMouseEvent();
    QMMouseEvent(const QMMouseEvent& other);
    QMMouseEvent& operator=(const QMMouseEvent&) = default;
    ~QMMouseEvent() override;

    int32_t GetClickCount() const { return fClickCount; }
    // (x, y).
    std::pair<int32_t, int32_t> GetLocation() const { return {fX, fY}; }
    void SetLocation(int32_t x, int32_t y) {
        fX = x;
        fY = y;
    }

private:
    int32_t fClickCount = 0;
    int32_t fX = 0;
    int32_t fY = 0;
    [[maybe_unused]] int32_t fReserved = 0;
};
