/*
 * Picks the process-wide secret store, decides which setting names are secrets, and supplies the
 * mutex-guarded map that serves when nothing is installed. IsSecretName compares names through the
 * registry's own rule, while the map folds its keys to lower case.
 */
#include "QMSecretStore.h"

#include "QMRegistryKey.h"
#include "QMSettingsNames.h"

namespace {

// The cloud service's password, kept for automatic sign-in.
constexpr std::string_view kSecretNames[] = {QMSettingsNames::kTarnbeckPassword};

std::string Folded(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// A function-local static is built on first use, so Install works even during another file's
// static initialisation.
std::unique_ptr<QMSecretStore>& Installed() {
    static std::unique_ptr<QMSecretStore> store;
    return store;
}

}  // namespace

QMSecretStore& QMSecretStore::Instance() {
    if (auto& store = Installed()) return *store;
    static QMMemorySecretStore fallback;
    return fallback;
}

// The previous store is destroyed here, so no reference to it from Instance may be held across the
// call.
void QMSecretStore::Install(std::unique_ptr<QMSecretStore> store) { Installed() = std::move(store); }

bool QMSecretStore::IsSecretName(std::string_view name) {
    for (const auto secret : kSecretNames)
        if (QMRegistryKey::SameName(secret, name)) return true;
    return false;
}

std::optional<std::string> QMMemorySecretStore::Get(std::string_view name) {
    std::lock_guard lock(fMutex);
    const auto it = fSecrets.find(Folded(name));
    if (it == fSecrets.end()) return std::nullopt;
    return it->second;
}

QMSecretStatus QMMemorySecretStore::Set(std::string_view name, std::string_view secret) {
    std::lock_guard lock(fMutex);
    fSecrets[Folded(name)] = std::string(secret);
    return QMSecretStatus::kKept;
}

void QMMemorySecretStore::Erase(std::string_view name) {
    std::lock_guard lock(fMutex);
    fSecrets.erase(Folded(name));
}
