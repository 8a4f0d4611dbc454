#pragma once

// A scope object for memory released in bulk when the scope ends. Nothing
// in this program releases memory that way, so its pools do nothing; the
// factory is registered as itself at start-up, so a pool can always be
// made.

#include <memory>

#include "QMAbstractSingleton.h"

class QMAutoreleasePool {
public:
    QMAutoreleasePool() = default;
    virtual ~QMAutoreleasePool() = default;

    QMAutoreleasePool(const QMAutoreleasePool&) = delete;
    QMAutoreleasePool& operator=(const QMAutoreleasePool&) = delete;
};

class QMAutoreleasePoolFactory : public QMAbstractSingleton<QMAutoreleasePoolFactory> {
public:
    QMAutoreleasePoolFactory() = default;
    ~QMAutoreleasePoolFactory() override = default;

    // The caller owns the pool.
    virtual std::unique_ptr<QMAutoreleasePool> CreatePool() { return std::make_unique<QMAutoreleasePool>(); }
};
