#include "QPRegistryStreamIMP.h"

#include "QMRegistryStore.h"
#include "QPPreferencesFactory.h"

#include <limits>

QPRegistryStreamIMP::QPRegistryStreamIMP(std::string valueName)
    : QPRegistryStreamIMP(std::move(valueName), QMRegistryStore::Default()) {}

QPRegistryStreamIMP::QPRegistryStreamIMP(std::string valueName, QMRegistryStore& store)
    : fStore(store), fValueName(std::move(valueName)) {
    // Loading never creates anything: a store that holds nothing yet is
    // left untouched until something is written.
    const auto value = fStore.GetValue(QPPreferencesFactory::kRootKeyPath, fValueName);
    if (value && value->type == QMRegistryType::Binary &&
        value->bytes.size() <= static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        fBlock.Write(value->bytes.data(), static_cast<int32_t>(value->bytes.size()));
        fBlock.SetPosition(0);
    }
}

QPRegistryStreamIMP::~QPRegistryStreamIMP() {
    // Failures to store are logged by the store; a destructor has no one to
    // tell, so callers who care call Store first.
    Store();
}

QMSettingsStatus QPRegistryStreamIMP::Store() {
    // An emptied block does not remove or empty a stored value.
    if (!fChanged || fBlock.GetLength() < 1) return QMSettingsStatus::kSaved;
    fChanged = false;
    QMRegistryStore::Batch batch(fStore);
    fStore.CreateKey(QPPreferencesFactory::kRootKeyPath);
    fStore.SetValue(QPPreferencesFactory::kRootKeyPath, fValueName,
                    QMRegistryValue::Binary(std::string(fBlock.GetData(), static_cast<size_t>(fBlock.GetLength()))));
    return batch.Commit() == QMRegistryStatus::kOk ? QMSettingsStatus::kSaved : QMSettingsStatus::kNotSaved;
}

int32_t QPRegistryStreamIMP::GetPosition() const { return fBlock.GetPosition(); }

void QPRegistryStreamIMP::SetPosition(int32_t position) { fBlock.SetPosition(position); }

int32_t QPRegistryStreamIMP::GetLength() const { return fBlock.GetLength(); }

void QPRegistryStreamIMP::SetLength(int32_t length) { fBlock.SetLength(length); }

int32_t QPRegistryStreamIMP::Read(void* buffer, int32_t count) { return fBlock.Read(buffer, count); }

void QPRegistryStreamIMP::Write(const void* data, int32_t count) {
    fBlock.Write(data, count);
    fChanged = true;
}
