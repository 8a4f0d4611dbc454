/*
 * Narrows Qt's double click to the text of the selected item. Qt sends the second press of a pair
 * as a double-click event, so the flag set by the first press is still up when the double click
 * tests it.
 */
#include "QPDoubleClickableTree.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QStyle>

QPDoubleClickableTree::QPDoubleClickableTree(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
}

void QPDoubleClickableTree::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) fPressed = true;
    QTreeWidget::mousePressEvent(event);
}

void QPDoubleClickableTree::mouseDoubleClickEvent(QMouseEvent* event) {
    QTreeWidgetItem* selected = currentItem();
    if (fPressed && event->button() == Qt::LeftButton && selected != nullptr && selected->isSelected()) {
        // The label: the item's cell from where its text begins, as wide as
        // the text.
        QRect label = visualItemRect(selected);
        const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin);
        label.setWidth(fontMetrics().horizontalAdvance(selected->text(0)) + 2 * margin + 4);
        if (label.contains(event->position().toPoint())) {
            if (onItemDoubleClicked) onItemDoubleClicked();
        }
    }
    // Cleared whatever the outcome, so the next report needs a fresh press in the tree.
    fPressed = false;
    QTreeWidget::mouseDoubleClickEvent(event);
}
