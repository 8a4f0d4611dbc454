#pragma once

// The back end under a binary stream: a byte sequence with a position and a
// length. Streams never hold bytes themselves; they read and write through
// one of these (a memory block, a buffered file, a stored settings value).

#include <cstdint>

class QMStreamIMP {
public:
    QMStreamIMP() = default;
    virtual ~QMStreamIMP();

    QMStreamIMP(const QMStreamIMP&) = delete;
    QMStreamIMP& operator=(const QMStreamIMP&) = delete;

    virtual int32_t GetPosition() const = 0;
    // Positions outside 0 .. length are clamped into it.
    virtual void SetPosition(int32_t position) = 0;
    virtual int32_t GetLength() const = 0;
    // Grows or truncates; a position beyond the new length moves back to it.
    virtual void SetLength(int32_t length) = 0;

    // Reads up to count bytes at the position and answers how many were
    // read; the rest of the buffer is left untouched. The base reads nothing.
    virtual int32_t Read(void* buffer, int32_t count);
    // Writes count bytes at the position, overwriting and extending. The
    // base writes nothing.
    virtual void Write(const void* data, int32_t count);
};
