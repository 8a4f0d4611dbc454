#pragma once

// Copies a file's bytes and permission bits to another path, safely: the
// copy is written to a temporary file beside the destination, flushed, and
// only then moved into place, so a failed copy never damages an existing
// destination. Without overwrite an existing destination is never
// replaced, even when it appears while the copy is being written.

#include <string>

// 0 on success, else the error number (EEXIST when the destination exists
// and overwrite is off).
int QMCopyFile(const std::string& from, const std::string& to, bool overwrite);
