#pragma once

// A key pressed, with the modifiers held at the time.

#include "QMEvent.h"
#include "QMKey.h"

class QMKeyEvent : public QMEvent {
public:
    QMKeyEvent(QMModifiers modifiers, QMClockValue time, const QMKey& key);
    // No modifiers, the current clock.
    explicit QMKeyEvent(const QMKey& key);
    // A copy is a new, unhandled event.
    QMKeyEvent(const QMKeyEvent& other);
    QMKeyEvent& operator=(const QMKeyEvent&) = default;
    ~QMKeyEvent() override;

    QMKey GetKey() const { return fKey; }
    // Handlers that rewrite what is typed (auto-capitalisation) replace it.
    void SetKey(const QMKey& key) { fKey = key; }

private:
    QMKey fKey;
};
