/*
 * Turns a drag's pointer positions into paired show and hide calls on one source and the targets
 * it crosses. The source, current target, last point and first-move flag carry over between calls,
 * so each hide names the point where its feedback was shown.
 */
#include "QPDragAndDropManager.h"

#include <QApplication>
#include <QWidget>

#include "QPDragDest.h"
#include "QPDragSource.h"

QPUndroppableDest* QPUndroppableDest::Instance() {
    static QPUndroppableDest instance;
    return &instance;
}

void QPDragAndDropManager::BeginDrag(QPDragSource* source) {
    fSource = source;
    fCurrentTarget = nullptr;
    fFirstMove = true;
}

QPDragDest* QPDragAndDropManager::TargetAtPoint(const QPoint& screenPoint) const {
    // The cast tests only the topmost widget, not its parents; no widget at all also yields the
    // refusing target.
    auto* target = dynamic_cast<QPDragDest*>(QApplication::widgetAt(screenPoint));
    return target ? target : QPUndroppableDest::Instance();
}

void QPDragAndDropManager::TrackDrag(QPDragDest* target, const QPoint& point) {
    if (!fSource || !target) return;
    if (fFirstMove) {
        fFirstMove = false;
        fSource->ShowDragFeedback(point, target);
        target->ShowDropFeedback(point, fSource);
    } else {
        // The source is handed the new target here, even when the pointer has just left another.
        fSource->HideDragFeedback(fLastPoint, target);
        if (target == fCurrentTarget)
            target->HideDropFeedback(fLastPoint, fSource, false);
        else
            fCurrentTarget->HideDropFeedback(fLastPoint, fSource, true);
        // After the first move fCurrentTarget is never null during a drag, so the leaving call
        // above needs no check.
        target->ShowDropFeedback(point, fSource);
        fSource->ShowDragFeedback(point, target);
    }
    fCurrentTarget = target;
    fLastPoint = point;
}

void QPDragAndDropManager::UpdateCurrentTarget() {
    if (fCurrentTarget) TrackDrag(fCurrentTarget, fLastPoint);
}

bool QPDragAndDropManager::Drop(QPDragDest* target, const QPoint& point) {
    if (!fSource || !target) return false;
    QPDragSource* const source = fSource;
    // Without a tracked move nothing was shown, so nothing is hidden.
    if (!fFirstMove) {
        target->HideDropFeedback(fLastPoint, source, false);
        source->HideDragFeedback(fLastPoint, target);
    }
    if (target->CanAcceptDrop(point, source)) target->AcceptDrop(source);
    // Forget the drag before ending it: the source may be gone afterwards.
    fSource = nullptr;
    fCurrentTarget = nullptr;
    return source->EndDrag(point, target);
}
