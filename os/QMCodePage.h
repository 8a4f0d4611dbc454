#pragma once

// The one place that converts between the program's text (narrow bytes in
// the Windows-1252 code page) and UTF-8 (file names, Qt, XML, the wire).

#include <string>
#include <string_view>

namespace QMCodePage {

// Every byte has a UTF-8 form. The five bytes that Windows-1252 leaves
// unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the
// same number, so the conversion round-trips every byte string.
std::string ToUTF8(std::string_view windows1252);

// Characters that Windows-1252 cannot hold become `replacement`; invalid
// UTF-8 sequences become `replacement` too, one per bad byte.
std::string FromUTF8(std::string_view utf8, char replacement = '?');

// The Unicode code point of one Windows-1252 byte.
char32_t ToCodePoint(unsigned char byte);

// The Windows-1252 byte of a code point, or -1 when there is none.
int FromCodePoint(char32_t codePoint);

}  // namespace QMCodePage
