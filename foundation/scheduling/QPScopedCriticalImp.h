#pragma once

// A recursive mutex behind the critical-section interface.

#include <mutex>

#include "QMScopedCriticalImp.h"

class QPScopedCriticalImp : public QMScopedCriticalImp {
public:
    QPScopedCriticalImp() = default;

    void Enter() override { fMutex.lock(); }
    void Leave() override { fMutex.unlock(); }

private:
    std::recursive_mutex fMutex;
};
