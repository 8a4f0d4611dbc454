/*
 * Splits paths into folder and name, joins them again, and finds a file's type from its extension.
 * GetFolderPart and GetNamePart both cut at SplitPoint, so the two parts put together give the
 * whole path back.
 */
#include "QPFileSystemObject.h"

#include "QMException.h"
#include "QMFileTypeRegistry.h"
#include "QMStringUtilities.h"

size_t QPFileSystemObject::SplitPoint() const {
    // With fewer than two characters, size() - 2 would wrap round to a huge position.
    if (fPath.size() < 2) return std::string::npos;
    // For "a/b/" the search starts at index 2, passing over the final "/", and finds index 1.
    return fPath.find_last_of('/', fPath.size() - 2);
}

std::string QPFileSystemObject::GetFolderPart() const {
    const size_t split = SplitPoint();
    return split == std::string::npos ? std::string() : fPath.substr(0, split + 1);
}

std::string QPFileSystemObject::GetNamePart() const {
    const size_t split = SplitPoint();
    return split == std::string::npos ? fPath : fPath.substr(split + 1);
}

void QPFileSystemObject::CheckEntryName(const std::string& name) {
    const bool plain = !name.empty() && name != "." && name != ".." &&
                       name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
    if (!plain) throw QMFileException("Not a valid file or folder name: \"" + name + "\"");
}

std::string QPFileSystemObject::Join(const std::string& folderPath, const std::string& name) {
    CheckEntryName(name);
    // No separator is added, so the folder path must already end with "/".
    return folderPath + name;
}

std::string QPFileSystemObject::FolderName(const std::string& folderPath) {
    std::string path = folderPath;
    if (!path.empty() && path.back() == '/') path.pop_back();
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int QPFileSystemObject::FileTypeOfPath(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    // "notes.TXT" gives "TXT", looked up as "txt", which is type 21.
    const std::string extension = dot == std::string::npos ? path : path.substr(dot + 1);
    return GetFileTypeForExtension(ToAsciiLower(extension));
}
