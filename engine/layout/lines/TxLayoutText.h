#pragma once

// The measures layout works from: the cumulative positions and the class
// words of a stretch of the document's text, measured style run by style
// run, and the full class word of one character (the measured classes keep
// only the low 16 bits).

#include <cstdint>
#include <vector>

#include "TxFontInfo.h"
#include "TxStyleInfo.h"
#include "TxTypes.h"

struct TxLayoutMeasures {
    std::vector<int32_t> positions;  // length + 1; positions[0] = 0
    std::vector<uint16_t> classes;   // length
};

// Measures `length` bytes of text that stand at `textStart` in the document.
TxLayoutMeasures TxMeasureForLayout(TxDocRef document, const uint8_t* text, int32_t textStart, int32_t length);

// The full class word of the character at `position` of `text`.
uint32_t TxFullClassAt(TxDocRef document, const TxStyleInfo& style, const uint8_t* text, int32_t length,
                       int32_t position);

// The style whose metrics size a line: a record whose font metrics were
// never filled in gets them, on a copy, from its font procedure or, when
// that leaves them empty, from the default one.
TxStyleInfo TxStyleWithMetrics(TxDocRef document, const TxStyleInfo& style, const TxFontInfo& font);
