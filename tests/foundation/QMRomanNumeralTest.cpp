/*
 * Checks the conversion between integers and roman numerals in both directions. Tables pin single
 * spellings and values, and a loop sends the numbers 1 to 3999 through the writer and back through
 * the reader. The two sides report failure differently: the writer answers an empty string, the
 * reader -1. Both stop at the same largest number, kRomanNumeralLimit.
 */
#include "QMRomanNumeral.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

TEST(QMRomanNumeral, Writes) {
    const std::pair<int32_t, const char*> cases[] = {
        {0, ""},      {1, "i"},     {4, "iv"},        {9, "ix"},  {14, "xiv"},
        {40, "xl"},   {90, "xc"},   {400, "cd"},      {900, "cm"}, {1999, "mcmxcix"},
        {3888, "mmmdccclxxxviii"},  {4000, "mmmm"},   {12000, "mmmmmmmmmmmm"}};
    for (const auto& [number, text] : cases)
        EXPECT_EQ(RomanFromNumber(number), text) << number;
    // The class writes capitals where the free function writes small letters.
    EXPECT_EQ(QMRomanNumeral(1999).ToString(), "MCMXCIX");
}

TEST(QMRomanNumeral, OutOfRangeNumbersWriteEmpty) {
    EXPECT_EQ(RomanFromNumber(-1), "");
    EXPECT_EQ(RomanFromNumber(INT32_MIN), "");
    EXPECT_EQ(RomanFromNumber(INT32_MAX), "");
    EXPECT_EQ(RomanFromNumber(kRomanNumeralLimit + 1), "");
    // 999 times m plus cmxcix is 999 * 1000 + 999 = 999999, the last number that still gets a
    // numeral.
    EXPECT_EQ(RomanFromNumber(kRomanNumeralLimit), std::string(999, 'm') + "cmxcix");
}

TEST(QMRomanNumeral, Reads) {
    const std::pair<const char*, int32_t> cases[] = {
        {"xiv", 14}, {"XIV", 14}, {"XiV", 14}, {"MCMXCIX", 1999}, {"MMMM", 4000},
        {"m", 1000}, {"CM", 900}, {"D", 500}, {"L", 50}, {"V", 5}, {"MDCLXVI", 1666},
        // Not complete canonical numerals.
        {"", -1}, {"IIII", -1}, {"VV", -1}, {"IC", -1}, {"XM", -1}, {"VIV", -1},
        {"DCCCC", -1}, {"CMM", -1}, {"14", -1}, {" X", -1}, {"X ", -1}, {"X I", -1},
        {"ivx", -1}, {"MCMXCIXa", -1}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(NumberFromRoman(text), value) << '"' << text << '"';
}

TEST(QMRomanNumeral, RoundTrips) {
    for (int32_t n = 1; n <= 3999; ++n)
        ASSERT_EQ(NumberFromRoman(RomanFromNumber(n)), n);
}

TEST(QMRomanNumeral, LongRunsOfMAreRefusedNotOverflowed) {
    // Five million M would overflow a 32-bit sum many times over.
    EXPECT_EQ(NumberFromRoman(std::string(5'000'000, 'M')), -1);
    // 1000 times M would be 1000000, one past the limit, so this is the shortest run of M that is
    // refused.
    EXPECT_EQ(NumberFromRoman(std::string(1000, 'M')), -1);
    EXPECT_EQ(NumberFromRoman(std::string(999, 'M') + "CMXCIX"), kRomanNumeralLimit);
}
