/*
 * Carries the click count and position of a mouse event. Each constructor, the copying one
 * included, sets the mouse kind after the base constructor has stamped a plain one, so the last
 * event reads as mouse input.
 */
#include "QMMouseEvent.h"

QMMouseEvent::QMMouseEvent(QMModifiers modifiers, QMClockValue time, int32_t clickCount,
                           std::pair<int32_t, int32_t> location, int32_t reserved)
    : QMEvent(modifiers, time),
      fClickCount(clickCount),
      fX(location.first),
      fY(location.second),
      fReserved(reserved) {
    SetLastEventKind(kMouseEvent);
}

QMMouseEvent::QMMouseEvent() { SetLastEventKind(kMouseEvent); }

QMMouseEvent::QMMouseEvent(const QMMouseEvent& other)
    : QMEvent(other), fClickCount(other.fClickCount), fX(other.fX), fY(other.fY), fReserved(other.fReserved) {
    SetLastEventKind(kMouseEvent);
}

QMMouseEvent::~QMMouseEvent() = default;
