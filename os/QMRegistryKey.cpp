/*
 * Finds names through a hash map that gives a position in a vector, while the vector alone fixes
 * the order. The two must change together: adding appends to the vector and records its old size
 * as the position, and removing erases the entry and rebuilds the map.
 */
#include "QMRegistryKey.h"

namespace {

// Only A to Z change, whatever the locale: 'Q' is 81 - 65 + 97 = 113, which is 'q'. Bytes above
// 127 stay as they are.
char FoldASCII(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool QMRegistryKey::SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldASCII(a[i]) != FoldASCII(b[i])) return false;
    return true;
}

std::string QMRegistryKey::Folded(std::string_view name) {
    std::string out(name);
    for (char& c : out) c = FoldASCII(c);
    return out;
}

// Removal shifts the entries behind the removed one, so the index is
// built again; removals are rare next to look-ups.
void QMRegistryKey::ReindexValues() {
    fValueIndex.clear();
    for (size_t i = 0; i < fValues.size(); ++i) fValueIndex.emplace(Folded(fValues[i].first), i);
}

void QMRegistryKey::ReindexSubkeys() {
    fSubkeyIndex.clear();
    for (size_t i = 0; i < fSubkeys.size(); ++i) fSubkeyIndex.emplace(Folded(fSubkeys[i]->fName), i);
}

// The answer points at a heap object of its own, so it stays good while other subkeys are added or
// removed.
QMRegistryKey* QMRegistryKey::FindSubkey(std::string_view name) const {
    const auto it = fSubkeyIndex.find(Folded(name));
    return it == fSubkeyIndex.end() ? nullptr : fSubkeys[it->second].get();
}

QMRegistryKey& QMRegistryKey::MakeSubkey(std::string_view name) {
    if (QMRegistryKey* found = FindSubkey(name)) return *found;
    fSubkeyIndex.emplace(Folded(name), fSubkeys.size());
    fSubkeys.push_back(std::make_unique<QMRegistryKey>(std::string(name)));
    return *fSubkeys.back();
}

bool QMRegistryKey::RemoveSubkey(std::string_view name) {
    const auto it = fSubkeyIndex.find(Folded(name));
    if (it == fSubkeyIndex.end()) return false;
    fSubkeys.erase(fSubkeys.begin() + static_cast<std::ptrdiff_t>(it->second));
    ReindexSubkeys();
    return true;
}

// The pointer leads into the vector's own storage, so adding or removing a value can leave it
// dangling.
const QMRegistryValue* QMRegistryKey::FindValue(std::string_view name) const {
    const auto it = fValueIndex.find(Folded(name));
    return it == fValueIndex.end() ? nullptr : &fValues[it->second].second;
}

void QMRegistryKey::SetValue(std::string_view name, QMRegistryValue value) {
    // One emplace both searches and reserves: on a hit it changes nothing and gives the held
    // position.
    const auto [it, added] = fValueIndex.emplace(Folded(name), fValues.size());
    if (!added) {
        fValues[it->second].second = std::move(value);
        return;
    }
    fValues.emplace_back(std::string(name), std::move(value));
}

bool QMRegistryKey::RemoveValue(std::string_view name) {
    const auto it = fValueIndex.find(Folded(name));
    if (it == fValueIndex.end()) return false;
    fValues.erase(fValues.begin() + static_cast<std::ptrdiff_t>(it->second));
    ReindexValues();
    return true;
}
