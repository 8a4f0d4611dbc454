#pragma once

// Roman numerals for page labels: i, ii, iii, iv, ... Each thousand is one
// M, so numbers from 4000 on are written with a run of M. The writer and the
// reader share one bound, kRomanNumeralLimit, so that a huge page number
// cannot ask for megabytes of M and a long run of M cannot overflow.

#include <cstdint>
#include <string>
#include <string_view>

// The largest number written or read (a thousand M at most).
inline constexpr int32_t kRomanNumeralLimit = 999999;

class QMRomanNumeral {
public:
    // Numbers outside 0..kRomanNumeralLimit hold 0, which writes as the empty text.
    explicit QMRomanNumeral(int32_t number);

    uint32_t GetValue() const { return fValue; }
    // Upper-case roman text; 0 gives the empty text.
    std::string ToString() const;

private:
    uint32_t fValue = 0;
};

// The lower-case numeral of the number; the empty text for 0 and for a
// number outside 0..kRomanNumeralLimit.
std::string RomanFromNumber(const int32_t& number);

// The value of a complete roman numeral in any letter case, or -1 when the
// text is empty, holds anything else (blanks included), is not in the
// canonical form the writer produces, or exceeds kRomanNumeralLimit.
int32_t NumberFromRoman(std::string_view text);
