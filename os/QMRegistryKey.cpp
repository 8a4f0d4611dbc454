#include "QMRegistryKey.h"

#include <algorithm>

namespace {

char FoldASCII(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool QMRegistryKey::SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldASCII(a[i]) != FoldASCII(b[i])) return false;
    return true;
}

QMRegistryKey* QMRegistryKey::FindSubkey(std::string_view name) const {
    for (const auto& key : fSubkeys)
        if (SameName(key->fName, name)) return key.get();
    return nullptr;
}

QMRegistryKey& QMRegistryKey::MakeSubkey(std::string_view name) {
    if (QMRegistryKey* found = FindSubkey(name)) return *found;
    fSubkeys.push_back(std::make_unique<QMRegistryKey>(std::string(name)));
    return *fSubkeys.back();
}

bool QMRegistryKey::RemoveSubkey(std::string_view name) {
    const auto it = std::find_if(fSubkeys.begin(), fSubkeys.end(),
                                 [&](const auto& key) { return SameName(key->fName, name); });
    if (it == fSubkeys.end()) return false;
    fSubkeys.erase(it);
    return true;
}

const QMRegistryValue* QMRegistryKey::FindValue(std::string_view name) const {
    for (const auto& [valueName, value] : fValues)
        if (SameName(valueName, name)) return &value;
    return nullptr;
}

void QMRegistryKey::SetValue(std::string_view name, QMRegistryValue value) {
    for (auto& [valueName, held] : fValues) {
        if (SameName(valueName, name)) {
            held = std::move(value);
            return;
        }
    }
    fValues.emplace_back(std::string(name), std::move(value));
}

bool QMRegistryKey::RemoveValue(std::string_view name) {
    const auto it = std::find_if(fValues.begin(), fValues.end(),
                                 [&](const auto& entry) { return SameName(entry.first, name); });
    if (it == fValues.end()) return false;
    fValues.erase(it);
    return true;
}
