#include "QMTempFiles.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A suffix of the program's own, so that the clean-up never takes another
// program's file (an editor's ".name.<digits>.tmp") for one of ours.
constexpr std::string_view kSuffix = ".qmsave";
constexpr size_t kHexDigits = 16;

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// Takes the file's lock, retrying when a signal interrupts the wait.
bool Lock(int fd, int how) {
    while (::flock(fd, how) != 0)
        if (errno != EINTR) return false;
    return true;
}

// Whether the open file is a save's temporary file that nobody writes any
// more: a plain file of this user with no other name, unlocked (its lock
// is then ours), and still the file under that name.
bool IsAbandonedOwnFile(int dirFd, const char* name, int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() || info.st_nlink != 1)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return false;
    struct stat named {};
    return ::fstatat(dirFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == info.st_dev &&
           named.st_ino == info.st_ino;
}

}  // namespace

namespace QMTempFiles {

bool IsTempName(std::string_view name) {
    // "." + at least one character + "." + 16 hex digits + ".qmsave"
    if (name.size() < 1 + 1 + 1 + kHexDigits + kSuffix.size() || name.front() != '.') return false;
    if (name.substr(name.size() - kSuffix.size()) != kSuffix) return false;
    const std::string_view hex = name.substr(name.size() - kSuffix.size() - kHexDigits, kHexDigits);
    for (char c : hex)
        if (!IsHex(c)) return false;
    return name[name.size() - kSuffix.size() - kHexDigits - 1] == '.';
}

int CreateBeside(const std::string& target, std::string& tempPath) {
    const std::filesystem::path t(target);
    const std::string folder = t.has_parent_path() ? t.parent_path().string() + "/" : std::string();
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[kHexDigits + 1];
        std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random()));
        tempPath = folder + "." + t.filename().string() + "." + suffix + std::string(kSuffix);
        const int fd = ::open(tempPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return -1;
        }
        // A cleaner may have taken the new file for a leftover between the
        // open and the lock; it unlinks only while it holds the lock, so a
        // file that still has its name once we hold the lock is ours. (On a
        // file system without locks the file stays unlocked; the save still
        // works, and no cleaner removes it, as a cleaner must lock first.)
        Lock(fd, LOCK_EX);
        struct stat info {};
        if (::fstat(fd, &info) != 0) {
            const int error = errno;
            ::close(fd);
            ::unlink(tempPath.c_str());
            errno = error;
            return -1;
        }
        if (info.st_nlink > 0) return fd;
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

int RemoveAbandoned(const std::string& folder) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return 0;
    const int dirFd = ::dirfd(dir);
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTempName(entry->d_name)) continue;
        // O_NOFOLLOW and O_NONBLOCK: a link or a pipe of that name is not
        // one of ours and must neither be followed nor waited on.
        const int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        if (IsAbandonedOwnFile(dirFd, entry->d_name, fd) && ::unlinkat(dirFd, entry->d_name, 0) == 0) ++removed;
        ::close(fd);
    }
    ::closedir(dir);
    return removed;
}

}  // namespace QMTempFiles
