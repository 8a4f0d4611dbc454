/*
 * Converts paragraph alignment, spacing and leading between numbers and words. Each property has
 * one table serving both directions, searched by the shared WordOf and ValueOf. The public
 * functions only pick the table and, for reading, how words are compared.
 */
#include "QMParagraphWords.h"

#include "QMStringUtilities.h"

#include <array>
#include <utility>

namespace {

template <size_t N>
using WordTable = std::array<std::pair<int32_t, std::string_view>, N>;

constexpr WordTable<6> kAlignments = {{
    {0, "Left"}, {1, "Center"}, {2, "Right"}, {3, "Full"}, {4, "ForceLeft"}, {5, "ForceRight"},
}};
// 1.5 times 65536 is 0x18000. Single spacing is held as 0, so 0x10000 has no word and gives
// nullopt.
constexpr WordTable<4> kSpacings = {{{0, "1"}, {0x18000, "1.5"}, {0x20000, "2"}, {0x30000, "3"}}};
constexpr WordTable<4> kLeadings = {{{-2, "Very Tight"}, {-1, "Tight"}, {0, "Regular"}, {1, "Loose"}}};

template <size_t N>
std::optional<std::string_view> WordOf(const WordTable<N>& table, int32_t value) {
    for (const auto& [known, word] : table) {
        if (known == value)
            return word;
    }
    return std::nullopt;
}

// The comparison is a parameter because only alignment ignores case: "center" gives 1, while
// "tight" gives nullopt for leading.
template <size_t N, typename Match>
std::optional<int32_t> ValueOf(const WordTable<N>& table, std::string_view word, Match match) {
    for (const auto& [value, known] : table) {
        if (match(known, word))
            return value;
    }
    return std::nullopt;
}

bool Exactly(std::string_view a, std::string_view b) {
    return a == b;
}

}  // namespace

std::optional<std::string_view> AlignmentToWord(int32_t alignment) {
    return WordOf(kAlignments, alignment);
}

std::optional<int32_t> AlignmentFromWord(std::string_view word) {
    return ValueOf(kAlignments, word, EqualsIgnoringAsciiCase);
}

std::optional<std::string_view> SpacingToWord(int32_t spacing) {
    return WordOf(kSpacings, spacing);
}

std::optional<int32_t> SpacingFromWord(std::string_view word) {
    return ValueOf(kSpacings, word, Exactly);
}

std::optional<std::string_view> LeadingToWord(int32_t leading) {
    return WordOf(kLeadings, leading);
}

std::optional<int32_t> LeadingFromWord(std::string_view word) {
    return ValueOf(kLeadings, word, Exactly);
}
