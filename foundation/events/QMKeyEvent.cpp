/*
 * Each constructor sets the key kind in its body, after the base constructor has stamped the event
 * as plain.
 */
#include "QMKeyEvent.h"

QMKeyEvent::QMKeyEvent(QMModifiers modifiers, QMClockValue time, const QMKey& key)
    : QMEvent(modifiers, time), fKey(key) {
    SetLastEventKind(kKeyEvent);
}

QMKeyEvent::QMKeyEvent(const QMKey& key) : fKey(key) { SetLastEventKind(kKeyEvent); }

QMKeyEvent::QMKeyEvent(const QMKeyEvent& other) : QMEvent(other), fKey(other.fKey) {
    SetLastEventKind(kKeyEvent);
}

QMKeyEvent::~QMKeyEvent() = default;
