/*
 * Copies a regular file by way of a temporary file in the destination's folder, which keeps the
 * final move within one file system. WriteCopy fills and flushes the temporary file, then a
 * rename, or PlaceWithoutReplacing when overwrite is off, gives it its name. Each step answers 0
 * or an errno value, and the first error ends the copy and removes the temporary file.
 */
#include "QMCopyFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes a descriptor at the end of a scope unless it was handed on.
class ScopedFd {
public:
    explicit ScopedFd(int fd) : fFd(fd) {}
    ~ScopedFd() {
        if (fFd >= 0) ::close(fFd);
    }
    ScopedFd(const ScopedFd&) = delete;
    ScopedFd& operator=(const ScopedFd&) = delete;
    int Get() const { return fFd; }
    // The caller now has to close it; the destructor sees -1 and does nothing.
    int Release() {
        const int fd = fFd;
        fFd = -1;
        return fd;
    }

private:
    int fFd;
};

int CopyBytes(int from, int to) {
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got == 0) return 0;
        if (got < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(to, buffer + done, static_cast<size_t>(got - done));
            if (put < 0) {
                if (errno == EINTR) continue;
                return errno;
            }
            // A write may take fewer bytes than asked, so the loop goes on from where it stopped.
            done += put;
        }
    }
}

// Moves the finished copy into place without replacing anything there.
int PlaceWithoutReplacing(const std::string& temp, const std::string& to) {
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // Only these two errors mean the rename itself is not supported; others, EEXIST among them,
    // are the answer.
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // File systems without that rename still refuse to link over a name.
    if (::link(temp.c_str(), to.c_str()) != 0) return errno;
    ::unlink(temp.c_str());
    return 0;
}

// Owns tempFd from here on and closes it on each way out.
int WriteCopy(int source, mode_t mode, int tempFd) {
    ScopedFd out(tempFd);
    if (const int error = CopyBytes(source, out.Get())) return error;
    // mkostemp creates the file for its owner only, and fchmod, unlike open, ignores the umask.
    if (::fchmod(out.Get(), mode & 07777) != 0) return errno;
    if (::fsync(out.Get()) != 0) return errno;
    // Closed by hand because a late write error can show up here. Release comes first, so the
    // destructor does not close the number again.
    if (::close(out.Release()) != 0) return errno;
    return 0;
}

}  // namespace

int QMCopyFile(const std::string& from, const std::string& to, bool overwrite) {
    if (from.empty() || to.empty()) return ENOENT;
    ScopedFd source(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    if (source.Get() < 0) return errno;
    struct stat status {};
    if (::fstat(source.Get(), &status) != 0) return errno;
    if (!S_ISREG(status.st_mode)) return S_ISDIR(status.st_mode) ? EISDIR : EINVAL;

    struct stat existing {};
    // Spares a useless copy; lstat also counts a dangling link as existing. PlaceWithoutReplacing
    // makes the binding check.
    if (!overwrite && ::lstat(to.c_str(), &existing) == 0) return EEXIST;

    const auto slash = to.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : to.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? to : to.substr(slash + 1);
    std::string temp = folder + "." + name + ".copy-XXXXXX";
    // Replaces the X's in temp itself, so temp then holds the real name.
    const int tempFd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (tempFd < 0) return errno;

    int error = WriteCopy(source.Get(), status.st_mode, tempFd);
    if (!error) {
        if (overwrite)
            error = ::rename(temp.c_str(), to.c_str()) == 0 ? 0 : errno;
        else
            error = PlaceWithoutReplacing(temp, to);
    }
    if (error) ::unlink(temp.c_str());
    return error;
}
