#pragma once

// What a platform gives for one file.

#include <string>

#include "QMDirectorySpec.h"

class QMFileSpec;

// Modes of QMFileImp::Open.
inline constexpr int kQMFileOpenRead = 0;
inline constexpr int kQMFileOpenWrite = 1;

class QMFileImp {
public:
    virtual ~QMFileImp() = default;

    virtual QMDirectorySpec GetDirectory() const = 0;
    virtual int GetFileType() const = 0;
    virtual bool IsWritable() const = 0;
    // True when the copy was made. Without overwrite an existing
    // destination is left as it was and the answer is false.
    virtual bool CopyTo(const QMFileSpec& destination, bool overwrite) const = 0;
    // The last-write time in UTC, "%Y-%m-%d %H:%M:%S".
    virtual std::string GetModificationTimeText() const = 0;
    virtual std::string GetName() const = 0;
    virtual std::string GetPath() const = 0;
    // Opens an existing file: 0 on success, else the system's error number.
    virtual int Open(int) { return 1; }
    virtual bool Equals(const QMFileImp& other) const = 0;
};
