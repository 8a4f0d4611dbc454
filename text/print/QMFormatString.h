#pragma once

// printf formatting into a string.

#include <string>

// Formats the arguments by the format as printf does and, when that gives
// at least one byte, replaces the target's content with the whole result,
// however long. An empty result leaves the target as it was. Format and
// arguments must agree as printf requires (the compiler checks literals).
void FormatString(std::string& target, const char* format, ...) __attribute__((format(printf, 2, 3)));
