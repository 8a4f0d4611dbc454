#pragma once

// An ordered list of cast entries: a character name (kept in capitals), a
// value (the character's arc beat in a scene) and whether the character
// speaks. At most one entry per name, letter case ignored.

#include <cstdint>
#include <string>
#include <vector>

struct QMCastEntry {
    std::string name;
    std::string value;
    bool speaking = false;
    friend bool operator==(const QMCastEntry&, const QMCastEntry&) = default;
};

enum class QMCastSort : int32_t { kByName = 0, kSpeakingFirst = 1, kCustom = 2 };

// How the lists of one script are kept in order: its sort option, and the
// names in the writer's own order for the custom option.
struct QMCastOrder {
    QMCastSort mode = QMCastSort::kByName;
    std::vector<std::string> custom;
};

class QMCastEntryList {
public:
    const std::vector<QMCastEntry>& GetEntries() const { return fEntries; }
    int32_t GetCount() const { return static_cast<int32_t>(fEntries.size()); }
    bool IsEmpty() const { return fEntries.empty(); }

    // Appends the name in capitals unless it is there in any case, then
    // sorts in the order of the script that owns the list.
    void Add(const std::string& name, const std::string& value, bool speaking, const QMCastOrder& order = {});
    // By name: byte order, stable. Speaking first: the speaking entries in
    // their order, then the others by name. Custom: unchanged.
    void Sort(QMCastSort mode);
    // As above; custom orders by the position of each name in the custom
    // names (stable), names not there last.
    void Sort(const QMCastOrder& order);
    // Every entry of exactly this name takes the value; Add when none.
    void SetValue(const std::string& name, const std::string& value, const QMCastOrder& order = {});
    // A character renamed: the entries of exactly `entry`'s name go; an
    // entry of the new name (any case) takes `entry`'s speaking flag when
    // that is set, or else `entry` comes back under the new name in
    // capitals. Then sorts.
    void MergeUnderName(const QMCastEntry& entry, const std::string& newName, const QMCastOrder& order = {});
    // Removes every entry of exactly this name.
    void Remove(const std::string& name);
    // The value of the entry of the name (trimmed, compared in capitals);
    // empty when there is none.
    std::string GetValue(const std::string& name) const;
    QMCastEntryList GetNonSpeaking() const;

    friend bool operator==(const QMCastEntryList&, const QMCastEntryList&) = default;

private:
    std::vector<QMCastEntry> fEntries;
};
