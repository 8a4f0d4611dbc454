#pragma once

#include <cstdint>
#include <string>

// A text to go in at an offset: one piece of an insertion of many, its
// offset one of the text as it reads before that insertion.
struct QMTextPiece {
    int32_t offset = 0;
    std::string text;
    friend bool operator==(const QMTextPiece&, const QMTextPiece&) = default;
};
