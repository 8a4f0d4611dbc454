#pragma once

// A tab stop of a paragraph as the ruler and the format commands see it:
// its position in points, its kind (1 left, 2 centre, 3 right, 4 decimal)
// and, when read from a range, whether every paragraph of the range has it.

#include <cstdint>

struct QMTabStop {
    int32_t position = 0;
    int32_t kind = 1;
    bool inEveryParagraph = true;
    friend bool operator==(const QMTabStop&, const QMTabStop&) = default;
};
