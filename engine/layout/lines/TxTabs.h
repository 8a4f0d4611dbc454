#pragma once

// Tab stops and the justification extra of a line piece. These are the
// arithmetic cores of the paragraph's tab procedure and of the default line
// measure: they work on a paragraph-format record and on the cached
// positions and classes of the characters, so the line builder and the tests
// can call them without a laid-out document.

#include <cstdint>
#include <functional>

#include "TxMeasure.h"
#include "TxParInfo.h"
#include "TxTypes.h"

struct TxGlobals;

// Tab kinds (the low 12 bits of a tab record's first word).
inline constexpr int32_t kTxTabLeft = 1;
inline constexpr int32_t kTxTabCentre = 2;
inline constexpr int32_t kTxTabRight = 3;
inline constexpr int32_t kTxTabDecimal = 4;

// A piece's tab reference: this bit and the index of a real tab stop.
inline constexpr uint16_t kTxTabReference = 0x8000;

// The document attribute that makes every tab advance by the default tab
// spacing from where it stands.
inline constexpr uint32_t kTxAttrFixedTabs = 0x10000000;

// The character class that ends a decimal tab's number: the classifier's
// period.
inline constexpr uint32_t kTxClassDecimal = kTxClassPeriod;

// The justification extra of a piece is kept in 16 bits: the magnitude in
// the low 13 bits and 0x4000 for a value that is not positive, so 0 is
// stored as 0x4000. A magnitude beyond 13 bits is clamped.
uint16_t TxEncodeExtra(int32_t value);
// 0 for tab references (0x8000 or 0x2000 set), else the signed extra.
int32_t TxDecodeExtra(uint16_t stored);

// The tab origin x: -1 is the page area's left, other negative values the
// line box's left, 0 or more that x itself.
int32_t TxTabOrigin(int32_t originField, int32_t pageLeft, int32_t lineBoxLeft);
// The same for a document: its origin field is the document's layout value.
int32_t TxGetTabOrigin(TxDocRef document, int32_t lineBoxLeft);

// The stop that a tab reaching `probe` (the current x plus one) goes to,
// copied to `out`. Answers kTxTabReference | index for one of the
// paragraph's stops, 0 for the indent stop or a default stop (a left tab).
int32_t TxFindTabStop(const TxParInfo& format, TxTab* out, int32_t origin, int32_t probe);

// What the tab procedure needs to know about the characters after a tab.
struct TxTabText {
    // Positions from the tab's right edge: the width of the first n
    // characters after the tab is positions[n] - positions[0].
    const int32_t* positions = nullptr;
    int32_t charsLeft = 0;
    // The full class word of the i-th character after the tab.
    std::function<uint32_t(int32_t index)> classOf;
};

// Where a tab that stands at `currentX` ends; `reference` gets the tab
// reference to store in the piece. A centred, right or decimal tab pulls
// the following text back by its width (half of it when centred), but
// never left of where the tab stands.
int32_t TxTabEnd(const TxParInfo& format, uint32_t attributes, int32_t origin, int32_t currentX,
                 const TxTabText& text, uint16_t* reference);

// The engine flag that keeps the line-spacing factor off the first line of
// every paragraph.
int32_t TxSetFirstLineSpacingOff(TxGlobals* globals);
int32_t TxGetFirstLineSpacingOff(const TxGlobals* globals);
