#pragma once

// The program's preferences factory: every preference works under
// "SOFTWARE\Quillmate\Quillmate\9.0" of the user's registry store.

#include "QMPreferencesFactory.h"

class QPPreferencesFactory : public QMPreferencesFactory {
public:
    std::unique_ptr<QMPreferenceImp> CreatePreference() override;
    std::string GetRootKeyPath() override;

    static constexpr const char* kRootKeyPath = "SOFTWARE\\Quillmate\\Quillmate\\9.0";
};
