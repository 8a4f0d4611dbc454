#pragma once

// Receives the mouse events of a pane. A press may choose a tracker, the
// listener that follows the rest of the press: it is told BeginTracking
// with the press, MouseMoved while the button is held, and EndTracking
// when the press ends. Every default does nothing and chooses no tracker.

class QMMouseEvent;

class QMMouseListener {
public:
    virtual ~QMMouseListener() = default;

    // Answers the tracker for the rest of this press, or null.
    virtual QMMouseListener* MouseDown(QMMouseEvent&) { return nullptr; }
    virtual void MouseUp(QMMouseEvent&) {}
    virtual void BeginTracking(QMMouseEvent&) {}
    virtual void MouseMoved(QMMouseEvent&) {}
    virtual void EndTracking(QMMouseEvent&) {}
};
