#pragma once

// The Help menu's web links: each command opens one page in the writer's
// browser through the program's launcher (QMApplicationLauncher). The
// three sites are settings with defaults ("Web Site", "Online Manual",
// "Tarnbeck Web Site"); a stored address that is not an http or https
// address is passed over for the default.

#include <cstdint>
#include <string>

namespace QMWebLinks {

inline constexpr const char* kDefaultWebSite = "https://www.quillmate.com";
inline constexpr const char* kDefaultOnlineManual = "https://manual.quillmate.com";
inline constexpr const char* kDefaultTarnbeckWebSite = "https://www.tarnbeck.com";

// The maker's web site as set, without a final "/".
std::string WebSite();

// The address a command opens; empty for a command that is no web link.
std::string WebLinkAddress(int32_t commandID);
bool IsWebLink(int32_t commandID);

// Opens the command's address; false when there is none or the launcher
// did not open it.
bool LaunchWebLink(int32_t commandID);

}  // namespace QMWebLinks
