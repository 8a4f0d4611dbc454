/*
 * Declares the factory that supplies semaphores and critical sections through their abstract
 * interfaces.
 */
#pragma once

#include "QMThreadSyncFactory.h"

class QPThreadSyncFactory : public QMThreadSyncFactory {
public:
    QPThreadSyncFactory() = default;

    std::unique_ptr<QMSemaphore> CreateSemaphore() override;
    std::unique_ptr<QMScopedCriticalImp> CreateScopedCritical() override;
};
