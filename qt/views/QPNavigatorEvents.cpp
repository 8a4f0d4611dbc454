#include "QPNavigatorEvents.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

// Shift pressed in one navigator window counts in the next.
bool gShiftDown = false;

}  // namespace

bool HandleNavigatorTabKey(QPNavigatorSubject& source, QWidget* window, QEvent* event) {
    if (!event || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Shift) {
        gShiftDown = event->type() == QEvent::KeyPress;
        return false;
    }
    if (event->type() != QEvent::KeyPress || (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab))
        return false;
    // Qt reports Shift+Tab as its own key; it counts as Shift held too.
    const bool shift = gShiftDown || key->key() == Qt::Key_Backtab;
    QPNavigatorEvent navigation;
    navigation.kind = shift ? QPNavigatorEvent::kShiftTab : QPNavigatorEvent::kTab;
    navigation.source = &source;
    navigation.focus = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    source.Notify(navigation);
    return navigation.handled;
}
