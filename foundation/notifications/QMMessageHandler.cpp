/*
 * Keeps a handler's owner pointer and the dispatcher's registry in step, whichever of the two is
 * destroyed first.
 */
#include "QMMessageHandler.h"

#include "QMMessageDispatcher.h"

QMMessageHandler::~QMMessageHandler() {
    if (fOwner != nullptr) {
        fOwner->RemoveHandler(this);
    }
}

void QMMessageHandler::SetOwner(QMMessageDispatcher* dispatcher) {
    if (dispatcher == fOwner) {
        return;
    }
    if (fOwner != nullptr) {
        fOwner->RemoveHandler(this);
    }
    fOwner = dispatcher;
    if (fOwner != nullptr) {
        fOwner->AddHandler(this);
    }
}

QMMessageDispatcher* QMMessageHandler::DetachIfOwner(QMMessageDispatcher* dispatcher) {
    QMMessageDispatcher* previous = fOwner;
    // A dispatcher that is not the current owner changes nothing, so a newer attachment survives.
    if (fOwner == dispatcher) {
        fOwner = nullptr;
    }
    return previous;
}
