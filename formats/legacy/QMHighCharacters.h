#pragma once

// The character table of documents written on the older Macintosh
// versions: their bytes 128 to 255 are Mac OS Roman characters, which are
// mapped to the program's Windows-1252 bytes when such a document is read
// (the text through the engine, TxMapHighChars; the names of its objects
// through TranslateHighCharacters). The table itself is the text
// model's, QMHighCharTable.

#include <string>

// The byte that stands for a character the table does not map: the text
// engine's replacement character, so names and text read from one file
// agree. It is printable and no high character itself, so mapping a name
// twice changes nothing.
inline constexpr char kQMHighCharacterReplacement = '?';

// Maps every byte from 128 to 255 of the text, in place, through the table
// (unmapped ones become the replacement); bytes below 128 and the length
// stay as they are.
void TranslateHighCharacters(std::string& text);
