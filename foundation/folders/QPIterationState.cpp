/*
 * Reads one folder through a directory stream that the constructor opens and the destructor
 * closes. Each successful Next stores the name and kind of one entry, and the Make methods build
 * their objects from these, so they make sense only after Next has returned true.
 */
#include "QPIterationState.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

#include "QMException.h"
#include "QMFile.h"
#include "QPDirectorySpec.h"

namespace {

[[noreturn]] void ThrowSystemError(const std::string& path, int error) {
    throw QMFileException(path + ": " + std::strerror(error));
}

}  // namespace

QPIterationState::QPIterationState(const QMDirectory& directory)
    : QMIterationState(directory), fPath(directory.GetPath()) {
    fDir = fPath.empty() ? nullptr : ::opendir(fPath.c_str());
    // For an empty path opendir is not called and errno would be stale, so ENOENT is given
    // instead.
    if (!fDir) ThrowSystemError(fPath, fPath.empty() ? ENOENT : errno);
}

QPIterationState::~QPIterationState() {
    if (fDir) ::closedir(fDir);
}

bool QPIterationState::Next() {
    for (;;) {
        // readdir returns null both at the end and on an error, and leaves errno alone at the end;
        // clearing it first tells the two apart.
        errno = 0;
        const dirent* entry = ::readdir(fDir);
        if (!entry) {
            if (errno != 0) ThrowSystemError(fPath, errno);
            struct stat status {};
            // A folder removed during the listing can look like an ordinary end, so its path is
            // checked once more before the end is reported.
            if (::stat(fPath.c_str(), &status) != 0) ThrowSystemError(fPath, errno);
            return false;
        }
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        fName = name;
        fIsLink = entry->d_type == DT_LNK;
        fIsDirectory = entry->d_type == DT_DIR;
        // Some file systems do not report a type, and for a link the type says nothing about its
        // target, so both cases need a closer look.
        if (entry->d_type == DT_UNKNOWN || fIsLink) {
            // A link is listed as what it points to, so a linked folder shows
            // as a folder; a broken link or a link loop shows as a file.
            struct stat status {};
            if (::fstatat(::dirfd(fDir), fName.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0)
                fIsLink = S_ISLNK(status.st_mode);
            fIsDirectory = ::fstatat(::dirfd(fDir), fName.c_str(), &status, 0) == 0 && S_ISDIR(status.st_mode);
        }
        return true;
    }
}

std::unique_ptr<QMDirectory> QPIterationState::MakeDirectoryEntry() const {
    return std::make_unique<QMDirectory>(
        QMDirectorySpec::QMDirectorySpecFromImp(std::make_shared<QPDirectorySpec>(fPath + fName)));
}

std::unique_ptr<QMFile> QPIterationState::MakeFileEntry() const {
    return std::make_unique<QMFile>(GetDirectory(), fName);
}
