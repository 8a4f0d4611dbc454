/*
 * Answers questions about one file by asking the system afresh with its path, and holds at most
 * one descriptor for it. Open sets the descriptor only after every check has passed, and the
 * destructor closes it.
 */
#include "QPFile.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "QMCopyFile.h"
#include "QMException.h"
#include "QMFileSpec.h"
#include "QPDirectorySpec.h"

QPFile::~QPFile() { Close(); }

void QPFile::Close() {
    if (fFd >= 0) ::close(fFd);
    fFd = -1;
}

QMDirectorySpec QPFile::GetDirectory() const {
    return QMDirectorySpec::QMDirectorySpecFromImp(std::make_shared<QPDirectorySpec>(GetFolderPart()));
}

bool QPFile::IsWritable() const { return !GetFullPath().empty() && ::access(GetFullPath().c_str(), W_OK) == 0; }

bool QPFile::CopyTo(const QMFileSpec& destination, bool overwrite) const {
    return QMCopyFile(GetFullPath(), destination.GetPath(), overwrite) == 0;
}

std::string QPFile::GetModificationTimeText() const {
    struct stat status {};
    // A failed stat falls back to time 0, which formats as the first second of 1970.
    const time_t modified = ::stat(GetFullPath().c_str(), &status) == 0 ? status.st_mtime : 0;
    struct tm calendar {};
    if (!::gmtime_r(&modified, &calendar)) throw QMException("The file's time cannot be shown", EINVAL);
    char text[128];
    const size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &calendar);
    return std::string(text, length);
}

int QPFile::Open(int mode) {
    Close();
    const int access = mode == kQMFileOpenWrite ? O_WRONLY : O_RDONLY;
    const int fd = ::open(GetFullPath().c_str(), access | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat status {};
    // The system lets a folder be opened for reading, so the kind is checked on the descriptor
    // itself.
    if (::fstat(fd, &status) != 0 || S_ISDIR(status.st_mode)) {
        // The error is taken before close, which may change errno.
        const int error = S_ISDIR(status.st_mode) ? EISDIR : errno;
        ::close(fd);
        return error;
    }
    fFd = fd;
    return 0;
}
