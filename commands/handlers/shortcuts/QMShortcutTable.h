#pragma once

// The writer's keyboard shortcuts for menu commands: an ordered list of
// key records, each a key with its modifiers bound to a command
// identifier. The table is kept in the settings as one binary value,
// "Shct", holding exactly this blob (little-endian throughout):
//
//   offset  size   field
//   0       4      magic 0x5243414D (the bytes "MACR")
//   4       2      version, 1
//   6       2      record count n when n < 0xFFFF; otherwise 0xFFFF and
//                  then a 4-byte count
//   then    6 * n  the records in table order: flags (1 byte: 1 virtual
//                  key, 4 Shift, 8 Control, 16 Alt), one padding byte,
//                  key (2 bytes: a virtual-key code, or a character code
//                  without the virtual-key flag), command (2 bytes)
//
// The window layer installs the table as the main window's shortcuts and
// shows each command's shortcut beside its menu text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class QMRegistryStore;

namespace QMShortcutFlags {
inline constexpr uint8_t kVirtualKey = 1;
inline constexpr uint8_t kShift = 4;
inline constexpr uint8_t kControl = 8;
inline constexpr uint8_t kAlt = 16;
}  // namespace QMShortcutFlags

struct QMShortcut {
    uint8_t flags = QMShortcutFlags::kVirtualKey;
    uint16_t key = 0;
    uint16_t command = 0;
    friend bool operator==(const QMShortcut&, const QMShortcut&) = default;
};

// How reading a stored blob went.
enum class QMShortcutBlob { kLoaded, kWrongMagic, kOtherVersion, kTruncated };

class QMShortcutTable {
public:
    static constexpr uint32_t kMagic = 0x5243414D;
    static constexpr uint16_t kVersion = 1;

    QMShortcutTable() = default;
    explicit QMShortcutTable(std::vector<QMShortcut> shortcuts) : fShortcuts(std::move(shortcuts)) {}

    const std::vector<QMShortcut>& GetShortcuts() const { return fShortcuts; }
    void SetShortcuts(std::vector<QMShortcut> shortcuts) { fShortcuts = std::move(shortcuts); }

    // The stored blob of the table.
    std::string ToBlob() const;
    // The table becomes the blob's records only when the whole blob is
    // good; otherwise it stays as it was.
    QMShortcutBlob FromBlob(std::string_view blob);

    // Reads the "Shct" value of the settings. True when it held a good
    // table, which this one now is. An absent or empty value answers false
    // and so does a bad one (another magic or version, cut short), which
    // leaves a line in the log: the shortcuts the table had stay.
    bool LoadFromRegistry(QMRegistryStore& store);
    bool LoadFromRegistry();
    // Replaces the whole value with this table; false when the settings
    // file could not be written.
    bool SaveToRegistry(QMRegistryStore& store) const;
    bool SaveToRegistry() const;

    // The shortcut of the command as the menus show it ("Ctrl+Z"); empty
    // when it has none. The first record of the command counts, except for
    // Undo, where the last one does.
    std::string GetShortcutText(int32_t commandID) const;
    // The menu text, then a tab and the shortcut when the command has one.
    std::string AppendShortcutText(const std::string& menuText, int32_t commandID) const;

    // The modifiers and the key's name, joined by "+".
    static std::string HotKeyText(const QMShortcut& shortcut);

private:
    std::vector<QMShortcut> fShortcuts;
};
