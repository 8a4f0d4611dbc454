#pragma once

// A one-shot action a text runs with a mouse event in place of the
// engine's selection gestures: a link or an embedded object followed on
// the next press, or a drag handed to something other than the selection.

class QMMouseEvent;

class QMMouseAction {
public:
    virtual ~QMMouseAction() = default;
    virtual void Run(QMMouseEvent& event) = 0;
};
