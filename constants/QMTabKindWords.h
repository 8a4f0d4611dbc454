#pragma once

// The words of a tab stop's kind in the document format: "Left" 1, "Center"
// 2, "Right" 3, "Decimal" 4.

#include <cstdint>
#include <string_view>

// The empty text for a kind outside 1 to 4.
std::string_view TabKindToWord(int32_t kind);
// Kind 0 for a word that is none of the four exactly.
int32_t TabKindFromWord(std::string_view word);
