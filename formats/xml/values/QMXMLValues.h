#pragma once

// The text forms of attribute values that every section shares, so that
// each writes the same text and each reader accepts the same inputs:
//
//   boolean        "Yes" / "No"
//   pair           "12,340"
//   colour         "#" and twelve upper-case hexadecimal digits, four per
//                  16-bit component: red, green, blue ("#FFFFFFFFFFFF")
//   style set      names of style bits joined by "+" ("Bold+Italic")
//   real number    fixed point with a given number of decimals

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "QMColor.h"

class QMXMLCursor;

std::string FormatYesNo(bool value);
bool IsYesOrNo(std::string_view text);
// True for exactly "Yes", false for exactly "No", else the default.
bool ParseYesNo(std::string_view text, bool defaultValue);

std::string FormatPoint(std::pair<int32_t, int32_t> pair);
// Blanks are ignored. A text with a letter, bracket or punctuation mark of
// a US keyboard (the minus sign included) or other than two comma-separated
// pieces gives (0, 0); a piece that does not begin with a number gives -1.
std::pair<int32_t, int32_t> ParsePoint(std::string_view text);

// Exactly 13 characters, each "#" or a hexadecimal digit in either case.
bool IsColorText(std::string_view text);
// Characters 2-5, 6-9 and 10-13 as red, green and blue; the cleared colour
// for text that is no colour.
QMColor ParseColor(std::string_view text);
// Components are written as their low 16 bits.
std::string FormatColor(const QMColor& color);

// The style bits with names, in this order: Bold 0x1, Italic 0x2,
// Underline 0x4, AllCaps 0x8000, Strikeout 0x800, DottedUnderline 0x200,
// DoubleUnderline 0x80, WordUnderline 0x100, SuperScript 0x1000,
// SubScript 0x2000, AllLower 0x10000, SmallCaps 0x20000. Other bits are
// neither written nor read; names are compared exactly.
std::string FormatStyles(int32_t styles);
int32_t ParseStyles(std::string_view text);

std::string FormatReal(double value, int decimals);

// The root's "Version" as a leading decimal integer (-1 when it has none);
// 2 when the cursor holds no document. The cursor ends where it was.
int32_t GetDocumentVersion(QMXMLCursor& cursor);
