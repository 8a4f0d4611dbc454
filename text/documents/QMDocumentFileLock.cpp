#include "QMDocumentFileLock.h"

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

}  // namespace

QMFileAccess QMDocumentFileLock::Open(const std::string& path) {
    Release();
    int fd = OpenExisting(path, O_RDWR);
    if (fd >= 0) {
        if (TryLock(fd)) {
            fFd = fd;
            fAccess = QMFileAccess::kWritable;
            fPath = path;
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
    fPath = path;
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
