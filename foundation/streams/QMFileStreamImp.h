#pragma once

// The platform's open file under a QMFileStream: unbuffered reads, writes
// and seeks, reporting every failure as a QMFileException (a full disk as
// QMDiskFullException) with the system's error number.
//
// A file opened for writing is only put in place by Close: until then the
// previous file of that name is untouched, and Discard drops what was
// written. A failed write therefore never costs the user the old file.

#include <cstdint>
#include <string>

enum QMFileStreamMode : int32_t {
    kQMFileStreamRead = 0,
    kQMFileStreamWrite = 1,
};

class QMFileStreamImp {
public:
    explicit QMFileStreamImp(std::string path) : fPath(std::move(path)) {}
    virtual ~QMFileStreamImp();

    QMFileStreamImp(const QMFileStreamImp&) = delete;
    QMFileStreamImp& operator=(const QMFileStreamImp&) = delete;

    // Writes every byte or throws.
    virtual void Write(const void* data, int32_t count) = 0;
    // Answers the bytes read; fewer than asked only at the end of the file.
    virtual int32_t Read(void* buffer, int32_t count) = 0;
    virtual int32_t GetPosition() = 0;
    virtual void SetPosition(int32_t offset) = 0;
    virtual int32_t GetLength() = 0;
    // Cuts or extends the file; a file position beyond the new end moves to it.
    virtual void SetLength(int32_t length) = 0;
    virtual void Flush() = 0;
    // Opens in kQMFileStreamWrite mode (a new, empty file) or, for any
    // other mode, for reading an existing file. Answers 0 or throws.
    virtual int32_t Open(int32_t mode) = 0;
    // Closes; a file written is now the file at the path.
    virtual void Close() = 0;
    // Closes without keeping what was written. Never throws.
    virtual void Discard() noexcept = 0;

    const std::string& GetPath() const { return fPath; }

private:
    std::string fPath;
};
