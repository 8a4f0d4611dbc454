/*
 * Finds the main window's status bar without creating one.
 */
#include "QPMainStatusBar.h"

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>

QStatusBar* QPMainStatusBar() {
    auto* main = qobject_cast<QMainWindow*>(QApplication::activeWindow());
    if (!main) {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            main = qobject_cast<QMainWindow*>(widget);
            if (main && main->isVisible()) break;
            // Drops a hidden main window, so it is not returned when the loop runs out.
            main = nullptr;
        }
    }
    return main ? main->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}
