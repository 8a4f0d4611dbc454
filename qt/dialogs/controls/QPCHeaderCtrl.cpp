/*
 * A header view that steers the sideways scrolling of the list it sits in. While the left button
 * is down, each move is converted from header to list coordinates, and a changed x goes to the
 * list's UpdateAutoscroll; the release stops the scrolling. Under another kind of parent it
 * behaves as a plain header.
 */
#include "QPCHeaderCtrl.h"

#include <QMouseEvent>

#include "QPCListCtrl.h"

QPCHeaderCtrl::QPCHeaderCtrl(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(true);
    setHighlightSections(true);
}

void QPCHeaderCtrl::SetSortIndicator(int column, bool ascending) {
    setSortIndicatorShown(true);
    setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

QPCListCtrl* QPCHeaderCtrl::GetListCtrl() const { return dynamic_cast<QPCListCtrl*>(parentWidget()); }

void QPCHeaderCtrl::mousePressEvent(QMouseEvent* event) {
    fLastX = event->position().toPoint().x();
    QHeaderView::mousePressEvent(event);
}

void QPCHeaderCtrl::mouseMoveEvent(QMouseEvent* event) {
    QPCListCtrl* list = GetListCtrl();
    if (list && (event->buttons() & Qt::LeftButton)) {
        const QPoint at = list->viewport()->mapFromGlobal(viewport()->mapToGlobal(event->position().toPoint()));
        if (at.x() != fLastX) list->UpdateAutoscroll(at.x(), list->viewport()->rect());
        fLastX = at.x();
    }
    QHeaderView::mouseMoveEvent(event);
}

void QPCHeaderCtrl::mouseReleaseEvent(QMouseEvent* event) {
    // Stopped before the base class handles the release, so the list's timer does not outlast the
    // drag.
    if (QPCListCtrl* list = GetListCtrl()) list->StopAutoscroll();
    QHeaderView::mouseReleaseEvent(event);
}
