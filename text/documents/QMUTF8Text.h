#pragma once

// Conversions between the program's text (Windows-1252) and UTF-8, for the
// cloud client's messages.

#include <string>
#include <string_view>

std::string ConvertToUTF8(std::string_view text);
// Characters that Windows-1252 cannot hold become '?'.
std::string ConvertFromUTF8(std::string_view text);
