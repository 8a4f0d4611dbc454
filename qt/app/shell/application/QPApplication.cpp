/*
 * Wraps Qt's event delivery in a catch-all, so an exception ends the handling of that one event.
 */
#include "QPApplication.h"

#include <exception>
#include <string>

#include "QPUnhandledErrorBox.h"

QPApplication::QPApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Quillmate"));
    setOrganizationName(QStringLiteral("Quillmate"));
}

bool QPApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // The meta object knows only classes declared with Q_OBJECT; others appear under their
        // nearest such base's name.
        const char* kind = receiver ? receiver->metaObject()->className() : "nothing";
        QPUnhandledErrorBox::Show(std::current_exception(),
                                  "handling event " + std::to_string(int(event->type())) + " for " + kind);
        return false;
    }
}
