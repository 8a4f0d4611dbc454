#pragma once

// The settings-object store over the registry store, through the registry
// stream back end.

#include "QMPrefsDataStore.h"

class QMRegistryStore;

class QPPrefsDataStore : public QMPrefsDataStore {
public:
    // Over the user's store.
    QPPrefsDataStore();
    explicit QPPrefsDataStore(QMRegistryStore& store);

    bool Read(QMStreamObject& object, std::string_view tag) override;
    QMSettingsStatus Write(const QMStreamObject& object, std::string_view tag) override;

private:
    QMRegistryStore* fStore;  // null: the user's store, looked up on each call
};
