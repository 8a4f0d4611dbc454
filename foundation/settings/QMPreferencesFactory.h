#pragma once

// Makes the platform objects behind QMPreference. Registered at start-up.

#include "QMAbstractSingleton.h"

#include <memory>
#include <string>

class QMPreferenceImp;

class QMPreferencesFactory : public QMAbstractSingleton<QMPreferencesFactory> {
public:
    virtual std::unique_ptr<QMPreferenceImp> CreatePreference() = 0;
    // The key under which every setting of the program lives.
    virtual std::string GetRootKeyPath() = 0;
};
