#pragma once

// The POSIX file object under file streams.
//
// Reading opens the file itself. Writing never touches the file at the
// path until Close: the bytes go to a new temporary file in the same
// folder, which Close syncs to disk and renames over the target, so the
// old file stays whole whatever goes wrong before. A target that exists
// and is not a regular file (a device, a pipe) cannot be replaced that
// way and is written directly. A symbolic link is followed, so the file
// it points to is replaced, not the link.
//
// The temporary file is held locked while it is written (QMTempFiles), so
// a save that finds temporary files nobody holds in its folder (left by a
// save that was killed) removes them first.

#include "QMFileStreamImp.h"

class QPFileStreamImp : public QMFileStreamImp {
public:
    explicit QPFileStreamImp(std::string path) : QMFileStreamImp(std::move(path)) {}
    ~QPFileStreamImp() override;

    void Write(const void* data, int32_t count) override;
    int32_t Read(void* buffer, int32_t count) override;
    int32_t GetPosition() override;
    void SetPosition(int32_t offset) override;
    int32_t GetLength() override;
    void SetLength(int32_t length) override;
    void Flush() override;
    int32_t Open(int32_t mode) override;
    void Close() override;
    void Discard() noexcept override;

    int GetHandle() const { return fHandle; }
    bool IsOpen() const { return fHandle >= 0; }

private:
    void OpenForWriting();
    void RequireOpen() const;

    int fHandle = -1;
    // Where the written file goes at Close; empty when writing in place.
    std::string fTarget;
    std::string fTempPath;
};
