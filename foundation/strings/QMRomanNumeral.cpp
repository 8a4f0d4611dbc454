#include "QMRomanNumeral.h"

#include "QMStringUtilities.h"

#include <array>

namespace {

// The roman texts of one decimal digit, for hundreds, tens and ones; the
// empty text stands for 0 and serves the writer only.
using DigitTable = std::array<std::string_view, 10>;
constexpr DigitTable kHundreds = {"", "C", "CC", "CCC", "CD", "D", "DC", "DCC", "DCCC", "CM"};
constexpr DigitTable kTens = {"", "X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX", "XC"};
constexpr DigitTable kOnes = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};

// Takes the longest symbol of the table at the front of `rest`, as a symbol
// table parser does, and adds its value times `scale`. There is no backing
// off to a shorter symbol: a form like IIII or VIV is thereby refused,
// because nothing after the longest match can take the leftover letters.
bool MatchLongest(const DigitTable& table, uint32_t scale, std::string_view& rest, uint32_t& sum) {
    size_t bestDigit = 0;
    size_t bestLength = 0;
    for (size_t digit = 1; digit < table.size(); ++digit) {
        const std::string_view symbol = table[digit];
        if (symbol.size() > bestLength && rest.substr(0, symbol.size()) == symbol) {
            bestDigit = digit;
            bestLength = symbol.size();
        }
    }
    if (bestLength == 0)
        return false;
    rest.remove_prefix(bestLength);
    sum += static_cast<uint32_t>(bestDigit) * scale;
    return true;
}

}  // namespace

QMRomanNumeral::QMRomanNumeral(int32_t number)
    : fValue(number >= 0 && number <= kRomanNumeralLimit ? static_cast<uint32_t>(number) : 0) {}

std::string QMRomanNumeral::ToString() const {
    std::string text(fValue / 1000, 'M');
    text += kHundreds[fValue / 100 % 10];
    text += kTens[fValue / 10 % 10];
    text += kOnes[fValue % 10];
    return text;
}

std::string RomanFromNumber(const int32_t& number) {
    return ToAsciiLower(QMRomanNumeral(number).ToString());
}

int32_t NumberFromRoman(std::string_view text) {
    // The grammar is an ordered sequence of four optional parts (a run of M,
    // then one hundreds, one tens and one ones symbol) of which at least one
    // must match, and the match must take the whole text.
    const std::string upper = ToAsciiUpper(text);
    std::string_view rest = upper;

    constexpr uint32_t kMaxThousands = kRomanNumeralLimit / 1000;
    uint32_t thousands = 0;
    while (!rest.empty() && rest.front() == 'M') {
        if (++thousands > kMaxThousands)
            return -1;
        rest.remove_prefix(1);
    }
    uint32_t sum = thousands * 1000;
    bool matched = thousands > 0;
    matched |= MatchLongest(kHundreds, 100, rest, sum);
    matched |= MatchLongest(kTens, 10, rest, sum);
    matched |= MatchLongest(kOnes, 1, rest, sum);
    if (!matched || !rest.empty())
        return -1;
    return static_cast<int32_t>(sum);
}
