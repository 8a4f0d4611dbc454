#pragma once

// The path of a file, and the path rules shared by the platform's file and
// folder classes. Paths are native UTF-8 bytes with "/" as the separator.

#include <string>
#include <utility>

class QPFileSystemObject {
public:
    explicit QPFileSystemObject(std::string path) : fPath(std::move(path)) {}
    virtual ~QPFileSystemObject() = default;

    const std::string& GetFullPath() const { return fPath; }
    // The folder part ends with "/"; it is "" for a path without a folder.
    // A "/" in the last position never splits: "a/b/" is "b/" in "a/".
    std::string GetFolderPart() const;
    std::string GetNamePart() const;

    // Throws QMFileException unless the name is a plain entry name: not
    // empty, not "." or "..", without "/" or a NUL byte. Names arrive from
    // documents and the network and must not reach outside their folder.
    static void CheckEntryName(const std::string& name);
    // The folder path followed by the checked name.
    static std::string Join(const std::string& folderPath, const std::string& name);
    // The last component of a folder path, without its "/"; "" for "/".
    static std::string FolderName(const std::string& folderPath);
    // The number of the file-type table for the text after the path's last
    // ".", lower-cased (ASCII only); kQMFileTypeNone when it is not listed.
    static int FileTypeOfPath(const std::string& path);

private:
    size_t SplitPoint() const;

    std::string fPath;
};
