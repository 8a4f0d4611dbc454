#pragma once

// A growing array of plain values in memory mapped for it alone. Its
// pages are used only once written to, and all of it goes back to the
// system when the array is released, whatever the heap around it holds:
// memory a short-lived large store leaves in the heap stays counted
// against the process while later allocations sit above it.

#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <unistd.h>

template <class T>
class QMXercesMappedArray {
    static_assert(std::is_trivially_copyable_v<T>, "values are moved as bytes");

public:
    // Room for `capacity` values is mapped, not yet used.
    explicit QMXercesMappedArray(size_t capacity) { Map(std::max<size_t>(capacity, 1)); }
    ~QMXercesMappedArray() {
        if (fData) munmap(fData, fBytes);
    }
    QMXercesMappedArray(const QMXercesMappedArray&) = delete;
    QMXercesMappedArray& operator=(const QMXercesMappedArray&) = delete;

    void push_back(const T& value) {
        if (fSize == Capacity()) Grow(fSize + 1);
        fData[fSize++] = value;
    }
    void append(const T* values, size_t count) {
        if (fSize + count > Capacity()) Grow(fSize + count);
        if (count) std::memcpy(fData + fSize, values, count * sizeof(T));
        fSize += count;
    }
    void pop_back() { --fSize; }

    // The memory of the values in [begin, end) goes back to the system,
    // whole pages only, from `gone` (a byte offset, moved on) on: those
    // values read as zero afterwards. For values never read again; true
    // when a page went.
    bool Discard(size_t begin, size_t end, size_t& gone) {
        const auto page = size_t(sysconf(_SC_PAGESIZE));
        const size_t from = std::max(PageRounded(begin * sizeof(T)), gone);
        const size_t to = std::min(end, fSize) * sizeof(T) / page * page;
        if (to <= from || madvise(reinterpret_cast<char*>(fData) + from, to - from, MADV_DONTNEED) != 0) return false;
        gone = to;
        return true;
    }

    size_t size() const { return fSize; }
    bool empty() const { return fSize == 0; }
    const T* data() const { return fData; }
    T& back() { return fData[fSize - 1]; }
    const T& back() const { return fData[fSize - 1]; }
    const T& operator[](size_t at) const { return fData[at]; }

private:
    size_t Capacity() const { return fBytes / sizeof(T); }

    static size_t PageRounded(size_t bytes) {
        const auto page = size_t(sysconf(_SC_PAGESIZE));
        return (bytes + page - 1) / page * page;
    }

    void Map(size_t capacity) {
        fBytes = PageRounded(capacity * sizeof(T));
        void* at = mmap(nullptr, fBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (at == MAP_FAILED) throw std::bad_alloc();
        fData = static_cast<T*>(at);
    }

    // The mapping moves whole: no value is copied.
    void Grow(size_t needed) {
        const size_t bytes = PageRounded(std::max(needed, 2 * Capacity()) * sizeof(T));
        void* at = mremap(fData, fBytes, bytes, MREMAP_MAYMOVE);
        if (at == MAP_FAILED) throw std::bad_alloc();
        fData = static_cast<T*>(at);
        fBytes = bytes;
    }

    T* fData = nullptr;
    size_t fBytes = 0;
    size_t fSize = 0;
};
