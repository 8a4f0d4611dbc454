/*
 * Passes a hand-off to the observer, or does nothing without one.
 */
#include "QMNotifyMainThread.h"

#include "QMNotification.h"
#include "QMObserver.h"

void QMNotifyMainThread::Deliver() {
    if (fObserver != nullptr) {
        fObserver->Notify(QMNotification());
    }
}
