#pragma once

// The application profile: named text values in sections directly under the
// program's settings root ("SOFTWARE\Quillmate\Quillmate\9.0\<section>" of
// the user's settings store), as the main window and the recent-file list
// keep them.

#include <string>
#include <string_view>

namespace QMAppProfile {

// Empty when the value is missing or is not a text.
std::string GetString(std::string_view section, std::string_view entry);
// Makes the section when needed; false when the settings file could not
// be written.
bool WriteString(std::string_view section, std::string_view entry, std::string_view text);

}  // namespace QMAppProfile
