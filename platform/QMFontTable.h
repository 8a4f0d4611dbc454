#pragma once

// The installed font families, read once from the platform and kept sorted
// by name without regard to case. Lookups compare names exactly (same
// bytes, same case), scanning from the start, so the sort order does not
// decide what counts as installed.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QMFontTable {
public:
    struct Entry {
        std::string name;
        // The family bits of the pitch-and-family byte: 0x10 roman, 0x20
        // swiss, 0x30 modern, 0x40 script, 0x50 decorative, 0 don't care.
        int32_t family = 0;
    };
    // Lists the families installed, in any order.
    using Source = std::function<std::vector<Entry>()>;

    QMFontTable() = default;
    explicit QMFontTable(std::vector<Entry> entries);

    // The program's table, read from the bound source on first use (empty
    // without one).
    static const QMFontTable& Get();
    // Binds the platform's families; the table is read again at the next
    // Get. An empty source forgets the platform.
    static void SetSource(Source source);

    // The position of the first entry of exactly that name, or -1.
    int32_t IndexOf(const std::string& name) const;
    bool HasFont(const std::string& name) const { return IndexOf(name) != -1; }
    // Null outside 0 .. count - 1.
    const Entry* GetEntry(int32_t index) const;
    int32_t GetCount() const { return static_cast<int32_t>(fEntries.size()); }

    // Upper-cased byte by byte through the global locale, then compared
    // bytewise; on a common prefix the shorter sorts first.
    static bool CompareFontNames(const std::string& a, const std::string& b);

private:
    std::vector<Entry> fEntries;
};
