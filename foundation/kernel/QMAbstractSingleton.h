#pragma once

// Holds the one program-wide instance of a factory or manager class.
//
//   class QMFooFactory : public QMAbstractSingleton<QMFooFactory> { ... };
//   QMFooFactory::SetInstance(new QMPFooFactory);   // at start-up
//   QMFooFactory::Instance()->MakeFoo();            // anywhere after
//
// Instance() never creates anything: it is null before the start-up
// registration and again after exit clean-up. Constructing a held object
// adds DestroyInstance to the exit handlers (once per construction), so
// objects are released in the reverse order of their registration.

#include "QMExitHandlers.h"

template <class T>
class QMAbstractSingleton {
public:
    virtual ~QMAbstractSingleton() = default;

    QMAbstractSingleton(const QMAbstractSingleton&) = delete;
    QMAbstractSingleton& operator=(const QMAbstractSingleton&) = delete;

    static T* Instance() { return sInstance; }

    // Stores the instance. A previously held object is not deleted.
    static void SetInstance(T* instance) { sInstance = instance; }

    static void DestroyInstance() {
        T* held = sInstance;
        sInstance = nullptr;
        delete held;
    }

protected:
    QMAbstractSingleton() { QMExitHandlers::Add(&QMAbstractSingleton::DestroyInstance); }

private:
    static inline T* sInstance = nullptr;
};
