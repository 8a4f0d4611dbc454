#pragma once

// One cell of a table of scenes, characters or notes, as the table's owner
// answers it: the column it belongs to, the text it shows and a number
// (-1 when the cell has none) that also picks the cell's image.

#include <string>

struct QMDynamicTableCell {
    std::string columnKey;
    std::string text;
    float number = -1.0f;
};
