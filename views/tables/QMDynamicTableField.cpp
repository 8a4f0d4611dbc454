/*
 * Looks up a row's fields by key and supplies the small text conversions that the tables' sorting,
 * filtering and number parsing rest on.
 */
#include "QMDynamicTableField.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <strings.h>

// A hit refers into `fields` and is valid only as long as that vector is; a miss refers to a
// static empty field.
const QMDynamicTableField& FindField(const QMDynamicTableFields& fields, const std::string& key) {
    static const QMDynamicTableField kEmpty;
    for (const QMDynamicTableField& field : fields)
        if (field.key == key) return field;
    return kEmpty;
}

std::string FieldText(const QMDynamicTableFields& fields, const std::string& key) {
    return FindField(fields, key).text;
}

float FieldImage(const QMDynamicTableFields& fields, const std::string& key) {
    return FindField(fields, key).image;
}

// Trailing text is ignored, so "12A" gives 12, and empty text gives -1.
int32_t ScanInt(const std::string& text) {
    int value = -1;
    if (std::sscanf(text.c_str(), "%d", &value) != 1) return -1;
    return value;
}

std::string LowerText(std::string text) {
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string UpperText(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

int CompareNoCase(const std::string& a, const std::string& b) {
    // Over the longer length: the shorter text's end (its terminating
    // zero) sorts before any character.
    return strncasecmp(a.c_str(), b.c_str(), std::max(a.size(), b.size()));
}
