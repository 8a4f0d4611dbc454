/*
 * Takes a dying observer off every live centre through the centre's static hook.
 */
#include "QMObserver.h"

#include "QMNotificationCenter.h"

QMObserver::~QMObserver() { QMNotificationCenter::ObserverDestroyed(this); }
