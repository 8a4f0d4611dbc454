#pragma once

// A file or a folder in the file system.

#include <string>

#include "QMDirectorySpec.h"

class QMFileSysObj {
public:
    virtual ~QMFileSysObj() = default;

    // A folder's own spec; for a file, the spec of the folder holding it.
    virtual QMDirectorySpec GetSpec() const = 0;
    virtual std::string GetPath() const = 0;
    virtual std::string GetName() const = 0;
    // A number of the file-type table; kQMFileTypeFolder for every folder.
    virtual int GetFileType() const = 0;
    virtual bool IsFile() const = 0;
    virtual bool IsWritable() const = 0;
    // Same kind and same path, compared exactly.
    virtual bool Equals(const QMFileSysObj& other) const = 0;

protected:
    QMFileSysObj() = default;
    QMFileSysObj(const QMFileSysObj&) = default;
    QMFileSysObj& operator=(const QMFileSysObj&) = default;
};
