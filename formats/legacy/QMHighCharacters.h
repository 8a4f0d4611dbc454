#pragma once

// The character table of documents written on the older Macintosh
// versions: their bytes 128 to 255 are Mac OS Roman characters, which are
// mapped to the program's Windows-1252 bytes when such a document is read
// (the text through the engine, TxMapHighChars; the names of its objects
// through TranslateHighCharacters).

#include <array>
#include <cstdint>
#include <string>

// Entry n is the Windows-1252 byte for the stored byte 0x80 + n; 0 where
// Windows-1252 has no such character. Mac OS Roman to Windows-1252, with
// the two dashes exchanged (0xD0 to 0x97, 0xD1 to 0x96), 0xD9 to 0x9D, the
// currency sign for 0xDB (0xA4), and 0xD8 and 0xE3 unmapped.
const std::array<uint8_t, 128>& QMHighCharacterTable();

// The byte that stands for a character the table does not map: the text
// engine's replacement character, so names and text read from one file
// agree. It is printable and no high character itself, so mapping a name
// twice changes nothing.
inline constexpr char kQMHighCharacterReplacement = '?';

// Maps every byte from 128 to 255 of the text, in place, through the table
// (unmapped ones become the replacement); bytes below 128 and the length
// stay as they are.
void TranslateHighCharacters(std::string& text);
