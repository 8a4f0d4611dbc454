/*
 * Converts a font style's bits to words and back. Both directions read one table, so a changed
 * word affects reading and writing alike. The table's order sets the output order and isn't
 * numeric: kAllCaps (0x8000) comes before kStrikeout (0x800), so 0x8801 gives
 * "Bold+AllCaps+Strikeout".
 */
#include "QMStyleWords.h"

#include <array>
#include <utility>

namespace {

// In the order in which the writer emits them.
constexpr std::array<std::pair<uint32_t, std::string_view>, 12> kStyleWords = {{
    {QMStyleBits::kBold, "Bold"},
    {QMStyleBits::kItalic, "Italic"},
    {QMStyleBits::kUnderline, "Underline"},
    {QMStyleBits::kAllCaps, "AllCaps"},
    {QMStyleBits::kStrikeout, "Strikeout"},
    {QMStyleBits::kDottedUnderline, "DottedUnderline"},
    {QMStyleBits::kDoubleUnderline, "DoubleUnderline"},
    {QMStyleBits::kWordUnderline, "WordUnderline"},
    {QMStyleBits::kSuperScript, "SuperScript"},
    {QMStyleBits::kSubScript, "SubScript"},
    {QMStyleBits::kAllLower, "AllLower"},
    {QMStyleBits::kSmallCaps, "SmallCaps"},
}};

constexpr char kJoiner = '+';

}  // namespace

std::string StyleToWords(uint32_t style) {
    style &= 0xFFFFFF;
    std::string words;
    for (const auto& [bit, word] : kStyleWords) {
        if ((style & bit) == 0)
            continue;
        if (!words.empty())
            words += kJoiner;
        words += word;
    }
    return words;
}

// Order and repeats don't matter, since each match is ORed in: "Italic+Bold+Bold" gives 0x3. An
// empty text is one empty part that matches no word, giving 0.
uint32_t StyleFromWords(std::string_view words) {
    uint32_t style = 0;
    for (;;) {
        const size_t joiner = words.find(kJoiner);
        const std::string_view part = words.substr(0, joiner);
        for (const auto& [bit, word] : kStyleWords) {
            if (part == word)
                style |= bit;
        }
        // Tested after the matching, so that the last part, which has no joiner behind it, still
        // counts.
        if (joiner == std::string_view::npos)
            return style;
        words.remove_prefix(joiner + 1);
    }
}
