#pragma once

// Work that runs later or repeatedly: blinking the caret, autosave,
// background passes over the text, deferred notifications. An action is
// handed to an invoker (QMPeriodicActionFactory) that runs it from a timer
// or at idle time. Main thread only.

class QMPeriodicAction {
public:
    virtual ~QMPeriodicAction() = default;

    // Does the work once.
    virtual void Perform() = 0;
    // Text panes answer true for their caret action; no invoker asks.
    virtual bool IsCaretAction() const { return false; }
    // Whether the action wants to run now. Idle invokers skip an action
    // that is not ready and stop asking for idle time on its behalf.
    virtual bool IsReady() { return true; }
};
