/*
 * Constructs key events from a key with or without modifiers and time; all constructors here,
 * copying included, report kKeyEvent through SetLastEventKind.
 */
#include "QMKeyEvent.h"

QMKeyEvent::QMKeyEvent(bool control, bool alt, bool shift, QMClockValue time, const QMKey& key)
    : QMEvent(control, alt, shift, time), fKey(key) {
    SetLastEventKind(kKeyEvent);
}

QMKeyEvent::QMKeyEvent(const QMKey& key) : fKey(key) { SetLastEventKind(kKeyEvent); }

QMKeyEvent::QMKeyEvent(const QMKeyEvent& other) : QMEvent(other), fKey(other.fKey) {
    SetLastEventKind(kKeyEvent);
}

QMKeyEvent::~QMKeyEvent() = default;
