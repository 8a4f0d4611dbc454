#include "QMDocumentFileLock.h"

#include <utility>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "QMException.h"

namespace {

bool TryLock(int fd) {
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

int OpenExisting(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return -1;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int code = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        errno = code;
        return -1;
    }
    return fd;
}

// Whether the open file is still the file at `path`. A save replaces a
// file by renaming a new one over it: a lock taken on the old file after
// its holder let it go guards nothing any more.
bool IsFileAtPath(int fd, const std::string& path) {
    struct stat held {}, named {};
    return fstat(fd, &held) == 0 && stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

// Opens the file for writing and locks it, retrying when the file was
// replaced between the open and the lock. -1 when it cannot be opened for
// writing; `locked` tells whether the answered descriptor holds the lock.
int OpenLocked(const std::string& path, bool& locked) {
    constexpr int kTries = 20;
    locked = false;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        const int fd = OpenExisting(path, O_RDWR);
        if (fd < 0) return -1;
        if (!TryLock(fd)) return fd;
        if (IsFileAtPath(fd, path)) {
            locked = true;
            return fd;
        }
        ::close(fd);
    }
    // Replaced again and again: someone keeps saving it, so it is in use.
    return OpenExisting(path, O_RDWR);
}

}  // namespace

void QMDocumentFileLock::Adopt(int fd, std::string path) {
    Release();
    fFd = fd;
    fAccess = QMFileAccess::kWritable;
    fPath = std::move(path);
}

void QMDocumentFileLock::TakeOver(QMDocumentFileLock& other) {
    if (&other == this) return;
    Release();
    fFd = other.fFd;
    fAccess = other.fAccess;
    fPath = std::move(other.fPath);
    other.fFd = -1;
    other.fAccess = QMFileAccess::kNone;
    other.fPath.clear();
}

QMFileAccess QMDocumentFileLock::Open(std::string path) {
    Release();
    bool locked = false;
    int fd = OpenLocked(path, locked);
    if (fd >= 0) {
        if (locked) {
            fFd = fd;
            fAccess = QMFileAccess::kWritable;
            fPath = std::move(path);
            return fAccess;
        }
        ::close(fd);
        fAccess = QMFileAccess::kInUse;
    } else {
        fAccess = QMFileAccess::kReadOnly;
    }
    fd = OpenExisting(path, O_RDONLY);
    if (fd < 0) {
        const int code = errno;
        fAccess = QMFileAccess::kNone;
        throw QMFileException(code);
    }
    // A file that cannot be written may still be locked by a writer
    // elsewhere (a copy run by a user who may write it).
    if (fAccess == QMFileAccess::kReadOnly && !TryLock(fd)) fAccess = QMFileAccess::kInUse;
    if (fAccess == QMFileAccess::kReadOnly) flock(fd, LOCK_UN);
    fFd = fd;
    fPath = std::move(path);
    return fAccess;
}

void QMDocumentFileLock::Release() {
    if (fFd >= 0) ::close(fFd);
    fFd = -1;
    fAccess = QMFileAccess::kNone;
    fPath.clear();
}

bool QMDocumentFileLock::IsHeldElsewhere(const std::string& path) {
    const int fd = OpenExisting(path, O_RDONLY);
    if (fd < 0) return false;
    const bool free = TryLock(fd);
    ::close(fd);
    return !free;
}
