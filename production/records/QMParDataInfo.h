#pragma once

// The answer of a paragraph-data lookup: where the paragraph that holds
// the text starts (-1 when nothing was found) and the text.

#include <cstdint>
#include <string>

struct QMParDataInfo {
    int32_t offset = -1;
    std::string text;
};

// The per-scene texts a scene heading's paragraph data holds.
enum class QMParDataKind : int32_t { kNumber = 0, kLabel = 1, kBookmark = 2, kSummary = 3 };
