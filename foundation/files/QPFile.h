#pragma once

// A file named by a native path, with a descriptor once Open succeeded.

#include <string>
#include <utility>

#include "QMFileImp.h"
#include "QPFileSystemObject.h"

class QPFile : public QMFileImp, public QPFileSystemObject {
public:
    explicit QPFile(std::string path) : QPFileSystemObject(std::move(path)) {}
    ~QPFile() override;

    QPFile(const QPFile&) = delete;
    QPFile& operator=(const QPFile&) = delete;

    QMDirectorySpec GetDirectory() const override;
    int GetFileType() const override { return FileTypeOfPath(GetFullPath()); }
    // Whether this user may write the file; false when it cannot be found.
    bool IsWritable() const override;
    bool CopyTo(const QMFileSpec& destination, bool overwrite) const override;
    // A file whose status cannot be read gives "1970-01-01 00:00:00".
    std::string GetModificationTimeText() const override;
    std::string GetName() const override { return GetNamePart(); }
    std::string GetPath() const override { return GetFullPath(); }
    // Opens an existing file (not a folder): kQMFileOpenWrite for writing
    // without truncating, anything else for reading.
    int Open(int mode) override;
    bool Equals(const QMFileImp& other) const override { return GetFullPath() == other.GetPath(); }

    virtual bool IsOpen() const { return fFd >= 0; }

private:
    void Close();

    int fFd = -1;
};
