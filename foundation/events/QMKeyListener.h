#pragma once

// Receives the key events of a pane; text objects hand them to their key
// handling, which may mark the event handled.

class QMKeyEvent;

class QMKeyListener {
public:
    virtual ~QMKeyListener() = default;
    virtual void KeyDown(QMKeyEvent& event) = 0;
};
