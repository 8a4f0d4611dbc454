#pragma once

// Where a line ends: the scan of the line builder over a block's cached
// positions and classes, and the default break procedure it asks when a
// character overflows. Blanks and break-after characters that follow the
// break hang past the right edge instead of starting the next line; a word
// longer than the line is broken before the character that overflows; a
// soft hyphen takes no room inside a line and shows (with its width) only
// where the line breaks after it.

#include <cstdint>
#include <functional>
#include <vector>

#include "TxMeasure.h"

// Document attributes read here.
inline constexpr uint32_t kTxAttrNoBreakAfter = 0x2000;

// The characters of a block as the breaking code sees them. Indices are
// block-relative.
struct TxBreakText {
    const int32_t* positions = nullptr;  // one more than the characters; position[0] = 0
    const uint16_t* classes = nullptr;
    int32_t length = 0;
    uint32_t attributes = 0;  // the document's attribute flags
    // The style flags word of the character's style (0 when not given).
    std::function<uint32_t(int32_t index)> styleFlagsAt;
    // The full class word of a character, with the line-edge classes (the
    // measured class when not given).
    std::function<uint32_t(int32_t index)> fullClassAt;
    // Characters per indivisible unit of the character's style (1 when not given).
    std::function<int32_t(int32_t index)> unitAt;
    // The overhang of the character's style: italic text reaches past its
    // advance, so a character fits only when its overhang fits too (0 when
    // not given).
    std::function<int32_t(int32_t index)> overhangAt;
};

// The default break procedure. `*breakIndex` comes in as the character that
// overflowed and goes out as the first character of the next line. Answers
// 1 when the line breaks after a break-after character; `*extraWidth` then
// gets that character's width.
int32_t TxFindLineBreak(const TxBreakText& text, int32_t lineStart, int32_t* breakIndex, int32_t* extraWidth,
                        bool exclusionMode);

// A character the line gives its own width: a tab, a line break or a soft
// hyphen; `index` is just after the character. Or a jump over an exclusion
// (classes 0): the line stops at `jumpX` and goes on at `exclusionRight`,
// from the character at `index`. X values are relative to the line start.
struct TxLineSpecial {
    int32_t index = 0;
    int32_t width = 0;
    int32_t measured = 0;
    uint16_t tabReference = 0;
    uint16_t classes = 0;
    int32_t exclusionLeft = 0;
    int32_t exclusionRight = 0;
    int32_t jumpX = 0;
    bool IsJump() const { return classes == 0; }
};

// An exclusion the line must jump over, relative to the line start.
struct TxScanExclusion {
    int32_t left = 0;
    int32_t right = 0;
};

// Where a tab that stands at x (relative to the line's start) ends, and its
// tab reference.
using TxTabProc = std::function<int32_t(int32_t index, int32_t x, uint16_t* reference)>;

struct TxLineScan {
    int32_t chars = 0;       // characters placed in the line, hanging ones included
    int32_t rightEnd = 0;    // the line's right end, relative to its start
    uint16_t endFlags = 0;   // piece flags of how the line ends
    std::vector<TxLineSpecial> specials;
};

// Where the line breaks when a character overflows: the break procedure's
// arguments without the text (TxFindLineBreak when not given). In
// exclusion mode a segment without a break opportunity takes nothing.
using TxBreakProc =
    std::function<int32_t(int32_t lineStart, int32_t* breakIndex, int32_t* extraWidth, bool exclusionMode)>;

// Scans one line from `lineStart`, taking at most `charsToDo` characters
// into a line `width` units wide. With exclusions (sorted by left, inside
// the line) the line breaks before each one it reaches and jumps over it;
// such a line may then take no character at all. Without them a line always
// takes at least one character unit, unless `mayTakeNothing` (a line that
// already holds text before lineStart, which ended at a break opportunity).
TxLineScan TxScanLine(const TxBreakText& text, int32_t lineStart, int32_t charsToDo, int32_t width,
                      const TxTabProc& tabProc, const TxBreakProc& breakProc = nullptr,
                      const std::vector<TxScanExclusion>& exclusions = {}, bool mayTakeNothing = false);
