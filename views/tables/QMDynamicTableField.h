#pragma once

// The values a dynamic table is made of: one named cell value of a row,
// the fields of a row, and the description of a column.

#include <cstdint>
#include <string>
#include <vector>

// One named value of a row: the column key it belongs to, the text shown
// and the index of a picture drawn in the cell (-1: none).
struct QMDynamicTableField {
    std::string key;
    std::string text;
    float image = -1.0f;
    friend bool operator==(const QMDynamicTableField&, const QMDynamicTableField&) = default;
};

using QMDynamicTableFields = std::vector<QMDynamicTableField>;

// One column: its key (also its header title), alignment (0 left, 1
// centred, 2 right), whether its cells show pictures, and its width in
// pixels.
struct QMDynamicTableColumn {
    std::string key;
    int32_t alignment = 0;
    bool image = false;
    int32_t width = 0;
    friend bool operator==(const QMDynamicTableColumn&, const QMDynamicTableColumn&) = default;
};

// Lookups by exact key, first match: the empty field, empty text or -1
// when the row has no field of that key.
const QMDynamicTableField& FindField(const QMDynamicTableFields& fields, const std::string& key);
std::string FieldText(const QMDynamicTableFields& fields, const std::string& key);
float FieldImage(const QMDynamicTableFields& fields, const std::string& key);
// The text read as a decimal integer, as a "%d" scan does (leading
// spaces and a sign allowed); -1 when it does not begin with a number.
int32_t ScanInt(const std::string& text);
// Lower-cased byte by byte with the C locale's conversion.
std::string LowerText(std::string text);
std::string UpperText(std::string text);
// Case-insensitive comparison over the length of the longer text: <0, 0, >0.
int CompareNoCase(const std::string& a, const std::string& b);
