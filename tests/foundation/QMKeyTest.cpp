/*
 * Checks how keys are built from a typed character, a code or a name, and which code, character
 * and platform key each way fills in. Names have to survive a round trip through the key. Further
 * tests cover matching, where the order of the two keys matters, the code ranges behind the key
 * groups, and modifier keys, whose state comes from a query function installed at run time.
 */
#include "QMKey.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One typed character with its platform key, and the code and character the key must have; the
// platform key must come back unchanged.
struct CharacterCase {
    int32_t character;
    int32_t platformKey;
    uint32_t code;
    unsigned char expectedCharacter;
};

class KeyFromCharacter : public testing::TestWithParam<CharacterCase> {};

TEST_P(KeyFromCharacter, GivesTheTableKey) {
    const CharacterCase& c = GetParam();
    const QMKey key = QMKey::QMKeyFromCharacter(c.character, c.platformKey);
    EXPECT_EQ(key.GetCode(), c.code);
    EXPECT_EQ(key.GetCharacter(), c.expectedCharacter);
    EXPECT_EQ(key.GetPlatformKey(), c.platformKey);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyFromCharacter,
    testing::Values(CharacterCase{13, 13, QMKeyCodes::kEnter, 13},
                    CharacterCase{8, 8, QMKeyCodes::kBackspace, 8},
                    CharacterCase{9, 9, QMKeyCodes::kTab, 9},
                    // Escape typed as a character is a character key.
                    CharacterCase{0x1B, 0x1B, QMKeyCodes::kCharacter, 0x1B},
                    // Digits are never looked up.
                    CharacterCase{'7', '7', QMKeyCodes::kCharacter, '7'},
                    CharacterCase{0x1E, 0x26, QMKeyCodes::kUpArrow, 0x1E},
                    CharacterCase{0, 0x70, QMKeyCodes::kF1, 0},
                    CharacterCase{0, 0x7E, QMKeyCodes::kF15, 0},
                    CharacterCase{0x7F, 0x2E, QMKeyCodes::kForwardDelete, 0x7F},
                    // Control-A arrives as the virtual key 'A'.
                    CharacterCase{'A', 'A', QMKeyCodes::kCharacter, 'A'},
                    // A code-page byte above 0x7F that the table does not know.
                    CharacterCase{0xE9, 0xE9, QMKeyCodes::kCharacter, 0xE9}));

TEST(QMKey, EveryNameRoundTripsThroughItsCode) {
    const auto& names = QMKeyMap::GetInstance().GetNameTable();
    // Codes 0x20000 to 0x20025 make 38 names, so the loop below meets each one as long as the
    // codes stay without gaps.
    ASSERT_EQ(names.size(), 38u);
    for (uint32_t code = QMKeyCodes::kUpArrow; code <= QMKeyCodes::kNum9; ++code) {
        const QMKey key = QMKey::QMKeyFromCode(code);
        const std::string name = key.GetName();
        // A name of one character would be read back as a character key, so named keys need at
        // least two, as in F1.
        ASSERT_GE(name.size(), 2u) << std::hex << code;
        const QMKey back = QMKey::QMKeyFromName(name);
        EXPECT_EQ(back.GetCode(), code) << name;
        EXPECT_EQ(back.GetCharacter(), key.GetCharacter()) << name;
        EXPECT_EQ(back.GetPlatformKey(), key.GetPlatformKey()) << name;
    }
}

TEST(QMKey, EveryCharacterKeyTravelsAsItsByte) {
    // An int counter, because an unsigned char could never reach 256. Where char is signed, 233
    // becomes -23 in the string and must still come back as 233.
    for (int c = 0; c < 256; ++c) {
        const QMKey key = QMKey::QMKeyFromName(std::string(1, static_cast<char>(c)));
        ASSERT_TRUE(key.IsCharacterKey()) << c;
        EXPECT_EQ(key.GetCharacter(), c);
        EXPECT_EQ(QMKey::QMKeyFromName(key.GetName()).GetCharacter(), c);
    }
}

TEST(QMKey, NamesAreTheProtocolSpellings) {
    // These names travel between running copies; they must never change.
    const std::pair<uint32_t, const char*> expected[] = {
        {0x20000, "UpArrow"}, {0x20001, "DownArrow"}, {0x20002, "LeftArrow"}, {0x20003, "RightArrow"},
        {0x20004, "Enter"},   {0x20005, "Delete"},    {0x20006, "FwdDelete"}, {0x20007, "Tab"},
        {0x20008, "Esc"},     {0x20009, "Home"},      {0x2000A, "End"},       {0x2000B, "PageUp"},
        {0x2000C, "PageDown"}, {0x2000D, "F1"},       {0x20016, "F10"},       {0x2001B, "F15"},
        {0x2001C, "Num0"},    {0x20021, "Num5"},      {0x20025, "Num9"},
    };
    for (const auto& [code, name] : expected) {
        EXPECT_EQ(QMKey::QMKeyFromCode(code).GetName(), name);
    }
    EXPECT_EQ(QMKey::QMKeyFromCode(0x20030).GetName(), "");
    EXPECT_EQ(QMKey::QMKeyFromCharacter('a', 'a').GetName(), "a");
}

TEST(QMKey, FromNameAndCodeFillTheKeyboardKey) {
    const QMKey pageDown = QMKey::QMKeyFromName("PageDown");
    EXPECT_EQ(pageDown.GetCode(), 0x2000Cu);
    EXPECT_EQ(pageDown.GetPlatformKey(), 0x22);
    EXPECT_EQ(pageDown.GetCharacter(), 0);

    const QMKey num5 = QMKey::QMKeyFromName("Num5");
    EXPECT_EQ(num5.GetCode(), 0x20021u);
    EXPECT_EQ(num5.GetPlatformKey(), 0);

    // Names are case-sensitive; a longer text that is no known name becomes the character key of
    // its first byte.
    const QMKey lower = QMKey::QMKeyFromName("pagedown");
    EXPECT_TRUE(lower.IsCharacterKey());
    EXPECT_EQ(lower.GetCharacter(), 'p');

    // An empty name gives character 0, whose own name is one zero byte, so it does not come back
    // as empty.
    const QMKey empty = QMKey::QMKeyFromName("");
    EXPECT_TRUE(empty.IsCharacterKey());
    EXPECT_EQ(empty.GetCharacter(), 0);
    EXPECT_EQ(empty.GetName(), std::string(1, '\0'));

    const QMKey none = QMKey::QMKeyFromCode(QMKeyCodes::kNoKey);
    EXPECT_EQ(none.GetCharacter(), 0);
    EXPECT_EQ(none.GetPlatformKey(), 0);
    EXPECT_EQ(none.GetName(), "");
}

TEST(QMKey, MatchingIsNotSymmetric) {
    const QMKey enter = QMKey::QMKeyFromCode(QMKeyCodes::kEnter);
    const QMKey carriageReturn = QMKey::QMKeyFromName("\r");
    // The key on the left decides. A character key accepts Enter by its character, 13, although
    // the codes differ; Enter as a named key compares codes and refuses the character key.
    EXPECT_TRUE(carriageReturn.Matches(enter));
    EXPECT_FALSE(enter.Matches(carriageReturn));
    EXPECT_TRUE(enter.DoesNotMatch(carriageReturn));

    EXPECT_FALSE(QMKey::QMKeyFromName("a").Matches(QMKey::QMKeyFromName("A")));
    EXPECT_TRUE(QMKey::QMKeyFromName("a").Matches(QMKey::QMKeyFromCharacter('a', 0x41)));

    // Named keys match on the code alone, however they were made.
    EXPECT_TRUE(QMKey::QMKeyFromCode(0x20011).Matches(QMKey::QMKeyFromCharacter(0, 0x74)));
    // 0x20011 is F5, four past F1 at 0x2000D, as 0x74 is four past 0x70.
    EXPECT_TRUE(QMKey::QMKeyFromName("F5").Matches(QMKey::QMKeyFromCode(0x20011)));

    const QMKey none = QMKey::QMKeyFromCode(QMKeyCodes::kNoKey);
    EXPECT_TRUE(none.Matches(QMKey::QMKeyFromCode(QMKeyCodes::kNoKey)));
    EXPECT_FALSE(none.Matches(enter));
}

TEST(QMKey, Ranges) {
    // Each group is tried at an edge and just outside it: codes 0x20003 and 0x20004 for the
    // arrows, 0x2000C and 0x2000D for paging, 0x2001B and 0x2001C for the function keys.
    EXPECT_TRUE(QMKey::QMKeyFromCode(QMKeyCodes::kRightArrow).IsArrowKey());
    EXPECT_FALSE(QMKey::QMKeyFromCode(QMKeyCodes::kEnter).IsArrowKey());
    EXPECT_TRUE(QMKey::QMKeyFromCode(QMKeyCodes::kHome).IsPagingKey());
    EXPECT_TRUE(QMKey::QMKeyFromCode(QMKeyCodes::kPageDown).IsPagingKey());
    EXPECT_FALSE(QMKey::QMKeyFromCode(QMKeyCodes::kF1).IsPagingKey());
    EXPECT_TRUE(QMKey::QMKeyFromCode(QMKeyCodes::kF15).IsFunctionKey());
    EXPECT_FALSE(QMKey::QMKeyFromCode(QMKeyCodes::kNum0).IsFunctionKey());
}

bool gControlDown = false;
bool FakeKeyState(int32_t virtualKey) { return gControlDown && virtualKey == 0x11; }

TEST(QMKey, ModifierNumbersAskThePlatform) {
    EXPECT_FALSE(IsModifierKeyDown(2));  // no platform answer yet
    SetKeyStateQuery(&FakeKeyState);
    gControlDown = true;
    EXPECT_TRUE(IsModifierKeyDown(2));
    // Numbers 2 and 4 both ask about virtual key 0x11.
    EXPECT_TRUE(IsModifierKeyDown(4));
    EXPECT_FALSE(IsModifierKeyDown(1));
    EXPECT_FALSE(IsModifierKeyDown(9));
    EXPECT_FALSE(IsModifierKeyDown(3));
    EXPECT_FALSE(IsEscapeKeyDown());
    // Removes the query so that it doesn't stay in force for later tests; the flag is still true,
    // so the last answer shows that no query means not pressed.
    SetKeyStateQuery(nullptr);
    EXPECT_FALSE(IsModifierKeyDown(2));
}

}  // namespace
