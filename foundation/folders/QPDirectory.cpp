#include "QPDirectory.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "QMDirectory.h"
#include "QMException.h"
#include "QMFile.h"
#include "QPDirectorySpec.h"
#include "QPFile.h"
#include "QPFileSystemObject.h"

namespace {

QMDirectory DirectoryAt(const std::string& path) {
    return QMDirectory(QMDirectorySpec::QMDirectorySpecFromImp(std::make_shared<QPDirectorySpec>(path)));
}

// The path of a name in a folder that the disk is to be asked about. A
// folder without a path (the empty spec, the answer for a folder that could
// not be named) holds nothing: its names must not fall back on the current
// folder.
std::string EntryPath(const std::string& folder, const std::string& name) {
    const std::string path = QPFileSystemObject::Join(folder, name);
    if (folder.empty()) throw QMPathNotFoundException("No folder is named for \"" + name + "\"");
    return path;
}

}  // namespace

QMFile QPDirectory::MakeFile(const std::string& name, int) {
    const std::string path = EntryPath(GetPath(), name);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) throw QMFileException(errno);
    struct stat status {};
    const bool isFolder = ::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode);
    ::close(fd);
    if (isFolder) throw QMFileException(EISDIR);
    return QMFile::QMFileFromImp(std::make_shared<QPFile>(path));
}

bool QPDirectory::RemoveFile(const std::string& name) {
    QPFileSystemObject::CheckEntryName(name);
    return !GetPath().empty() && ::unlink((GetPath() + name).c_str()) == 0;
}

std::string QPDirectory::GetName() const { return QPFileSystemObject::FolderName(GetPath()); }

QMDirectory QPDirectory::GetSubdirectory(const std::string& name) const {
    auto spec = std::make_shared<QPDirectorySpec>(EntryPath(GetPath(), name));
    if (!spec->Exists()) throw QMPathNotFoundException("Directory " + spec->GetPath() + " not found");
    return QMDirectory(QMDirectorySpec::QMDirectorySpecFromImp(std::move(spec)));
}

QMDirectory QPDirectory::CreateSubdirectory(const std::string& name) {
    const std::string path = EntryPath(GetPath(), name);
    // An existing folder is the usual reason to fail; callers who care ask
    // the result whether it exists.
    ::mkdir(path.c_str(), 0777);
    return DirectoryAt(path);
}

bool QPDirectory::IsWritable() const {
    const std::string path = GetPath();
    return !path.empty() && ::access(path.c_str(), W_OK) == 0;
}
