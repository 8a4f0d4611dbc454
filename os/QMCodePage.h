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

// The UTF-8 form of one code point.
std::string CodePointToUTF8(char32_t codePoint);

// What stands in a writer's text for a character that Windows-1252 cannot
// hold: its nearest letter where it has one (a Latin letter without its
// mark: ą a, Ł L, ő o, ṭ t; a hyphen, space or prime of another width
// its plain form), else '?'.
char StandInFor(char32_t codePoint);

// The byte of a character that goes into a writer's text: its own, else
// its stand-in, which is noted in the thread's QMLostLetters.
char TextByteFor(char32_t codePoint);

// UTF-8 that goes into a writer's text (pasted, imported, read from a
// document): as FromUTF8, but each character the code page cannot hold
// becomes its stand-in and is noted in the thread's QMLostLetters (an
// invalid sequence too, as U+FFFD, becoming '?').
std::string TextFromUTF8(std::string_view utf8);

// Whether the bytes are well-formed UTF-8 sequences (lead and continuation
// bytes), as an imported text's encoding is told apart from Windows-1252.
bool IsValidUTF8(std::string_view bytes);

// Letter classes of a Windows-1252 byte. Capitals: A-Z, 0xC0-0xDE but the
// multiplication sign 0xD7, and the capitals S, OE, Z and Y with their
// marks (0x8A, 0x8C, 0x8E, 0x9F). Small letters: a-z, 0xDF-0xFF but the
// division sign 0xF7, and the small f with hook, s, oe and z with their
// marks (0x83, 0x9A, 0x9C, 0x9E).
bool IsUpper(unsigned char c);
bool IsLower(unsigned char c);
inline bool IsLetter(unsigned char c) { return IsUpper(c) || IsLower(c); }

// The capital of a small letter that has one in the code page (e to E,
// the accented small letters to theirs, y with diaeresis to 0x9F); other
// bytes, the sharp s and the f with hook among them, stay as they are.
char ToUpper(char c);
// The small letter of a capital (the reverse of ToUpper); other bytes stay.
char ToLower(char c);

}  // namespace QMCodePage
