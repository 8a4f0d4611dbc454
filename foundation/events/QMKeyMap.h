#pragma once

// The process-wide key table: which named key a keyboard key is, and the
// name of every named key. The names are not only for display: the live
// collaboration session sends typed keys to its peers by name, so their
// spelling is part of that protocol and must never change.
//
// A keyboard key is written as a packed 32-bit value: the virtual-key code
// in the upper 16 bits, the character it produces in the lower 16 bits
// (MakePackedKey).

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace QMKeyCodes {

constexpr uint32_t kCharacter = 0x1FFFF;
constexpr uint32_t kUpArrow = 0x20000;
constexpr uint32_t kDownArrow = 0x20001;
constexpr uint32_t kLeftArrow = 0x20002;
constexpr uint32_t kRightArrow = 0x20003;
constexpr uint32_t kEnter = 0x20004;
constexpr uint32_t kBackspace = 0x20005;  // named "Delete"
constexpr uint32_t kForwardDelete = 0x20006;  // named "FwdDelete"
constexpr uint32_t kTab = 0x20007;
constexpr uint32_t kEscape = 0x20008;
constexpr uint32_t kHome = 0x20009;
constexpr uint32_t kEnd = 0x2000A;
constexpr uint32_t kPageUp = 0x2000B;
constexpr uint32_t kPageDown = 0x2000C;
constexpr uint32_t kF1 = 0x2000D;  // F1 to F15 follow in order
constexpr uint32_t kF15 = 0x2001B;
constexpr uint32_t kNum0 = 0x2001C;  // keypad digits 0 to 9 follow in order
constexpr uint32_t kNum9 = 0x20025;
// A key-down that carries neither a named key nor Control or Alt: the
// character message that follows it carries the key.
constexpr uint32_t kNoKey = 0xFFFFFFFF;

}  // namespace QMKeyCodes

// character OR (virtual key << 16).
constexpr int32_t MakePackedKey(int32_t character, int32_t virtualKey) {
    return static_cast<int32_t>(static_cast<uint32_t>(character) | (static_cast<uint32_t>(virtualKey) << 16));
}

class QMKeyMap {
public:
    virtual ~QMKeyMap();

    QMKeyMap(const QMKeyMap&) = delete;
    QMKeyMap& operator=(const QMKeyMap&) = delete;

    static const QMKeyMap& GetInstance();

    std::optional<uint32_t> CodeForPlatformKey(int32_t packedKey) const;
    // The packed key of the first entry, in ascending packed order, that
    // maps to code; 0 when the code comes from no keyboard key.
    int32_t PlatformKeyForCode(uint32_t code) const;
    // The key's name, or the empty text.
    std::string NameForCode(uint32_t code) const;

    const std::map<uint32_t, std::string>& GetNameTable() const { return fNameTable; }

private:
    QMKeyMap();

    std::map<int32_t, uint32_t> fPlatformTable;
    std::map<uint32_t, std::string> fNameTable;
};
