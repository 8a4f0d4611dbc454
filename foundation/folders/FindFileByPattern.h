#pragma once

// The name of the index-th entry (counted from 0, in the file system's
// order) of `folder` whose name matches "*.<extension>" as a shell pattern,
// or "" when there are fewer matches, the folder cannot be read or the
// pattern is longer than a path may be. `folder` ends with "/"; "" means
// the current folder.

#include <string>

std::string FindFileByPattern(const std::string& folder, const std::string& extension, int index);
