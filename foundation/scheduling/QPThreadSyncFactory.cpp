/*
 * Makes each synchronisation object on the heap and hands its ownership to the caller.
 */
#include "QPThreadSyncFactory.h"

#include "QPScopedCriticalImp.h"
#include "QPSemaphore.h"

std::unique_ptr<QMSemaphore> QPThreadSyncFactory::CreateSemaphore() { return std::make_unique<QPSemaphore>(); }

std::unique_ptr<QMScopedCriticalImp> QPThreadSyncFactory::CreateScopedCritical() {
    return std::make_unique<QPScopedCriticalImp>();
}
