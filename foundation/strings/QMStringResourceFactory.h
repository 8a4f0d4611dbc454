#pragma once

// Makes the platform objects behind numbered texts. Registered at start-up.

#include "QMAbstractSingleton.h"

#include <cstdint>
#include <memory>

class QMStringResourceImp;

class QMStringResourceFactory : public QMAbstractSingleton<QMStringResourceFactory> {
public:
    virtual std::unique_ptr<QMStringResourceImp> Create(int32_t number) = 0;
};
