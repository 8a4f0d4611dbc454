#pragma once

// Word bounds: the walker behind word selection, double clicks and moving
// by words. It looks at the class words of the characters around an offset
// inside the offset's text block; units of a multi-character style (one
// indivisible glyph made of several characters) count as words of their own.

#include <cstdint>
#include <functional>

// Mode bits of the walker.
inline constexpr uint32_t kTxWordTrailingBlanks = 0x0001;
inline constexpr uint32_t kTxWordSeparators = 0x0004;   // class 0x0004 ends words; units are words
inline constexpr uint32_t kTxWordControlRuns = 0x0040;  // control characters end runs
inline constexpr uint32_t kTxWordIncludeBoundary = 0x0100;

// The walker's modes for words, words with their blanks, and control runs.
inline constexpr uint32_t kTxWordMode = kTxWordSeparators;
inline constexpr uint32_t kTxWordModeWithBlanks = kTxWordSeparators | kTxWordTrailingBlanks;
inline constexpr uint32_t kTxControlRunMode = kTxWordControlRuns;

struct TxWordText {
    int32_t textLength = 0;
    int32_t blockStart = 0;  // the block holding the offset
    int32_t blockEnd = 0;
    // The class word of the character at a text offset, asked with a mask.
    std::function<uint32_t(int32_t offset, uint32_t mask)> classOf;
    // Characters per unit of the style at an offset, and where its run
    // starts (1 and ignored for ordinary text; may be empty).
    std::function<int32_t(int32_t offset, int32_t* runStart)> unitAt;
};

// The word around `offset` as [*start, *end). An empty word is widened by
// one character: backwards when `emptyBackwards`, else forwards. Offsets
// outside the text are clamped to it.
void TxWordBounds(const TxWordText& text, int32_t offset, uint32_t mode, int32_t* start, int32_t* end,
                  bool emptyBackwards);
