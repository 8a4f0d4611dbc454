#pragma once

// A per-platform scope object for the memory a platform releases in bulk.
// Linux needs none, so the program's pools do nothing; the factory is
// registered as itself and is kept only so that code written against it
// runs everywhere.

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
