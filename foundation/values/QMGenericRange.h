#pragma once

// A pair of offsets, start inclusive and end exclusive. The default value
// (the largest start, end 0) stands for "no range" and counts as empty.

#include <limits>

template <class T>
class QMGenericRange {
public:
    constexpr QMGenericRange() = default;
    constexpr QMGenericRange(T start, T end) : fStart(start), fEnd(end) {}

    constexpr T GetStart() const { return fStart; }
    constexpr T GetEnd() const { return fEnd; }
    constexpr void SetStart(T start) { fStart = start; }
    constexpr void SetEnd(T end) { fEnd = end; }

    constexpr bool IsEmpty() const { return fEnd <= fStart; }

    friend constexpr bool operator==(const QMGenericRange&, const QMGenericRange&) = default;

private:
    T fStart = std::numeric_limits<T>::max();
    T fEnd = T();
};
