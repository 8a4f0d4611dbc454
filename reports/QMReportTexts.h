#pragma once

// The reports' texts (the "Quillmate" and "Additional Strings" lists of
// the data folder) and the small formatting the reports share.

#include <cstdint>
#include <initializer_list>
#include <string>

// The text of ("Quillmate", index).
std::string QMReportText(int32_t index);
// The text of ("Additional Strings", index).
std::string QMReportMoreText(int32_t index);

// printf-like, over texts only: each "%d" or "%s" takes the next argument
// as it stands, "%%" gives "%"; a missing argument gives nothing. The
// result is cut to 999 characters.
std::string QMReportFormat(const std::string& format, std::initializer_list<std::string> args);

// 1234567 -> "1,234,567".
std::string QMGroupedNumber(int32_t number);
// The integer part of a times 100 divided by b; 0 when b is below 1.
int32_t QMReportPercent(int32_t a, int32_t b);
// The letters in capitals (ASCII and the Windows-1252 letters).
std::string QMReportUpper(const std::string& text);
