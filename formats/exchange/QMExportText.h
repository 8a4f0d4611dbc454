#pragma once

// What every text export does to the characters it writes: straight
// quotes, Windows line ends, and a stated substitute for every byte the
// target cannot hold, so that nothing is dropped or cuts the output short.

#include <string>
#include <string_view>

// Written in place of a character the target encoding cannot hold.
inline constexpr char kQMExportSubstitute = '?';

// Typographic quotes (bytes 145 to 148) become straight ones.
void QMStraightenQuotes(std::string& text);

// A CR without an LF after it and an LF without a CR before it become CR LF;
// a CR LF pair stays.
std::string QMWindowsLineEnds(std::string_view text);

// For a Windows-1252 file: the five bytes the code page leaves unassigned
// and the control bytes other than tab, line feed, form feed and carriage
// return become the substitute.
void QMSubstituteUnwritable(std::string& text);

// For an HTML page in ASCII: "<", ">" and "&" as entities, every byte
// above 127 as the numeric reference of its character; a byte that names
// no character, and a control byte other than tab, CR, LF and form feed,
// becomes the substitute.
std::string QMEscapeHTML(std::string_view text);
