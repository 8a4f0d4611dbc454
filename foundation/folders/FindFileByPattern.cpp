/*
 * Walks a folder's entries and counts those that match the pattern until it reaches the wanted
 * one.
 */
#include "FindFileByPattern.h"

#include <climits>
#include <dirent.h>
#include <fnmatch.h>

#include <cstring>

std::string FindFileByPattern(const std::string& folder, const std::string& extension, int index) {
    // The 2 counts the "*." put before the extension.
    if (index < 0 || folder.size() + 2 + extension.size() >= PATH_MAX) return std::string();
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return std::string();
    const std::string pattern = "*." + extension;
    std::string found;
    int matches = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        if (::fnmatch(pattern.c_str(), entry->d_name, 0) != 0) continue;
        // The count rises after the comparison, so index 0 takes the first match and index 2 the
        // third.
        if (matches++ == index) {
            found = entry->d_name;
            break;
        }
    }
    ::closedir(dir);
    return found;
}
