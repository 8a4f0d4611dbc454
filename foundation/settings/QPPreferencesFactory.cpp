/*
 * Builds each preference object over the default store, with kRootKeyPath as its key.
 */
#include "QPPreferencesFactory.h"

#include "QPPreference.h"

std::unique_ptr<QMPreferenceImp> QPPreferencesFactory::CreatePreference() {
    return std::make_unique<QPPreference>(kRootKeyPath);
}

std::string QPPreferencesFactory::GetRootKeyPath() { return kRootKeyPath; }
