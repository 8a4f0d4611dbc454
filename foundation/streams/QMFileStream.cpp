/*
 * Buffers one open file over the platform file object, keeping its own position and length so that
 * many calls need not reach it. While no buffer is active the platform file stands at fPosition,
 * and direct reads and writes rely on that, so code that drops or writes out a buffer and then
 * goes on has to seek. In write mode a failed operation marks the stream, and a marked stream is
 * discarded instead of being put in place. A closed stream reads nothing and refuses writes.
 */
#include "QMFileStream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <limits>

#include "QMException.h"
#include "QMFile.h"
#include "QMFileSpec.h"
#include "QMStreamFactory.h"

// Marks the stream failed when a write-side operation leaves by an
// exception, so that the incomplete file is never put in place.
class QMFileStream::FailureGuard {
public:
    explicit FailureGuard(QMFileStream& stream) : fStream(stream) {}
    ~FailureGuard() {
        if (!fDone) fStream.fFailed = true;
    }
    void Done() { fDone = true; }

private:
    QMFileStream& fStream;
    bool fDone = false;
};

QMFileStream::QMFileStream(const std::string& path, int32_t mode)
    : fImp(QMStreamFactory::MakeFileStreamImp(path)),
      fMode(mode == kQMFileStreamWrite ? kQMFileStreamWrite : kQMFileStreamRead),
      fUncaughtAtStart(std::uncaught_exceptions()) {
    fImp->Open(fMode);
    fOpen = true;
    try {
        fPosition = fImp->GetPosition();
        fLength = fImp->GetLength();
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the open file is
        // given up here.
        Discard();
        throw;
    }
    fBuffer = std::make_unique_for_overwrite<char[]>(kBufferSize);
}

QMFileStream::QMFileStream(const QMFile& file, int32_t mode) : QMFileStream(file.GetPath(), mode) {}

QMFileStream::QMFileStream(const QMFileSpec& spec, int32_t mode) : QMFileStream(spec.GetPath(), mode) {}

QMFileStream::~QMFileStream() {
    if (!fOpen) return;
    if (fMode == kQMFileStreamWrite && (fFailed || std::uncaught_exceptions() > fUncaughtAtStart)) {
        Discard();
        return;
    }
    try {
        Close();
    } catch (...) {
        // Close has already dropped the new file and kept the old one; a
        // caller that needs to know calls Close itself.
    }
}

void QMFileStream::Discard() noexcept {
    fOpen = false;
    fImp->Discard();
}

// Leaves the platform file after the buffered bytes, which need not be fPosition, so callers that
// go on must seek. The buffer counts as empty only once the write has succeeded.
void QMFileStream::WriteOutBuffer() {
    if (fWriteStart < 0) return;
    fImp->SetPosition(fWriteStart);
    fImp->Write(fBuffer.get(), fWriteFilled);
    fWriteStart = -1;
    fWriteFilled = 0;
}

void QMFileStream::Write(const void* data, int32_t count) {
    if (count <= 0) return;
    if (!fOpen || fMode != kQMFileStreamWrite) throw QMFileException(EBADF);
    FailureGuard guard(*this);
    // The sum is taken in 64 bits because positions are 32-bit: 2147483000 + 1000 would overflow,
    // and is refused here.
    const int64_t end = int64_t{fPosition} + count;
    if (end > std::numeric_limits<int32_t>::max()) throw QMFileException(EFBIG);

    // While a write buffer is active, fPosition lies within its filled part or at its end, so
    // copying here leaves no gap. Patching 4 bytes at 100 in a buffer holding 0 to 500 keeps
    // fWriteFilled at 500, as the larger value wins.
    if (fWriteStart >= 0 && fWriteStart <= fPosition && end <= int64_t{fWriteStart} + kBufferSize) {
        std::memcpy(fBuffer.get() + (fPosition - fWriteStart), data, static_cast<size_t>(count));
        fWriteFilled = std::max(fWriteFilled, static_cast<int32_t>(end - fWriteStart));
    } else {
        if (fWriteStart >= 0) {
            WriteOutBuffer();
            fImp->SetPosition(fPosition);
        }
        if (count >= kBufferSize) {
            fImp->Write(data, count);
        } else {
            std::memcpy(fBuffer.get(), data, static_cast<size_t>(count));
            fWriteStart = fPosition;
            fWriteFilled = count;
        }
    }
    fPosition = static_cast<int32_t>(end);
    fLength = std::max(fLength, fPosition);
    guard.Done();
}

int32_t QMFileStream::Read(void* buffer, int32_t count) {
    if (!fOpen || fMode != kQMFileStreamRead) return 0;
    count = std::min(count, fLength - fPosition);
    if (count <= 0) return 0;

    // Only a request wholly inside the buffer is served from it. With bytes 0 to 10240 held, 4
    // bytes at 10238 end at 10242, so the buffer is dropped, the file is moved back from 10240 to
    // 10238 and the buffer is filled again from there.
    if (fReadStart >= 0 && fReadStart <= fPosition && fPosition + count <= fReadEnd) {
        std::memcpy(buffer, fBuffer.get() + (fPosition - fReadStart), static_cast<size_t>(count));
        fPosition += count;
        return count;
    }
    if (fReadStart >= 0) {
        DropReadBuffer();
        fImp->SetPosition(fPosition);
    }
    int32_t delivered;
    if (count >= kBufferSize) {
        delivered = fImp->Read(buffer, count);
    } else {
        const int32_t filled = fImp->Read(fBuffer.get(), std::min(fLength - fPosition, kBufferSize));
        fReadStart = fPosition;
        fReadEnd = fPosition + filled;
        // The file may have shrunk since it was opened: deliver what is there.
        delivered = std::min(count, filled);
        std::memcpy(buffer, fBuffer.get(), static_cast<size_t>(delivered));
    }
    fPosition += delivered;
    return delivered;
}

void QMFileStream::SetPosition(int32_t position) {
    position = std::clamp(position, 0, fLength);
    if (!fOpen) return;
    if (fMode == kQMFileStreamWrite) {
        if (fWriteStart >= 0 && fWriteStart <= position && position <= fWriteStart + fWriteFilled) {
            fPosition = position;
            return;
        }
        FailureGuard guard(*this);
        WriteOutBuffer();
        fImp->SetPosition(position);
        guard.Done();
    } else {
        if (fReadStart >= 0 && fReadStart <= position && position <= fReadEnd) {
            fPosition = position;
            return;
        }
        DropReadBuffer();
        fImp->SetPosition(position);
    }
    fPosition = position;
}

void QMFileStream::SetLength(int32_t length) {
    length = std::max(length, 0);
    if (length >= fLength) {
        fLength = length;
        return;
    }
    if (!fOpen) throw QMFileException(EBADF);
    FailureGuard guard(*this);
    DropReadBuffer();
    // Buffered bytes must reach the file before the cut, or a later write-out could put bytes back
    // past the new end.
    WriteOutBuffer();
    fImp->SetLength(length);
    fLength = length;
    fPosition = std::min(fPosition, length);
    fImp->SetPosition(fPosition);
    guard.Done();
}

void QMFileStream::Flush() {
    if (!fOpen) throw QMFileException(EBADF);
    if (fMode != kQMFileStreamWrite) return;
    FailureGuard guard(*this);
    WriteOutBuffer();
    // The position may lie inside what was just written, after a patch for instance; without this
    // seek a following large write would land after the buffered bytes instead.
    fImp->SetPosition(fPosition);
    fImp->Flush();
    guard.Done();
}

void QMFileStream::Close() {
    if (!fOpen) return;
    if (fMode == kQMFileStreamWrite) {
        if (fFailed) {
            Discard();
            throw QMFileException(EIO);
        }
        try {
            // Must come before the length test, which asks the platform file and would miss bytes
            // still in the buffer.
            WriteOutBuffer();
            // The recorded length may run past the bytes written; the file
            // takes that length so that what the stream reported is kept.
            if (fImp->GetLength() < fLength) fImp->SetLength(fLength);
            fOpen = false;
            fImp->Close();
        } catch (...) {
            fFailed = true;
            Discard();
            throw;
        }
    } else {
        fOpen = false;
        fImp->Close();
    }
    fBuffer.reset();
}
