/*
 * Joins a folder and a name into a file's path and asks the file system about it.
 */
#include "QPFileSpec.h"

#include <sys/stat.h>

#include <memory>

#include "QPDirectorySpec.h"

QPFileSpec::QPFileSpec(const QMDirectorySpec& directory, const std::string& name)
    : QPFileSystemObject(Join(directory.GetPath(), name)) {}

QMDirectorySpec QPFileSpec::GetDirectory() const {
    return QMDirectorySpec::QMDirectorySpecFromImp(std::make_shared<QPDirectorySpec>(GetFolderPart()));
}

bool QPFileSpec::Exists() const {
    if (GetFullPath().empty()) return false;
    struct stat status {};
    // A link whose target is gone fails stat and counts as missing.
    return ::stat(GetFullPath().c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}
