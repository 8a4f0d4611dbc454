#pragma once

// A window that accepts drops from drags inside the program, and the
// refusing target that stands for every place that is not one.

#include <QPoint>

class QPDragSource;

class QPDragDest {
public:
    virtual ~QPDragDest() = default;

    // Points are in screen coordinates.
    virtual void ShowDropFeedback(const QPoint& point, QPDragSource* source) = 0;
    // Leaving is true when the pointer has moved on to another target, so
    // the window can forget the drag rather than wait for the next move.
    virtual void HideDropFeedback(const QPoint& point, QPDragSource* source, bool leaving) = 0;
    virtual bool CanAcceptDrop(const QPoint& point, QPDragSource* source) = 0;
    virtual void AcceptDrop(QPDragSource* source) = 0;
};

// Shows nothing and accepts nothing: a drop over it only ends the drag.
class QPUndroppableDest : public QPDragDest {
public:
    // The one program-wide instance, made on first use.
    static QPUndroppableDest* Instance();

    void ShowDropFeedback(const QPoint&, QPDragSource*) override {}
    void HideDropFeedback(const QPoint&, QPDragSource*, bool) override {}
    bool CanAcceptDrop(const QPoint&, QPDragSource*) override { return false; }
    void AcceptDrop(QPDragSource*) override {}
};
