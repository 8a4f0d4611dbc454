#pragma once

// The text window's drag and drop of text, one object a window. A press
// inside the selection followed by a move past the start-drag distance
// drags the selected text (QPTxWindow::mouseMoveEvent). The drag carries
// the program's styled text (the clipboard's private format, so another
// copy of the program keeps elements and styles) and plain text for other
// programs. As a drop target the object shows where the text would go (a
// bar at the caret position under the pointer; none over the dragged text
// itself) and takes the drop: into the same text (this window or another
// pane of the same script) it moves the text, or copies it while Ctrl is
// held; into another text it copies it; either is one undo step and leaves
// the dropped text selected. While the pointer is held just outside the
// dragging window, the window scrolls toward it.

#include <QRect>
#include <QTimer>

#include <cstdint>

#include "QMGenericRange.h"

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QMimeData;
class QPoint;
class QPTxWindow;

class QPTextPaneDragAndDrop {
public:
    explicit QPTextPaneDragAndDrop(QPTxWindow& window);
    ~QPTextPaneDragAndDrop();
    QPTextPaneDragAndDrop(const QPTextPaneDragAndDrop&) = delete;
    QPTextPaneDragAndDrop& operator=(const QPTextPaneDragAndDrop&) = delete;

    // The drag source: the window's selection dragged until it is dropped
    // or the drag is given up (Escape); the drag range is the selection.
    void BeginDrag();
    // The drag under way, whichever window it started in; null when none.
    static QPTextPaneDragAndDrop* Dragging() { return sDragging; }
    const QMGenericRange<int>& GetDragRange() const { return fDragRange; }
    // The target shows the same text as this object's window.
    bool IsSameText(const QPTextPaneDragAndDrop& target) const;

    // The drop target, from the window's events.
    void DragEnter(QDragEnterEvent* event);
    void DragMove(QDragMoveEvent* event);
    void DragLeave();
    void Drop(QDropEvent* event);
    // The text's offset under the last DragMove; -1 when none.
    int32_t GetDropOffset() const { return fDropOffset; }
    // Draws the drop bar over the window's paint (inverting the pixels).
    void PaintFeedback();

private:
    void AutoscrollStep();
    int32_t DropOffsetAt(const QPoint& local);
    bool TakesDrop(const QMimeData* data) const;
    void ShowDropBar(const QRect& bar);
    void HideDropBar();

    QPTxWindow& fWindow;
    QMGenericRange<int> fDragRange{0, 0};
    int32_t fDropOffset = -1;
    // Scrolls toward the pointer while it rests just outside during the drag.
    QTimer fAutoscroll;
    QRect fDropBar;
    static inline QPTextPaneDragAndDrop* sDragging = nullptr;
};
