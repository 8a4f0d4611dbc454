/*
 * Keeps the program's one list of idle handlers and walks it on each idle step.
 */
#include "QMIdleHandler.h"

#include "QMWalkableList.h"

namespace {

// The handlers in registration order.
QMWalkableList<QMIdleHandler>& List() {
    // Built on first use, so a handler that is itself a static object can register whatever the
    // initialisation order.
    static QMWalkableList<QMIdleHandler> list;
    return list;
}

}  // namespace

QMIdleHandler::QMIdleHandler() { Register(this); }

QMIdleHandler::~QMIdleHandler() { Unregister(this); }

void QMIdleHandler::Register(QMIdleHandler* handler) { List().Add(handler); }

void QMIdleHandler::Unregister(QMIdleHandler* handler) { List().Remove(handler); }

void QMIdleHandler::RunAll() {
    List().ForEach([](QMIdleHandler& handler) { handler.OnIdle(); });
}
