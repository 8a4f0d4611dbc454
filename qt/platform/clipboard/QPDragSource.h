#pragma once

// A window that starts drags inside the program (text windows, scene
// lists). The drag manager tells it where the pointer is so it can show
// what is being dragged, and tells it when the drag ends.

#include <QPoint>

class QPDragDest;

class QPDragSource {
public:
    virtual ~QPDragSource() = default;

    // Points are in screen coordinates; the target is the window under
    // the pointer (the refusing target where there is none).
    virtual void ShowDragFeedback(const QPoint& point, QPDragDest* target) = 0;
    virtual void HideDragFeedback(const QPoint& point, QPDragDest* target) = 0;
    // The drag is over; the answer is the drop's result for the caller.
    virtual bool EndDrag(const QPoint& point, QPDragDest* target) = 0;
};
