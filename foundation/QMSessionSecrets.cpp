/*
 * Holds secret setting values in one in-memory map shared by the whole program. Names are folded
 * to lower case before they reach the map, so lookup, storing and erasing agree whatever case the
 * caller uses. A mutex guards each access to the map.
 */
#include "QMSessionSecrets.h"

#include "QMRegistryKey.h"
#include "QMSettingsNames.h"

namespace {

// The cloud service's password, kept for automatic sign-in during the run.
constexpr std::string_view kSecretNames[] = {QMSettingsNames::kTarnbeckPassword};

std::string Folded(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace

QMSessionSecrets& QMSessionSecrets::Instance() {
    static QMSessionSecrets secrets;
    return secrets;
}

// Set does not call this, so deciding which names belong here is up to the caller.
bool QMSessionSecrets::IsSecretName(std::string_view name) {
    for (const auto secret : kSecretNames)
        if (QMRegistryKey::SameName(secret, name)) return true;
    return false;
}

std::optional<std::string> QMSessionSecrets::Get(std::string_view name) const {
    std::lock_guard lock(fMutex);
    const auto it = fSecrets.find(Folded(name));
    if (it == fSecrets.end()) return std::nullopt;
    // Returns a copy made under the lock, so a later Set or Erase cannot change what the caller
    // holds.
    return it->second;
}

void QMSessionSecrets::Set(std::string_view name, std::string_view text) {
    std::lock_guard lock(fMutex);
    fSecrets[Folded(name)] = std::string(text);
}

void QMSessionSecrets::Erase(std::string_view name) {
    std::lock_guard lock(fMutex);
    fSecrets.erase(Folded(name));
}

void QMSessionSecrets::Clear() {
    std::lock_guard lock(fMutex);
    fSecrets.clear();
}
