/*
 * Keeps a block of bytes in one heap buffer, with 0 <= position <= length <= capacity holding
 * between calls. Operations that grow the block work out the new end, then call Reserve, and only
 * then touch the contents and counters, so a failed allocation leaves the block as it was.
 * Shrinking the length keeps the capacity.
 */
#include "QMMemObject.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace {
constexpr int64_t kMaxSize = std::numeric_limits<int32_t>::max();
}

QMMemObject::QMMemObject(int32_t initialCapacity, int32_t growthIncrement)
    : fCapacity(std::max<int32_t>(initialCapacity, 1)),
      fGrowthIncrement(std::max<int32_t>(growthIncrement, 0)) {
    fData = std::make_unique_for_overwrite<char[]>(static_cast<size_t>(fCapacity));
}

QMMemObject::~QMMemObject() = default;

int32_t QMMemObject::CheckedEnd(int32_t position, int32_t count) {
    const int64_t end = int64_t{position} + count;
    if (end > kMaxSize) throw std::bad_alloc();
    return static_cast<int32_t>(end);
}

void QMMemObject::Reserve(int32_t needed) {
    if (needed <= fCapacity) return;
    // With capacity 100 and increment 50, a need of 101 gives 150 and a need of 400 gives exactly
    // 400. The sum is 64-bit so that it cannot overflow before the cap applies.
    const int64_t grown = std::min<int64_t>(int64_t{fCapacity} + fGrowthIncrement, kMaxSize);
    const auto capacity = static_cast<int32_t>(std::max<int64_t>(needed, grown));
    auto data = std::make_unique_for_overwrite<char[]>(static_cast<size_t>(capacity));
    if (fLength > 0) std::memcpy(data.get(), fData.get(), static_cast<size_t>(fLength));
    fData = std::move(data);
    fCapacity = capacity;
}

void QMMemObject::Write(const void* data, int32_t count) {
    if (count <= 0) return;
    const int32_t end = CheckedEnd(fPosition, count);
    Reserve(end);
    std::memcpy(fData.get() + fPosition, data, static_cast<size_t>(count));
    fPosition = end;
    fLength = std::max(fLength, fPosition);
}

int32_t QMMemObject::Read(void* buffer, int32_t count) {
    const int32_t n = std::min(count, fLength - fPosition);
    if (n <= 0) return 0;
    std::memcpy(buffer, fData.get() + fPosition, static_cast<size_t>(n));
    fPosition += n;
    return n;
}

void QMMemObject::SetPosition(int32_t position) { fPosition = std::clamp(position, 0, fLength); }

void QMMemObject::SetLength(int32_t length) {
    length = std::max(length, 0);
    Reserve(length);
    // Reserve leaves new memory uninitialised and shrinking leaves old bytes behind, so the gained
    // range is cleared here.
    if (length > fLength) std::memset(fData.get() + fLength, 0, static_cast<size_t>(length - fLength));
    fLength = length;
    fPosition = std::min(fPosition, fLength);
}

void QMMemObject::Truncate() { fLength = fPosition; }

void QMMemObject::Delete(int32_t count) {
    if (fPosition >= fLength || count <= 0) return;
    // In "abcdef" at position 2, a count of 3 moves the "f" down and leaves "abf"; a count of 4 or
    // more just cuts the tail.
    if (int64_t{fPosition} + count < fLength) {
        char* at = fData.get() + fPosition;
        std::memmove(at, at + count, static_cast<size_t>(fLength - fPosition - count));
        fLength -= count;
    } else {
        fLength = fPosition;
    }
}

void QMMemObject::Insert(const void* data, int32_t count) {
    if (count <= 0) return;
    const int32_t newLength = CheckedEnd(fLength, count);
    Reserve(newLength);
    // Taken after Reserve, which may have replaced the buffer; for the same reason data must not
    // point into this block.
    char* at = fData.get() + fPosition;
    std::memmove(at + count, at, static_cast<size_t>(fLength - fPosition));
    std::memcpy(at, data, static_cast<size_t>(count));
    fLength = newLength;
    fPosition += count;
}
