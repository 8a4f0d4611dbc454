#include "QPNonActivatableButton.h"

#include <QMouseEvent>

QPNonActivatableButton::QPNonActivatableButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    setFocusPolicy(Qt::NoFocus);
    setAutoDefault(false);
}

void QPNonActivatableButton::mouseReleaseEvent(QMouseEvent* event) {
    // The click's own work (the field inserted) runs first, then the text
    // window takes the focus, wherever it was before.
    QPushButton::mouseReleaseEvent(event);
    if (fTextWindow && event->button() == Qt::LeftButton) fTextWindow->setFocus(Qt::MouseFocusReason);
}
