#pragma once

// The table that maps the characters 0x80 to 0xFF of text stored in the
// Mac OS Roman character set to the Windows-1252 code page: entry n is the
// Windows-1252 byte for the stored byte 0x80 + n, 0 where the code page
// has none (the engine puts its replacement character there). Texts read
// from files of that form and the legacy exporter use it.

#include <array>
#include <cstdint>

const std::array<uint8_t, 128>& QMHighCharTable();

// Whether the last text item read needed no mapping; the script text
// asks after reading.
extern bool gTextReadUnmapped;
