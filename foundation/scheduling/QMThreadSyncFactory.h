#pragma once

// Makes the synchronisation objects. Held program-wide in its
// QMAbstractSingleton; QPThreadSyncFactory is the implementation. It is
// registered before start-up and lives until exit, so worker threads may
// read it.

#include <memory>

#include "QMAbstractSingleton.h"
#include "QMScopedCriticalImp.h"
#include "QMSemaphore.h"

class QMThreadSyncFactory : public QMAbstractSingleton<QMThreadSyncFactory> {
public:
    ~QMThreadSyncFactory() override = default;

    virtual std::unique_ptr<QMSemaphore> CreateSemaphore() = 0;
    virtual std::unique_ptr<QMScopedCriticalImp> CreateScopedCritical() = 0;

protected:
    QMThreadSyncFactory() = default;
};
