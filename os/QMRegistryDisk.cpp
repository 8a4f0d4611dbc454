#include "QMRegistryDisk.h"

#include "QMTempFiles.h"

#include <cerrno>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kMaxLinks = 40;  // as the kernel's own limit on a path

QMRegistryDisk::Stamp StampFrom(const struct stat& info) {
    QMRegistryDisk::Stamp stamp;
    stamp.exists = true;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = info.st_size;
    stamp.modifiedNs = int64_t{info.st_mtim.tv_sec} * 1000000000 + info.st_mtim.tv_nsec;
    stamp.changedNs = int64_t{info.st_ctim.tv_sec} * 1000000000 + info.st_ctim.tv_nsec;
    return stamp;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    const std::filesystem::path p(path);
    return p.has_parent_path() ? p.parent_path().string() : std::string(".");
}

}  // namespace

namespace QMRegistryDisk {

std::optional<Stamp> StampOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) return StampFrom(info);
    // ENOTDIR: a plain file stands where a folder of the path belongs.
    if (errno == ENOENT || errno == ENOTDIR) return Stamp{};
    return std::nullopt;
}

ReadResult ReadWholeFile(const std::string& path) {
    ReadResult result;
    // O_NONBLOCK: opening a pipe for reading would otherwise wait for a
    // writer that may never come.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        result.error = errno;
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        result.error = errno;
    } else if (S_ISDIR(info.st_mode)) {
        result.error = EISDIR;
    } else if (!S_ISREG(info.st_mode)) {
        result.error = EINVAL;
    } else if (info.st_size > kMaxFileSize) {
        result.error = EFBIG;
    }
    if (result.error) {
        ::close(fd);
        return result;
    }
    result.stamp = StampFrom(info);
    result.text.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            result.error = errno;
            break;
        }
        result.text.append(buffer, static_cast<size_t>(n));
        // The file may grow while it is read.
        if (result.text.size() > static_cast<size_t>(kMaxFileSize)) {
            result.error = EFBIG;
            break;
        }
    }
    ::close(fd);
    if (result.error) result.text.clear();
    return result;
}

std::string ResolveLinks(const std::string& path) {
    std::filesystem::path current(path);
    for (int i = 0; i < kMaxLinks; ++i) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(current, error))) return current.string();
        const auto next = std::filesystem::read_symlink(current, error);
        if (error) return current.string();
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return path;  // a loop of links: the write fails on it and says so
}

bool MakeFolders(const std::string& folder) {
    if (folder.empty() || folder == "/" || folder == ".") return true;
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return true;
        errno = ENOTDIR;
        return false;
    }
    if (!MakeFolders(std::filesystem::path(folder).parent_path().string())) return false;
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

int ReplaceAtomically(const std::string& target, std::string_view bytes, Stamp& stamp) {
    std::string temp;
    const int fd = QMTempFiles::CreateBeside(target, temp);
    if (fd < 0) return errno;
    int error = 0;
    if (::fchmod(fd, 0600) != 0 || !WriteAll(fd, bytes) || ::fsync(fd) != 0) error = errno;
    // The rename happens while the temporary file is still open and locked,
    // so that no cleaner takes it for a leftover in between.
    if (!error && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
    struct stat info {};
    if (!error && ::fstat(fd, &info) == 0) stamp = StampFrom(info);
    if (error) ::unlink(temp.c_str());
    ::close(fd);
    if (error) return error;
    // Make the rename itself durable; failing here loses nothing.
    const int dir = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return 0;
}

ExclusiveLock::ExclusiveLock(const std::string& lockFile) {
    fFd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fFd < 0) return;
    while (::flock(fFd, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        ::close(fFd);
        fFd = -1;
        return;
    }
}

ExclusiveLock::~ExclusiveLock() {
    if (fFd >= 0) ::close(fFd);  // closing releases the lock
}

}  // namespace QMRegistryDisk
