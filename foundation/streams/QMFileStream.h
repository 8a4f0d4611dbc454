#pragma once

// One open file, read or written through a single 10240-byte buffer, so
// that the many small reads and writes of object streaming become few
// system calls. Runs of 10240 bytes or more bypass the buffer. Moving back
// inside the written part of the buffer (to patch a record's length) costs
// no system call.
//
// Writing replaces the file only when the stream is closed: call Close to
// learn whether the save succeeded. Destroying an open stream closes it
// too, but cannot report a failure; destroying it while an exception is
// unwinding, or after a write failed, drops what was written. In every
// failing case the file that was there before stays as it was.

#include <cstdint>
#include <memory>
#include <string>

#include "QMFileStreamImp.h"

class QMFile;
class QMFileSpec;

class QMFileStream {
public:
    static constexpr int32_t kBufferSize = 10240;

    // Opens the file at a native path in kQMFileStreamRead (the file must
    // exist) or kQMFileStreamWrite mode (a new, empty file). Throws the
    // QMFileException of the failed open; nothing is left open then.
    QMFileStream(const std::string& path, int32_t mode);
    QMFileStream(const QMFile& file, int32_t mode);
    QMFileStream(const QMFileSpec& spec, int32_t mode);
    virtual ~QMFileStream();

    QMFileStream(const QMFileStream&) = delete;
    QMFileStream& operator=(const QMFileStream&) = delete;

    virtual void Write(const void* data, int32_t count);
    // Answers the bytes read: count, or fewer at the end of the file.
    virtual int32_t Read(void* buffer, int32_t count);
    virtual int32_t GetPosition() const { return fPosition; }
    // Clamped into 0 .. length.
    virtual void SetPosition(int32_t position);
    virtual int32_t GetLength() const { return fLength; }

    // Below the length the file is cut; above it only the recorded length
    // grows, and the file with it as bytes are written.
    void SetLength(int32_t length);
    // Writes out the buffer and has the system put the bytes on disk.
    void Flush();
    // Writes out the buffer and closes the file; a written file now
    // replaces the old one. Throws when any of it failed (a full disk as
    // QMDiskFullException); the old file is then intact.
    void Close();

    int32_t GetMode() const { return fMode; }

private:
    class FailureGuard;

    void WriteOutBuffer();
    void DropReadBuffer() { fReadStart = fReadEnd = -1; }
    void Discard() noexcept;

    std::shared_ptr<QMFileStreamImp> fImp;
    int32_t fMode;
    std::unique_ptr<char[]> fBuffer;
    // The read buffer holds the file's bytes fReadStart .. fReadEnd.
    int32_t fReadStart = -1;
    int32_t fReadEnd = -1;
    // The write buffer holds fWriteFilled bytes for the file from fWriteStart.
    int32_t fWriteStart = -1;
    int32_t fWriteFilled = 0;
    int32_t fPosition = 0;
    int32_t fLength = 0;
    // Exceptions in flight at construction: more at destruction means the
    // stream dies because a save is being abandoned.
    int fUncaughtAtStart;
    bool fOpen = false;
    // A write failed: what is in the file is incomplete and must not be kept.
    bool fFailed = false;
};
