#pragma once

// A platform-neutral key. A key that types a character is the character
// key (QMKeyCodes::kCharacter) together with that character; every other
// key has a code of its own (QMKeyMap.h lists them with their names).
// Keys are small values, copied freely.

#include <cstdint>
#include <string>
#include <string_view>

#include "QMKeyMap.h"

class QMKey {
public:
    QMKey() = default;
    virtual ~QMKey() = default;
    QMKey(const QMKey&) = default;
    QMKey& operator=(const QMKey&) = default;

    // The key a keyboard event produced. Printable characters other than
    // digits are character keys; anything else is looked up as a packed
    // keyboard key and is a character key when the table does not know it.
    static QMKey QMKeyFromCharacter(int32_t character, int32_t platformKey);
    // Character and platform key come from the key's keyboard key, if any.
    static QMKey QMKeyFromCode(uint32_t code);
    // The named key of that exact name (case matters), else the character
    // key of the name's first byte (0 for the empty text). Inverse of
    // GetName for every key.
    static QMKey QMKeyFromName(std::string_view name);

    uint32_t GetCode() const { return fCode; }
    // The low byte of the character: a byte of the code page.
    unsigned char GetCharacter() const { return static_cast<unsigned char>(fCharacter & 0xFF); }
    int32_t GetPlatformKey() const { return fPlatformKey; }

    bool IsCharacterKey() const { return fCode == QMKeyCodes::kCharacter; }
    bool IsArrowKey() const { return fCode >= QMKeyCodes::kUpArrow && fCode <= QMKeyCodes::kRightArrow; }
    bool IsPagingKey() const { return fCode >= QMKeyCodes::kHome && fCode <= QMKeyCodes::kPageDown; }
    bool IsFunctionKey() const { return fCode >= QMKeyCodes::kF1 && fCode <= QMKeyCodes::kF15; }

    // A character key's name is its one byte (also when that byte is 0);
    // a named key's name is its table name; any other code has none.
    std::string GetName() const;

    // Same code: character keys must carry the same character, any other
    // key matches. Different codes match only when other is Enter and this
    // is the carriage-return character key; the rule is deliberately not
    // symmetric.
    bool Matches(const QMKey& other) const;
    bool DoesNotMatch(const QMKey& other) const { return !Matches(other); }

private:
    QMKey(uint32_t code, int32_t character, int32_t platformKey)
        : fCode(code), fCharacter(character), fPlatformKey(platformKey) {}

    uint32_t fCode = QMKeyCodes::kNoKey;
    int32_t fCharacter = 0;
    int32_t fPlatformKey = 0;
};

// Whether a modifier is held down now: 1 Alt, 2 or 4 Control, 8 Escape,
// 9 Shift; any other number answers false. The platform layer answers
// through SetKeyStateQuery; without it no key is down.
bool IsModifierKeyDown(int modifier);
bool IsEscapeKeyDown();

// The platform's answer to "is this virtual key down now". Set once at
// start-up by the window layer; null answers false for every key.
using QMKeyStateQuery = bool (*)(int32_t virtualKey);
void SetKeyStateQuery(QMKeyStateQuery query);
