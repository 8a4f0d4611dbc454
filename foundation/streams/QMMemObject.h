#pragma once

// A growable byte buffer with a length and a position: the program's
// general byte block. Documents are written into one before they go to
// disk, clipboard payloads and network packets are built in them, and
// memory streams work over them.
//
// The capacity grows by at least the growth increment, so a run of small
// writes causes few reallocations. Sizes are signed 32-bit like every
// length of the stream formats: a block cannot grow past 2 GiB, and an
// attempt to do so fails like any other allocation (std::bad_alloc).

#include <cstdint>
#include <memory>

class QMMemObject {
public:
    // An initial capacity below 1 becomes 1; the buffer is allocated at once.
    QMMemObject(int32_t initialCapacity, int32_t growthIncrement);
    virtual ~QMMemObject();

    QMMemObject(const QMMemObject&) = delete;
    QMMemObject& operator=(const QMMemObject&) = delete;

    // Writes at the position, overwriting and extending; the position advances.
    virtual void Write(const void* data, int32_t count);
    // Copies min(count, length - position) bytes and answers how many.
    virtual int32_t Read(void* buffer, int32_t count);
    virtual bool AtEnd() const { return fPosition == fLength; }
    virtual int32_t GetPosition() const { return fPosition; }
    // Clamped into 0 .. length.
    virtual void SetPosition(int32_t position);
    virtual int32_t GetLength() const { return fLength; }
    // A negative length counts as 0. Bytes gained are zero, never left over
    // from an earlier use of the buffer's memory.
    virtual void SetLength(int32_t length);
    // The length becomes the position.
    virtual void Truncate();
    // Removes up to count bytes at the position.
    virtual void Delete(int32_t count);
    // Inserts bytes at the position, which ends after them.
    virtual void Insert(const void* data, int32_t count);

    // The bytes, GetLength() of them.
    const char* GetData() const { return fData.get(); }
    int32_t GetCapacity() const { return fCapacity; }
    int32_t GetGrowthIncrement() const { return fGrowthIncrement; }

    // Makes room for `needed` bytes: at least the capacity plus the growth
    // increment, so that growth is geometric in the increment.
    void Reserve(int32_t needed);

private:
    // position + count, or std::bad_alloc when that passes the 32-bit range.
    static int32_t CheckedEnd(int32_t position, int32_t count);

    std::unique_ptr<char[]> fData;
    int32_t fCapacity;
    int32_t fLength = 0;
    int32_t fGrowthIncrement;
    int32_t fPosition = 0;
};
