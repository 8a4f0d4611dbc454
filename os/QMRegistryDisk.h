#pragma once

// The file-system side of the registry store: reading the settings file
// safely, replacing it atomically, telling whether another process has
// replaced it since, and the advisory lock that serialises writers.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace QMRegistryDisk {

// A settings file is a few kilobytes; a file past this is refused rather
// than read, so that a stray huge file cannot stall the program.
inline constexpr off_t kMaxFileSize = 8 * 1024 * 1024;

// What identifies one version of the file on disk. Every write renames a
// new file into place, so the inode changes; the times and size guard
// against an inode number that the system hands out again.
struct Stamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    int64_t modifiedNs = 0;
    int64_t changedNs = 0;
    friend bool operator==(const Stamp&, const Stamp&) = default;
};

// The stamp of the file at `path` (links followed); a missing file (or a
// missing folder above it) gives a stamp that does not exist. Other failures to look give nullopt.
std::optional<Stamp> StampOf(const std::string& path);

struct ReadResult {
    std::string text;
    Stamp stamp;
    int error = 0;  // 0, ENOENT for a missing file, or why it was refused
};

// Reads the whole file without ever blocking: a pipe, a device or a
// folder in its place is refused (EINVAL, EISDIR), and so is a file
// larger than kMaxFileSize (EFBIG).
ReadResult ReadWholeFile(const std::string& path);

// The file that a write to `path` must replace: the end of its chain of
// symbolic links (which need not exist yet), or `path` itself.
std::string ResolveLinks(const std::string& path);

// Creates the folder and any missing folder above it, private to the user.
bool MakeFolders(const std::string& folder);

// Writes `bytes` to a locked temporary file beside `target`, syncs it and
// renames it over `target`, leaving a file private to the user. Answers 0
// or the error number; on failure `target` is untouched. `stamp` receives
// the new file's stamp.
int ReplaceAtomically(const std::string& target, std::string_view bytes, Stamp& stamp);

// Holds an exclusive flock on a lock file for its lifetime. A lock that
// cannot be had (a read-only folder, say) leaves the holder unlocked; the
// write that follows then meets the same trouble and reports it.
class ExclusiveLock {
public:
    explicit ExclusiveLock(const std::string& lockFile);
    ~ExclusiveLock();
    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;
    bool IsHeld() const { return fFd >= 0; }

private:
    int fFd = -1;
};

}  // namespace QMRegistryDisk
