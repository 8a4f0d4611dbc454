/*
 * Pins the free string helpers: trimming, number and Pascal string conversion, line ends,
 * ampersands, replacing, word search and character mapping. Trim, TrimLeft, TrimRight and
 * ReplaceAll change the string they are given, while the other helpers here return their result.
 * Text is handled as single bytes, and strings with a NUL inside are built with an explicit
 * length. Two replace functions differ in matching: ReplaceAll ignores the case of plain letters,
 * ReplaceAllExact does not.
 */
#include "QMStringUtilities.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

// TrimRight works in place, so this takes a copy and returns it, which lets a literal be tested in
// one expression.
std::string TrimmedRight(std::string text, std::string_view set) {
    TrimRight(text, set);
    return text;
}

}  // namespace

TEST(QMStringUtilities, Trim) {
    EXPECT_EQ(TrimmedRight("   ", " "), "");
    EXPECT_EQ(TrimmedRight("ab ", " "), "ab");
    EXPECT_EQ(TrimmedRight("", " "), "");
    std::string text = "\t \r x y\r\n ";
    Trim(text, "\t\r\n ");
    EXPECT_EQ(text, "x y");
    text = " \t ";
    TrimLeft(text, " \t");
    EXPECT_EQ(text, "");
}

TEST(QMStringUtilities, IntToString) {
    EXPECT_EQ(IntToString(0), "0");
    EXPECT_EQ(IntToString(-42), "-42");
    EXPECT_EQ(IntToString(INT32_MIN), "-2147483648");
}

TEST(QMStringUtilities, PascalToString) {
    // The length byte covers all five characters, but the result also ends at the first NUL, which
    // leaves AB. The literal is split because the hex escape would otherwise take A and B as
    // further digits.
    EXPECT_EQ(PascalToString(std::string("\x05" "AB\0CD", 6)), "AB");
    EXPECT_EQ(PascalToString("\x03" "abcdef"), "abc");
    EXPECT_EQ(PascalToString(std::string("\0", 1)), "");
    EXPECT_EQ(PascalToString(""), "");
    // A length byte that promises more than is there gives what is there.
    EXPECT_EQ(PascalToString("\xFF" "ab"), "ab");
}

TEST(QMStringUtilities, LineEnds) {
    EXPECT_EQ(ConvertLineEnds("a\rb\nc\r\nd"), "a\r\nb\r\nc\r\nd");
    EXPECT_EQ(ConvertLineEnds("x\r"), "x\r\n");
    EXPECT_EQ(ConvertLineEnds("\nx"), "\r\nx");
    // Only CR followed by LF is one line end. In the reverse order they are two, and each becomes
    // a CRLF.
    EXPECT_EQ(ConvertLineEnds("\n\r"), "\r\n\r\n");
    // Only the LF goes, so a CRLF leaves its CR and a lone LF leaves nothing.
    EXPECT_EQ(RemoveLineFeeds("a\r\nb\n"), "a\rb");
}

TEST(QMStringUtilities, Ampersands) {
    // StripMnemonics drops doubled ampersands too, which leaves two spaces here.
    EXPECT_EQ(StripMnemonics("&File && &Edit"), "File  Edit");
    // RemoveCharacter keeps one character of each doubled pair and drops single ones: of three,
    // the first two give one and the third goes.
    EXPECT_EQ(RemoveCharacter("&&&", '&'), "&");
    EXPECT_EQ(RemoveCharacter("&File", '&'), "File");
    EXPECT_EQ(RemoveCharacter("Save && Close", '&'), "Save & Close");
    EXPECT_EQ(RemoveCharacter("&&&&", '&'), "&&");
}

TEST(QMStringUtilities, StripExtensionKeepsWhatPrecedesTheLastDot) {
    // Only the last dot counts, and a name that begins with its only dot becomes empty.
    const std::pair<const char*, const char*> cases[] = {
        {"Pilot.qmx", "Pilot"}, {"Pilot.v2.qmx", "Pilot.v2"}, {"Act One.qmx", "Act One"},
        {"Pilot", "Pilot"},     {"", ""},                     {".qmx", ""},
    };
    for (const auto& [name, stripped] : cases) EXPECT_EQ(StripExtension(name), stripped) << name;
}

// One call of ReplaceAll and the text it should leave. The two flags stand in the order of the
// call's last two arguments.
struct ReplaceCase {
    const char* text;
    const char* find;
    const char* replacement;
    bool preserveCase;
    bool wholeWord;
    const char* expected;
};

class ReplaceAllTest : public testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceAllTest, Replaces) {
    const ReplaceCase& c = GetParam();
    std::string text = c.text;
    ReplaceAll(text, c.find, c.replacement, c.preserveCase, c.wholeWord);
    EXPECT_EQ(text, c.expected);
}

// Removing a whole word leaves the spaces around it, so "bob bobby bob" becomes " bobby " with a
// space at both ends.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceAllTest,
    testing::Values(
        // Matching ignores case; the preserve-case flag only capitalises
        // occurrences whose first two characters are capitals.
        ReplaceCase{"bob and BOB and Bob", "bob", "Jim", true, false, "Jim and JIM and Jim"},
        ReplaceCase{"bob and BOB and Bob", "bob", "Jim", false, false, "Jim and Jim and Jim"},
        ReplaceCase{"BoB bOB", "bob", "jim", true, false, "jim jim"},
        ReplaceCase{"A a", "a", "b", true, false, "b b"},  // one letter is never "all capitals"
        // Whole words: the apostrophe joins, the period and brackets separate.
        ReplaceCase{"bobby Bob's Bob. (Bob) bob", "bob", "Jim", false, true, "bobby Bob's Jim. (Jim) Jim"},
        ReplaceCase{"bob", "bob", "Jim", false, true, "Jim"},
        ReplaceCase{"xbob bobx", "bob", "Jim", false, true, "xbob bobx"},
        ReplaceCase{"snake_bob bob_x", "bob", "Jim", false, true, "snake_bob bob_x"},
        // A replacement that holds the find text is not searched again.
        ReplaceCase{"cat cat", "cat", "cats", false, false, "cats cats"},
        ReplaceCase{"aaa", "a", "aa", false, false, "aaaaaa"},
        // Empty replacement with whole words removes only whole words.
        ReplaceCase{"bob bobby bob", "bob", "", false, true, " bobby "},
        // An empty find text does nothing.
        ReplaceCase{"bob", "", "Jim", true, true, "bob"},
        // A find text with a separator inside or at an end is never a whole word.
        ReplaceCase{"a b a b", "a b", "x", false, true, "a b a b"},
        ReplaceCase{"Dr. No", "Dr.", "Mr.", false, true, "Dr. No"},
        ReplaceCase{"(Bob)", "(Bob", "x", false, true, "(Bob)"},
        ReplaceCase{"one two", " two", "x", false, true, "one two"},
        // Bytes above 127 do not fold and belong to words.
        ReplaceCase{"\xE9t\xE9 \xC9T\xC9", "\xE9t\xE9", "x", false, true, "x \xC9T\xC9"},
        ReplaceCase{"caf\xE9 cafe", "cafe", "x", false, true, "caf\xE9 x"}));

TEST(QMStringUtilities, ReplaceAllFollowsCLocaleWhateverTheProcessLocale) {
    // Case folding must not depend on the locale that the program sets at start.
    const std::string old = std::setlocale(LC_ALL, nullptr);
    // setlocale answers null for a locale that is not installed, so the second name is tried only
    // if the first fails, and without either the check is skipped. In ISO-8859-1, \xC9 is the
    // capital of \xE9, so folding by locale would wrongly replace the second word as well. The old
    // name was copied into a string because a later setlocale call may overwrite the returned
    // buffer.
    if (std::setlocale(LC_ALL, "C.UTF-8") || std::setlocale(LC_ALL, "en_US.ISO-8859-1")) {
        std::string text = "\xE9t\xE9 \xC9t\xC9";
        ReplaceAll(text, "\xE9t\xE9", "x", false, false);
        EXPECT_EQ(text, "x \xC9t\xC9");
    }
    // The locale belongs to the whole process, so it must be put back for the tests that follow.
    std::setlocale(LC_ALL, old.c_str());
}

TEST(QMStringUtilities, FindWordAround) {
    const std::string_view text = "say hello, Mr. O'Neil.";
    // The result is a start and an end one past the last character: hello fills 4 to 8, giving 4
    // and 9.
    EXPECT_EQ(FindWordAround(text, 5, false, false), std::make_pair(size_t{4}, size_t{9}));
    // On a separator the walk starts at the character before it.
    EXPECT_EQ(FindWordAround(text, 3, false, false), std::make_pair(size_t{0}, size_t{3}));
    EXPECT_EQ(FindWordAround(text, 4, false, false), std::make_pair(size_t{4}, size_t{9}));
    // The first flag makes the period part of a word, so Mr. ends at 14 instead of 13.
    EXPECT_EQ(FindWordAround(text, 11, true, false), std::make_pair(size_t{11}, size_t{14}));
    EXPECT_EQ(FindWordAround(text, 11, false, false), std::make_pair(size_t{11}, size_t{13}));
    // The second flag does the same for the apostrophe and keeps O'Neil whole, 15 to 21. Without
    // it, position 16 is a separator and the walk starts at the O before it.
    EXPECT_EQ(FindWordAround(text, 16, false, true), std::make_pair(size_t{15}, size_t{21}));
    EXPECT_EQ(FindWordAround(text, 16, false, false), std::make_pair(size_t{15}, size_t{16}));
    EXPECT_EQ(FindWordAround(text, 17, false, false), std::make_pair(size_t{17}, size_t{21}));
    EXPECT_EQ(FindWordAround(text, 0, false, false), std::make_pair(size_t{0}, size_t{3}));
    // Position 22 is the end of the text and a valid argument. The period before it is no word, so
    // the range is empty.
    EXPECT_EQ(FindWordAround(text, 22, false, false), std::make_pair(size_t{22}, size_t{22}));
    EXPECT_EQ(FindWordAround("", 0, false, false), std::make_pair(size_t{0}, size_t{0}));
    // With a separator before the position as well, no word is found, and the empty range lies at
    // the end of the text, 4, not at the position asked for.
    EXPECT_EQ(FindWordAround("a   ", 2, false, false), std::make_pair(size_t{4}, size_t{4}));
}

TEST(QMStringUtilities, ExactAndCharacterReplacements) {
    EXPECT_EQ(ReplaceAllExact("a\r\nb\r\n", "\r\n", "\t|\t"), "a\t|\tb\t|\t");
    EXPECT_EQ(ReplaceAllExact("Bob bob", "bob", "bobby"), "Bob bobby");
    EXPECT_EQ(ReplaceAllExact("xx", "", "y"), "xx");
    EXPECT_EQ(ReplaceCharactersInSet("a/b\\c:d", "/\\:", '_'), "a_b_c_d");
    // \x01 and \x1F become spaces, while \x07, tab, LF, CR, \x7F and \xFF stay.
    EXPECT_EQ(ControlCharactersToSpaces(std::string("\x01\x07\x09\x0A\x0D\x1F\x7F\xFF", 8)),
              std::string(" \x07\x09\x0A\x0D \x7F\xFF", 8));
    EXPECT_EQ(ControlCharactersToSpaces(std::string("a\0b", 3)), "a b");
}

TEST(QMStringUtilities, AccentedLettersToNames) {
    // The name replaces the letter without any space, so it runs into its neighbours.
    EXPECT_EQ(AccentedLettersToNames("NO\xCBL \xCF\xC1"), "NOE-UMLAUTL I-UMLAUTA-ACCENT");
    // The small accented letters stay as they are, and so does the \xC9 after them.
    EXPECT_EQ(AccentedLettersToNames("no\xEBl \xEF\xE1 \xC9"), "no\xEBl \xEF\xE1 \xC9");
}
