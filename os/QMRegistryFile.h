#pragma once

// The text form in which the registry store keeps its tree on disk. It is
// meant to be read, and if need be mended, by a person:
//
//   ; Quillmate settings. ...
//
//   [SOFTWARE\Quillmate\Quillmate\9.0]
//   "Backup Maximum Files"=integer:50
//   "Ruler Shown"=string:"true"
//   "AppP"=binary:00 00 00 2e 00 00 00 04 ...
//
//   [SOFTWARE\Quillmate\Quillmate\9.0\NSWindow Frame Navigator]
//   "X Position"=integer:10
//
// Every key that holds values or has no subkeys gets a section headed by
// its full path; a key's ancestors come into being with it. Sections and
// values stand in creation order, so reading a file back gives the same
// enumeration order. Names and texts are written in UTF-8 inside double
// quotes with the escapes \\ \" \n \r \t and \xHH (for the other control
// characters); the store holds them in the program's code page. Blank
// lines and lines starting with ';' or '#' are ignored.

#include "QMRegistryKey.h"

#include <string>
#include <string_view>

namespace QMRegistryFile {

std::string Format(const QMRegistryKey& root);

struct ParseResult {
    QMRegistryKey root;
    int badLines = 0;       // lines that were skipped as malformed
    int firstBadLine = 0;   // 1-based number of the first of them
};

// Never fails: a line that does not parse is skipped and counted, and
// the values of a section whose header was bad are skipped with it.
ParseResult Parse(std::string_view text);

// Keys nest at most this deep, so that no file can make the tree (and the
// recursion that writes it out) arbitrarily deep.
inline constexpr size_t kMaxKeyDepth = 512;

// Key names: 1 to 255 bytes, no backslash (the path separator) and no
// control characters, so that a section header stays on one line.
bool IsValidKeyName(std::string_view name);

}  // namespace QMRegistryFile
