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

class QMCastEntryList {
public:
    const std::vector<QMCastEntry>& GetEntries() const { return fEntries; }
    int32_t GetCount() const { return static_cast<int32_t>(fEntries.size()); }
    bool IsEmpty() const { return fEntries.empty(); }

    // Appends the name in capitals unless it is there in any case, then
    // sorts by name.
    void Add(const std::string& name, const std::string& value, bool speaking);
    // By name: byte order, stable. Speaking first: the speaking entries in
    // their order, then the others by name. Custom: unchanged.
    void Sort(QMCastSort mode);
    // Every entry of exactly this name takes the value; Add when none.
    void SetValue(const std::string& name, const std::string& value);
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
