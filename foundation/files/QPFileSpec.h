#pragma once

// A file named by a native path, kept exactly as given.

#include <string>
#include <utility>

#include "QMFileSpecImp.h"
#include "QPFileSystemObject.h"

class QPFileSpec : public QMFileSpecImp, public QPFileSystemObject {
public:
    explicit QPFileSpec(std::string path) : QPFileSystemObject(std::move(path)) {}
    // The folder's path followed by the name; throws QMFileException when
    // the name is not a plain entry name.
    QPFileSpec(const QMDirectorySpec& directory, const std::string& name);

    QMDirectorySpec GetDirectory() const override;
    std::string GetName() const override { return GetNamePart(); }
    std::string GetPath() const override { return GetFullPath(); }
    // From the file system's status: true for an entry that is not a folder
    // (a symbolic link counts as what it points to).
    bool Exists() const override;
    bool Equals(const QMFileSpecImp& other) const override { return GetFullPath() == other.GetPath(); }
};
