#pragma once

// Every laid-out line of a text, read once from the engine's line records:
// where it starts and ends, its page and its left edge. An export that
// walks a text line by line asks here instead of resolving each line, its
// page and its position anew.

#include <cstdint>
#include <vector>

class QMTxText;

class QMLaidOutLines {
public:
    struct Line {
        int32_t start;
        int32_t end;   // the next line's start, or the text's length
        int32_t page;
        int32_t left;  // in document coordinates
    };

    // Lays the whole text out first.
    explicit QMLaidOutLines(QMTxText& text);

    // The line holding the offset; null in an empty text.
    const Line* Find(int32_t offset) const;
    const std::vector<Line>& GetLines() const { return fLines; }

private:
    std::vector<Line> fLines;
};
