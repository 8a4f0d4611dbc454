/*
 * Fills two tables once, in the constructor: packed keyboard key to code, and code to name.
 * Lookups by keyboard key or by code for a name are direct, while going from a code back to its
 * keyboard key searches the first table. After construction the tables are only read.
 */
#include "QMKeyMap.h"

namespace {

struct NamedKey {
    uint32_t code;
    const char* name;
    int32_t virtualKey;  // 0: no keyboard key
    int32_t character;
};

// The named keys with the keyboard keys they come from. Function keys and
// keypad digits are added in loops below.
constexpr NamedKey kNamedKeys[] = {
    {QMKeyCodes::kUpArrow, "UpArrow", 0x26, 0x1E},
    {QMKeyCodes::kDownArrow, "DownArrow", 0x28, 0x1F},
    {QMKeyCodes::kLeftArrow, "LeftArrow", 0x25, 0x1C},
    {QMKeyCodes::kRightArrow, "RightArrow", 0x27, 0x1D},
    {QMKeyCodes::kEnter, "Enter", 0x0D, 0x0D},
    {QMKeyCodes::kBackspace, "Delete", 0x08, 0x08},
    {QMKeyCodes::kForwardDelete, "FwdDelete", 0x2E, 0x7F},
    {QMKeyCodes::kTab, "Tab", 0x09, 0x09},
    {QMKeyCodes::kEscape, "Esc", 0x1B, 0},
    {QMKeyCodes::kHome, "Home", 0x24, 0},
    {QMKeyCodes::kEnd, "End", 0x23, 0},
    {QMKeyCodes::kPageUp, "PageUp", 0x21, 0},
    {QMKeyCodes::kPageDown, "PageDown", 0x22, 0},
};

constexpr int32_t kVirtualKeyF1 = 0x70;

}  // namespace

QMKeyMap::QMKeyMap() {
    for (const NamedKey& key : kNamedKeys) {
        fPlatformTable[MakePackedKey(key.character, key.virtualKey)] = key.code;
        fNameTable[key.code] = key.name;
    }
    for (uint32_t i = 0; i <= QMKeyCodes::kF15 - QMKeyCodes::kF1; ++i) {
        const uint32_t code = QMKeyCodes::kF1 + i;
        // F1 is stored as 0x00700000 and F15, with i at 14, as 0x007E0000: the codes and the
        // virtual keys have to run in step.
        fPlatformTable[MakePackedKey(0, kVirtualKeyF1 + static_cast<int32_t>(i))] = code;
        fNameTable[code] = "F" + std::to_string(i + 1);
    }
    for (uint32_t i = 0; i <= QMKeyCodes::kNum9 - QMKeyCodes::kNum0; ++i) {
        // Keypad digits get a name only, so PlatformKeyForCode answers 0 for them.
        fNameTable[QMKeyCodes::kNum0 + i] = "Num" + std::to_string(i);
    }
}

QMKeyMap::~QMKeyMap() = default;

const QMKeyMap& QMKeyMap::GetInstance() {
    // Built on first use and never changed afterwards.
    static const QMKeyMap instance;
    return instance;
}

std::optional<uint32_t> QMKeyMap::CodeForPlatformKey(int32_t packedKey) const {
    // Both halves must match: a known virtual key packed with a different character from the one
    // in its row is not found.
    const auto found = fPlatformTable.find(packedKey);
    if (found == fPlatformTable.end()) {
        return std::nullopt;
    }
    return found->second;
}

int32_t QMKeyMap::PlatformKeyForCode(uint32_t code) const {
    for (const auto& [packed, mapped] : fPlatformTable) {
        if (mapped == code) {
            return packed;
        }
    }
    // No stored entry packs to 0, since each has a virtual key, so 0 cannot be mistaken for a real
    // one.
    return 0;
}

std::string QMKeyMap::NameForCode(uint32_t code) const {
    const auto found = fNameTable.find(code);
    return found == fNameTable.end() ? std::string() : found->second;
}
