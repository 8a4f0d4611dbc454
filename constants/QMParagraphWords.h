#pragma once

// The value words of a paragraph spec's alignment, line spacing and
// leading in the document format. A value without a word is not written
// (nullopt), and a word that is not known leaves the paragraph's value as it
// was (nullopt).

#include <cstdint>
#include <optional>
#include <string_view>

// Alignment codes 0 to 5: "Left", "Center", "Right", "Full", "ForceLeft",
// "ForceRight".
std::optional<std::string_view> AlignmentToWord(int32_t alignment);
// Read without regard to letter case.
std::optional<int32_t> AlignmentFromWord(std::string_view word);

// Line spacing is the multiple in 16.16 fixed point, 0 standing for single
// spacing: "1" is 0, "1.5" is 0x18000, "2" is 0x20000 and "3" is 0x30000.
std::optional<std::string_view> SpacingToWord(int32_t spacing);
// Read exactly.
std::optional<int32_t> SpacingFromWord(std::string_view word);

// Leading -2 to 1: "Very Tight", "Tight", "Regular", "Loose".
std::optional<std::string_view> LeadingToWord(int32_t leading);
// Read exactly.
std::optional<int32_t> LeadingFromWord(std::string_view word);
