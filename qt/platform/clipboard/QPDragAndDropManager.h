#pragma once

// Tracks a drag between the program's own windows. The window that starts
// the drag calls BeginDrag, then TrackDrag on every mouse move with the
// target under the pointer (TargetAtPoint), and Drop when the button is
// released. The manager only fixes the order of the feedback calls; each
// window decides how its feedback looks.
//
// A move hides the feedback drawn at the previous point before showing it
// at the new one, so windows that draw by inverting pixels stay clean:
//
//   first move:  source Show, target Show
//   later moves: source Hide (last point), old target Hide (last point),
//                new target Show, source Show

#include <QPoint>

#include "QMAbstractSingleton.h"

class QPDragDest;
class QPDragSource;

class QPDragAndDropManager : public QMAbstractSingleton<QPDragAndDropManager> {
public:
    QPDragAndDropManager() = default;

    // The source is not owned and must live until Drop.
    void BeginDrag(QPDragSource* source);

    // The program's window under a screen point when it takes drops, else
    // the refusing target; never null.
    virtual QPDragDest* TargetAtPoint(const QPoint& screenPoint) const;

    void TrackDrag(QPDragDest* target, const QPoint& point);

    // Tracks the current target again at the last point, so its feedback
    // can change (move or copy) when a modifier key is pressed or released.
    void UpdateCurrentTarget();

    // Hides the feedback, hands the source to the target when it accepts
    // it, and answers the source's EndDrag. The drag is over afterwards:
    // later moves and updates are ignored until the next BeginDrag.
    bool Drop(QPDragDest* target, const QPoint& point);

private:
    QPDragSource* fSource = nullptr;
    QPDragDest* fCurrentTarget = nullptr;
    QPoint fLastPoint;
    bool fFirstMove = false;
};
