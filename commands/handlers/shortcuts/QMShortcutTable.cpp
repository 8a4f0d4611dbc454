/*
 * Converts the shortcut table to and from its stored bytes and turns its records into menu text.
 * Loading passes the settings value through FromBlob, which replaces the records only after the
 * whole blob has been checked; saving writes what ToBlob builds. Both directions must agree on the
 * layout, so a change to one needs the same change in the other. Menu text is looked up by command
 * in table order and spelled out by HotKeyText.
 */
#include "QMShortcutTable.h"

#include <algorithm>

#include "QMCommandIDs.h"
#include "QMLog.h"
#include "QMRegistryStore.h"
#include "QMSettingsTags.h"
#include "QPPreferencesFactory.h"

namespace {

// Magic, version and short count: 4 + 2 + 2 bytes. The long count, when there is one, comes after
// these.
constexpr size_t kHeaderSize = 8;
constexpr size_t kRecordSize = 6;
// Marks the long form in the short count field, so a table of exactly 65535 records must use the
// long form too.
constexpr uint16_t kLongCount = 0xFFFF;

// Lowest byte first, whatever the machine's own order: 0x0102 in two bytes is written as 02 01.
void PutLE(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The caller must have checked that the bytes are there. The cast to uint8_t keeps a byte such as
// 0xFF from being sign-extended and setting the higher bits.
uint32_t GetLE(std::string_view in, size_t at, int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= uint32_t(uint8_t(in[at + size_t(i)])) << (8 * i);
    return value;
}

const char* Describe(QMShortcutBlob status) {
    switch (status) {
        case QMShortcutBlob::kWrongMagic: return "it is not a shortcut table";
        case QMShortcutBlob::kOtherVersion: return "it was written by another version";
        case QMShortcutBlob::kTruncated: return "it is cut short";
        case QMShortcutBlob::kLoaded: break;
    }
    return "";
}

// Names of the virtual keys that are not a letter, a digit or a function key.
struct KeyName {
    uint16_t key;
    const char* name;
};
constexpr KeyName kKeyNames[] = {
    {0x08, "Backspace"}, {0x09, "Tab"},    {0x0D, "Enter"},  {0x13, "Pause"},  {0x1B, "Esc"},    {0x20, "Space"},
    {0x21, "PgUp"},      {0x22, "PgDn"},   {0x23, "End"},    {0x24, "Home"},   {0x25, "Left"},   {0x26, "Up"},
    {0x27, "Right"},     {0x28, "Down"},   {0x2D, "Ins"},    {0x2E, "Del"},    {0x6A, "Num *"},  {0x6B, "Num +"},
    {0x6D, "Num -"},     {0x6E, "Num ."},  {0x6F, "Num /"},  {0xBA, ";"},      {0xBB, "="},      {0xBC, ","},
    {0xBD, "-"},         {0xBE, "."},      {0xBF, "/"},      {0xC0, "`"},      {0xDB, "["},      {0xDC, "\\"},
    {0xDD, "]"},         {0xDE, "'"},
};

std::string VirtualKeyName(uint16_t key) {
    // The virtual-key codes of digits and capital letters equal their character codes.
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, char(key));
    if (key >= 0x60 && key <= 0x69) return "Num " + std::to_string(key - 0x60);
    // 0x70 gives F1 and 0x87 gives F24.
    if (key >= 0x70 && key <= 0x87) return "F" + std::to_string(key - 0x70 + 1);
    for (const KeyName& entry : kKeyNames)
        if (entry.key == key) return entry.name;
    // A key with no name gives an empty text; without modifiers the shortcut is then empty too,
    // and AppendShortcutText adds no tab.
    return std::string();
}

}  // namespace

std::string QMShortcutTable::ToBlob() const {
    std::string blob;
    PutLE(blob, kMagic, 4);
    PutLE(blob, kVersion, 2);
    const size_t count = fShortcuts.size();
    if (count < kLongCount) {
        PutLE(blob, uint32_t(count), 2);
    } else {
        PutLE(blob, kLongCount, 2);
        PutLE(blob, uint32_t(count), 4);
    }
    // A record with flags 9 (Control and virtual key) and key 0x5A begins 09 00 5A 00, followed by
    // the command's two bytes.
    for (const QMShortcut& shortcut : fShortcuts) {
        PutLE(blob, shortcut.flags, 1);
        PutLE(blob, 0, 1);
        PutLE(blob, shortcut.key, 2);
        PutLE(blob, shortcut.command, 2);
    }
    return blob;
}

QMShortcutBlob QMShortcutTable::FromBlob(std::string_view blob) {
    if (blob.size() < 4) return QMShortcutBlob::kTruncated;
    // Tested before the full header length, so foreign data of four to seven bytes is reported as
    // a wrong magic, not as cut short.
    if (GetLE(blob, 0, 4) != kMagic) return QMShortcutBlob::kWrongMagic;
    if (blob.size() < kHeaderSize) return QMShortcutBlob::kTruncated;
    if (GetLE(blob, 4, 2) != kVersion) return QMShortcutBlob::kOtherVersion;
    size_t at = kHeaderSize;
    size_t count = GetLE(blob, 6, 2);
    if (count == kLongCount) {
        if (blob.size() < at + 4) return QMShortcutBlob::kTruncated;
        count = GetLE(blob, at, 4);
        at += 4;
    }
    // The records must all be there before any is taken.
    if ((blob.size() - at) / kRecordSize < count) return QMShortcutBlob::kTruncated;
    // The count is now bounded by the blob's size, so the reservation is too. Dividing the
    // remaining size, rather than multiplying the count, cannot overflow: 19 bytes with a count of
    // 2 leave 11, room for one record, and are refused. Bytes after the last record are ignored.
    std::vector<QMShortcut> shortcuts;
    shortcuts.reserve(count);
    for (size_t i = 0; i < count; ++i, at += kRecordSize)
        shortcuts.push_back({uint8_t(GetLE(blob, at, 1)), uint16_t(GetLE(blob, at + 2, 2)),
                             uint16_t(GetLE(blob, at + 4, 2))});
    fShortcuts = std::move(shortcuts);
    return QMShortcutBlob::kLoaded;
}

bool QMShortcutTable::LoadFromRegistry(QMRegistryStore& store) {
    const auto value = store.GetValue(QPPreferencesFactory::kRootKeyPath, QMSettingsTags::kShortcuts);
    // A missing, empty or non-binary value is passed over without a log line; only a blob that
    // fails its checks is logged.
    if (!value || value->type != QMRegistryType::Binary || value->bytes.empty()) return false;
    const QMShortcutBlob status = FromBlob(value->bytes);
    if (status == QMShortcutBlob::kLoaded) return true;
    QMLog::Warning(std::string("the stored keyboard shortcuts are not used: ") + Describe(status) +
                   "; the standard shortcuts stay");
    return false;
}

bool QMShortcutTable::LoadFromRegistry() { return LoadFromRegistry(QMRegistryStore::Default()); }

bool QMShortcutTable::SaveToRegistry(QMRegistryStore& store) const {
    QMRegistryStore::Batch batch(store);
    store.CreateKey(QPPreferencesFactory::kRootKeyPath);
    store.SetValue(QPPreferencesFactory::kRootKeyPath, QMSettingsTags::kShortcuts, QMRegistryValue::Binary(ToBlob()));
    // The answer rests on the commit alone; the two calls before it are not tested one by one.
    return batch.Commit() == QMRegistryStatus::kOk;
}

bool QMShortcutTable::SaveToRegistry() const { return SaveToRegistry(QMRegistryStore::Default()); }

std::string QMShortcutTable::GetShortcutText(int32_t commandID) const {
    auto matches = [commandID](const QMShortcut& shortcut) { return shortcut.command == commandID; };
    // Undo has two shortcuts by tradition (Ctrl+Z, Alt+Backspace); the
    // menu shows the one listed last.
    if (commandID == QMCommandIDs::kUndo) {
        // Searching from the back finds the last record of the command.
        const auto found = std::find_if(fShortcuts.rbegin(), fShortcuts.rend(), matches);
        return found == fShortcuts.rend() ? std::string() : HotKeyText(*found);
    }
    const auto found = std::find_if(fShortcuts.begin(), fShortcuts.end(), matches);
    return found == fShortcuts.end() ? std::string() : HotKeyText(*found);
}

std::string QMShortcutTable::AppendShortcutText(const std::string& menuText, int32_t commandID) const {
    const std::string shortcut = GetShortcutText(commandID);
    return shortcut.empty() ? menuText : menuText + "\t" + shortcut;
}

std::string QMShortcutTable::HotKeyText(const QMShortcut& shortcut) {
    std::string text;
    if (shortcut.flags & QMShortcutFlags::kControl) text += "Ctrl+";
    if (shortcut.flags & QMShortcutFlags::kAlt) text += "Alt+";
    if (shortcut.flags & QMShortcutFlags::kShift) text += "Shift+";
    // The flag decides how the key is read: the same number can be a virtual-key code or a
    // character code.
    if (shortcut.flags & QMShortcutFlags::kVirtualKey) return text + VirtualKeyName(shortcut.key);
    // A character key: the character itself, a control character as the
    // letter typed with Ctrl.
    const uint16_t key = shortcut.key;
    if (key > 0 && key < 0x20) {
        // Key 3 without the Control flag becomes "Ctrl+C", since '@' + 3 is 'C'. With the flag
        // set, "Ctrl+" is already there and must not be added twice.
        if (!(shortcut.flags & QMShortcutFlags::kControl)) text += "Ctrl+";
        return text + char('@' + key);
    }
    return text + char(key & 0xFF);
}
