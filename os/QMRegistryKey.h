#pragma once

// The in-memory tree of the registry store: a key holds named values and
// named subkeys, each kept in the order in which it was first created so
// that enumeration is stable from run to run. Names match without regard
// to ASCII letter case and keep the spelling they were created with.
// Look-ups go through a hash index by folded name, so a key with many
// values (or a file of many sections) loads in linear time.

#include "QMRegistryValue.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class QMRegistryKey {
public:
    explicit QMRegistryKey(std::string name = {}) : fName(std::move(name)) {}

    const std::string& GetName() const { return fName; }

    QMRegistryKey* FindSubkey(std::string_view name) const;
    // Finds or creates the subkey; a new one goes after the existing ones.
    QMRegistryKey& MakeSubkey(std::string_view name);
    // Removes the subkey. Answers false when there is none.
    bool RemoveSubkey(std::string_view name);

    const QMRegistryValue* FindValue(std::string_view name) const;
    // Replaces a value in place (keeping its place and spelling) or adds it.
    void SetValue(std::string_view name, QMRegistryValue value);
    bool RemoveValue(std::string_view name);

    const std::vector<std::pair<std::string, QMRegistryValue>>& Values() const { return fValues; }
    const std::vector<std::unique_ptr<QMRegistryKey>>& Subkeys() const { return fSubkeys; }

    // ASCII-only case-insensitive comparison, as the store matches names.
    static bool SameName(std::string_view a, std::string_view b);

private:
    using Index = std::unordered_map<std::string, size_t>;  // folded name -> position
    static std::string Folded(std::string_view name);
    void ReindexValues();
    void ReindexSubkeys();

    std::string fName;
    std::vector<std::pair<std::string, QMRegistryValue>> fValues;
    std::vector<std::unique_ptr<QMRegistryKey>> fSubkeys;
    Index fValueIndex;
    Index fSubkeyIndex;
};
