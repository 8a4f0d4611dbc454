#pragma once

// The words of a font spec's style bits in the document format,
// joined with "+" ("Bold+Italic").

#include <cstdint>
#include <string>
#include <string_view>

namespace QMStyleBits {

inline constexpr uint32_t kBold = 0x1;
inline constexpr uint32_t kItalic = 0x2;
inline constexpr uint32_t kUnderline = 0x4;
inline constexpr uint32_t kDoubleUnderline = 0x80;
inline constexpr uint32_t kWordUnderline = 0x100;
inline constexpr uint32_t kDottedUnderline = 0x200;
inline constexpr uint32_t kStrikeout = 0x800;
inline constexpr uint32_t kSuperScript = 0x1000;
inline constexpr uint32_t kSubScript = 0x2000;
inline constexpr uint32_t kAllCaps = 0x8000;
inline constexpr uint32_t kAllLower = 0x10000;
inline constexpr uint32_t kSmallCaps = 0x20000;

}  // namespace QMStyleBits

// The words of the set bits in the fixed order of the format, joined with
// "+"; only the low 24 bits count, and a style without a worded bit gives the
// empty text.
std::string StyleToWords(uint32_t style);

// The bits of the words of a "+"-joined value. Words are matched exactly;
// parts that are no style word are ignored.
uint32_t StyleFromWords(std::string_view words);
