/*
 * Builds key values from keyboard input, from codes or from names, and compares them. The key
 * table in QMKeyMap decides which inputs are named keys; whatever it does not know becomes a
 * character key. Separately, the modifier queries go through one installed function pointer and do
 * not touch key values.
 */
#include "QMKey.h"

namespace {

QMKeyStateQuery gKeyStateQuery = nullptr;

constexpr int32_t kCarriageReturn = 13;
constexpr int32_t kTabCharacter = 9;

// Virtual-key codes of the modifiers.
constexpr int32_t kVirtualShift = 0x10;
constexpr int32_t kVirtualControl = 0x11;
constexpr int32_t kVirtualAlt = 0x12;
constexpr int32_t kVirtualEscape = 0x1B;

bool IsVirtualKeyDown(int32_t virtualKey) {
    return virtualKey != 0 && gKeyStateQuery != nullptr && gKeyStateQuery(virtualKey);
}

}  // namespace

QMKey QMKey::QMKeyFromCharacter(int32_t character, int32_t platformKey) {
    const int low = character & 0xFF;
    const bool printable = low >= 0x20 && low <= 0x7E;
    const bool digit = low >= '0' && low <= '9';
    // Printable characters are never in the key table, so skipping the
    // lookup for them only saves time.
    if (printable && character != kTabCharacter && !digit) {
        return QMKey(QMKeyCodes::kCharacter, character, platformKey);
    }
    // Character 13 with virtual key 0x0D packs to 0x000D000D and is found as Enter; character 13
    // with platform key 0 is not found and stays a character key.
    const auto code = QMKeyMap::GetInstance().CodeForPlatformKey(MakePackedKey(character, platformKey));
    return QMKey(code.value_or(QMKeyCodes::kCharacter), character, platformKey);
}

QMKey QMKey::QMKeyFromCode(uint32_t code) {
    const int32_t packed = QMKeyMap::GetInstance().PlatformKeyForCode(code);
    // Unpacked as unsigned so that the shift cannot drag a sign bit down. UpArrow's 0x0026001E
    // gives character 0x1E and platform key 0x26; a code without a keyboard key gives 0 for both.
    const auto bits = static_cast<uint32_t>(packed);
    return QMKey(code, static_cast<int32_t>(bits & 0xFFFF), static_cast<int32_t>(bits >> 16));
}

QMKey QMKey::QMKeyFromName(std::string_view name) {
    for (const auto& [code, keyName] : QMKeyMap::GetInstance().GetNameTable()) {
        if (keyName == name) {
            return QMKeyFromCode(code);
        }
    }
    // Table names have at least two characters, so a one-byte name such as "F" never hides a named
    // key such as "F1".
    const int32_t character = name.empty() ? 0 : static_cast<unsigned char>(name.front());
    return QMKey(QMKeyCodes::kCharacter, character, 0);
}

std::string QMKey::GetName() const {
    if (IsCharacterKey()) {
        return std::string(1, static_cast<char>(GetCharacter()));
    }
    return QMKeyMap::GetInstance().NameForCode(fCode);
}

bool QMKey::Matches(const QMKey& other) const {
    if (fCode == other.fCode) {
        return !IsCharacterKey() || fCharacter == other.fCharacter;
    }
    // Lets a carriage return that was not recognised as Enter still match it.
    return other.fCode == QMKeyCodes::kEnter && IsCharacterKey() && fCharacter == kCarriageReturn;
}

bool IsModifierKeyDown(int modifier) {
    switch (modifier) {
        case 1:
            return IsVirtualKeyDown(kVirtualAlt);
        case 2:
        case 4:
            return IsVirtualKeyDown(kVirtualControl);
        case 8:
            return IsVirtualKeyDown(kVirtualEscape);
        case 9:
            return IsVirtualKeyDown(kVirtualShift);
        default:
            return false;
    }
}

bool IsEscapeKeyDown() { return IsVirtualKeyDown(kVirtualEscape); }

void SetKeyStateQuery(QMKeyStateQuery query) { gKeyStateQuery = query; }
