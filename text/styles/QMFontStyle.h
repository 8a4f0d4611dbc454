#pragma once

// The style bits of a character format. Bit n is style attribute n of the
// engine's style record, so bits the program gives no name pass to the
// engine unchanged.

#include <cstdint>

namespace QMFontStyle {

inline constexpr int32_t kBold = 0x1;
inline constexpr int32_t kItalic = 0x2;
inline constexpr int32_t kUnderline = 0x4;
inline constexpr int32_t kDoubleUnderline = 0x80;
inline constexpr int32_t kWordUnderline = 0x100;
inline constexpr int32_t kDottedUnderline = 0x200;
inline constexpr int32_t kStrikeout = 0x800;
inline constexpr int32_t kSuperscript = 0x1000;
inline constexpr int32_t kSubscript = 0x2000;
inline constexpr int32_t kAllCaps = 0x8000;
inline constexpr int32_t kAllLowerCase = 0x10000;
inline constexpr int32_t kSmallCaps = 0x20000;

// Every style bit (28 bits).
inline constexpr int32_t kAllStyles = 0x0FFFFFFF;

}  // namespace QMFontStyle
