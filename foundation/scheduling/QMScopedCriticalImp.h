#pragma once

// Mutual exclusion between threads. The thread that holds it may enter
// again and must leave as often as it entered. Callable from any thread.

class QMScopedCriticalImp {
public:
    virtual ~QMScopedCriticalImp() = default;
    virtual void Enter() = 0;
    virtual void Leave() = 0;
};
