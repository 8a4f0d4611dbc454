#include "QPFileStreamImp.h"

#include <cerrno>
#include <filesystem>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "QMException.h"
#include "QMFileHandover.h"
#include "QMTempFiles.h"

namespace {

constexpr int64_t kMaxOffset = std::numeric_limits<int32_t>::max();

[[noreturn]] void ThrowFileError(int code) { throw QMFileException(static_cast<int32_t>(code)); }

[[noreturn]] void ThrowWriteError(int code) {
    if (code == ENOSPC || code == EDQUOT) throw QMDiskFullException(static_cast<int32_t>(code));
    ThrowFileError(code);
}

// A fresh file beside `target`, created exclusively and held locked
// until it is renamed into place (QMTempFiles). Temporary files that a
// killed save left in the folder are removed first.
int CreateTempBeside(const std::string& target, std::string& tempPath) {
    const std::filesystem::path t(target);
    QMTempFiles::RemoveAbandoned(t.has_parent_path() ? t.parent_path().string() : std::string("."));
    const int fd = QMTempFiles::CreateBeside(target, tempPath);
    if (fd < 0) ThrowFileError(errno);
    return fd;
}

void SyncFolderOf(const std::string& path) {
    const std::filesystem::path p(path);
    const std::string folder = p.has_parent_path() ? p.parent_path().string() : ".";
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    // The rename is already done; a folder that cannot be synced only
    // weakens the guarantee after a power loss, so it is not an error.
    fsync(fd);
    close(fd);
}

}  // namespace

QPFileStreamImp::~QPFileStreamImp() { Discard(); }

void QPFileStreamImp::RequireOpen() const {
    if (fHandle < 0) ThrowFileError(EBADF);
}

int32_t QPFileStreamImp::Open(int32_t mode) {
    if (fHandle >= 0) ThrowFileError(EBUSY);
    if (mode == kQMFileStreamWrite) {
        OpenForWriting();
        return 0;
    }
    fHandle = open(GetPath().c_str(), O_RDONLY | O_CLOEXEC);
    if (fHandle < 0) ThrowFileError(errno);
    struct stat info {};
    if (fstat(fHandle, &info) != 0 || S_ISDIR(info.st_mode)) {
        const int code = S_ISDIR(info.st_mode) ? EISDIR : errno;
        Discard();
        ThrowFileError(code);
    }
    if (info.st_size > kMaxOffset) {
        Discard();
        ThrowFileError(EFBIG);
    }
    return 0;
}

void QPFileStreamImp::OpenForWriting() {
    // The file to replace is the one a chain of links ends in.
    const std::string target = QMFileHandover::TargetOf(GetPath());
    struct stat info {};
    const bool exists = stat(target.c_str(), &info) == 0;
    if (exists && !S_ISREG(info.st_mode)) {
        if (S_ISDIR(info.st_mode)) ThrowFileError(EISDIR);
        fHandle = open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fHandle < 0) ThrowFileError(errno);
        return;
    }
    fHandle = CreateTempBeside(target, fTempPath);
    fTarget = target;
    // The new file keeps the access rights of the one it replaces.
    if (exists && fchmod(fHandle, info.st_mode & 07777) != 0) {
        const int code = errno;
        Discard();
        ThrowFileError(code);
    }
}

void QPFileStreamImp::Write(const void* data, int32_t count) {
    RequireOpen();
    auto* bytes = static_cast<const char*>(data);
    while (count > 0) {
        const ssize_t n = write(fHandle, bytes, static_cast<size_t>(count));
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowWriteError(errno);
        }
        if (n == 0) throw QMDiskFullException(ENOSPC);
        bytes += n;
        count -= static_cast<int32_t>(n);
    }
}

int32_t QPFileStreamImp::Read(void* buffer, int32_t count) {
    RequireOpen();
    auto* bytes = static_cast<char*>(buffer);
    int32_t done = 0;
    while (done < count) {
        const ssize_t n = read(fHandle, bytes + done, static_cast<size_t>(count - done));
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowFileError(errno);
        }
        if (n == 0) break;
        done += static_cast<int32_t>(n);
    }
    return done;
}

int32_t QPFileStreamImp::GetPosition() {
    RequireOpen();
    const off_t at = lseek(fHandle, 0, SEEK_CUR);
    if (at < 0) ThrowFileError(errno);
    if (at > kMaxOffset) ThrowFileError(EFBIG);
    return static_cast<int32_t>(at);
}

void QPFileStreamImp::SetPosition(int32_t offset) {
    RequireOpen();
    if (offset < 0) ThrowFileError(EINVAL);
    if (lseek(fHandle, offset, SEEK_SET) < 0) ThrowFileError(errno);
}

int32_t QPFileStreamImp::GetLength() {
    RequireOpen();
    struct stat info {};
    if (fstat(fHandle, &info) != 0) ThrowFileError(errno);
    if (info.st_size > kMaxOffset) ThrowFileError(EFBIG);
    return static_cast<int32_t>(info.st_size);
}

void QPFileStreamImp::SetLength(int32_t length) {
    RequireOpen();
    if (length < 0) ThrowFileError(EINVAL);
    if (ftruncate(fHandle, length) != 0) ThrowWriteError(errno);
    if (GetPosition() > length) SetPosition(length);
}

void QPFileStreamImp::Flush() {
    RequireOpen();
    // Devices and pipes cannot be synced; that is not a failure of the write.
    if (fsync(fHandle) != 0 && errno != EINVAL && errno != EROFS) ThrowWriteError(errno);
}

void QPFileStreamImp::Close() {
    if (fHandle < 0) return;
    if (fTempPath.empty()) {
        const int fd = fHandle;
        fHandle = -1;
        if (close(fd) != 0 && errno != EINTR) ThrowWriteError(errno);
        return;
    }
    // Every byte must be on disk before the new file takes the old one's
    // name; any failure up to the rename leaves the old file as it was.
    // The rename happens while the file is still open, and so still locked
    // against a save that would take it for a leftover.
    try {
        Flush();
    } catch (...) {
        Discard();
        throw;
    }
    if (rename(fTempPath.c_str(), fTarget.c_str()) != 0) {
        const int code = errno;
        Discard();
        ThrowFileError(code);
    }
    fTempPath.clear();
    // The bytes are synced and in place; a failure to close loses nothing.
    // A document that holds the file it saves takes the descriptor, and
    // with it the lock, over without a gap.
    if (!QMFileHandover::Offer(fTarget, fHandle)) close(fHandle);
    fHandle = -1;
    SyncFolderOf(fTarget);
}

void QPFileStreamImp::Discard() noexcept {
    if (fHandle >= 0) close(fHandle);
    fHandle = -1;
    if (!fTempPath.empty()) unlink(fTempPath.c_str());
    fTempPath.clear();
}
