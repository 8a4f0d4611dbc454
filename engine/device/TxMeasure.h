#pragma once

// Measuring styled text: font metrics of a style, character positions from
// the widths cached with each font, the character classes the line builder
// and word breaking rely on, and the choice of smart quotes.
//
// Widths are kept as 16.16 fixed-point units (TxDeviceFonts.h); a position
// is the whole part of the running 16.16 sum, so fractions carry from
// character to character and a line never holds more or fewer characters
// than the exact advances allow (a 12-point Courier face at 72 dots per
// inch advances 7.2 units: 60 characters take exactly 432 units, six
// inches).

#include <cstdint>

#include "TxFontInfo.h"
#include "TxStyleInfo.h"
#include "TxTypes.h"

struct TxGlobals;
struct TxDevice;
struct TxStyleWalker;

// Character classes (the answers of the character-information procedure).
inline constexpr uint32_t kTxClassBlank = 0x00000001;
inline constexpr uint32_t kTxClassWordBreak = 0x00000002;
inline constexpr uint32_t kTxClassBreakWord = 0x00000004;
inline constexpr uint32_t kTxClassOptionalHyphen = 0x00000008;
inline constexpr uint32_t kTxClassPunctuationBreak = 0x00000010;
inline constexpr uint32_t kTxClassBreakAfter = 0x00000020;
inline constexpr uint32_t kTxClassControl = 0x00000040;
inline constexpr uint32_t kTxClassOtherControl = 0x00000080;
inline constexpr uint32_t kTxClassParagraphEnd = 0x00000100;
inline constexpr uint32_t kTxClassLineEnd = 0x00000200;
inline constexpr uint32_t kTxClassTab = 0x00000400;
// The first byte of a character that takes several (or of a grouped unit),
// a byte that joins with the one before it, and a byte inside a unit.
inline constexpr uint32_t kTxClassLeadByte = 0x00000800;
inline constexpr uint32_t kTxClassJoinsPrevious = 0x00001000;
inline constexpr uint32_t kTxClassInsideUnit = 0x00002000;
// The second and later bytes of a character that takes several.
inline constexpr uint32_t kTxClassInsideChar = kTxClassJoinsPrevious | kTxClassInsideUnit;
// The classes of the first and the last byte of a unit that takes several
// (a style's fixed-size unit, an embedded object's brackets): a word break
// before the first, a break after the last.
inline constexpr uint32_t kTxClassUnitFirst = kTxClassLeadByte | kTxClassBreakWord | kTxClassWordBreak;
inline constexpr uint32_t kTxClassUnitLast =
    kTxClassJoinsPrevious | kTxClassBreakAfter | kTxClassPunctuationBreak | kTxClassBreakWord | kTxClassWordBreak;
inline constexpr uint32_t kTxClassContainerBreak = 0x00004000;
inline constexpr uint32_t kTxClassPageBreak = 0x00008000;
// Line-edge classes only a character-information hook sets: no line
// ends after the character, or none starts with it.
inline constexpr uint32_t kTxClassNoLineEnd = 0x00010000;
inline constexpr uint32_t kTxClassNoLineStart = 0x00020000;
inline constexpr uint32_t kTxClassDigit = 0x00040000;
inline constexpr uint32_t kTxClassPeriod = 0x00080000;
inline constexpr uint32_t kTxClassUpperCase = 0x00100000;
inline constexpr uint32_t kTxClassNone = 0x00200000;
inline constexpr uint32_t kTxClassGroupedUnit = 0x02000000;  // a byte of a style's fixed-size unit
// Quote classes: a straight quote, a single (not double) quote, an opening
// and a closing curly quote.
inline constexpr uint32_t kTxQuoteStraight = 0x04000000;
inline constexpr uint32_t kTxQuoteSingle = 0x08000000;
inline constexpr uint32_t kTxQuoteOpening = 0x10000000;
inline constexpr uint32_t kTxQuoteClosing = 0x20000000;
inline constexpr uint32_t kTxClassQuoteMask = kTxQuoteStraight | kTxQuoteSingle | kTxQuoteOpening | kTxQuoteClosing;
inline constexpr uint32_t kTxClassPunctuation = 0x40000000;

// Style flags of a style that is not shown and measures nothing.
inline constexpr uint32_t kTxStyleInvisible = 0x120;

// Position modes of TxCharacterPositions.
inline constexpr int32_t kTxPositionsCumulative = 0;
inline constexpr int32_t kTxPositionsWidths = 2;
// Each character's advance in 16.16 units, unrounded (a page imaged for
// print places its characters with them).
inline constexpr int32_t kTxPositionsFixedWidths = 4;

// Positions of the characters of a text in the style on the device: with
// the cumulative mode count + 1 positions (positions[0] = 0, the last the
// total), with the widths mode each character's own width. Letter spacing
// and the justification extra (spread over the break characters, or over
// every character when breakCount is 0) carry their fractions. Answers the
// total width.
// With `carry` (may be null) the running sum starts at its fraction (16.16,
// below one unit) and it gets the fraction the text leaves over: a text
// measured in stretches then places each stretch where one sum over the
// whole would.
int32_t TxCharacterPositions(TxGlobals* globals, TxDevice* device, TxStyleInfo* style, const TxFontInfo* font,
                             int32_t mode, const uint8_t* text, int32_t count, int32_t extra, int32_t breakCount,
                             int32_t* positions, TxFixed* carry = nullptr);

// The cumulative positions of a text in a style, with optional hyphens as
// wide as the hyphen and invisible styles measuring 0; `classes` (may be
// null) gets the low 16 bits of each character's class. Answers the total.
// `carry` as for TxCharacterPositions: the layout measures a paragraph
// style run by style run, and the fractions a run leaves go on into the
// next, so that a change of style moves nothing after it.
int32_t TxMeasureText(TxDocRef document, const TxStyleInfo* style, const uint8_t* text, int32_t count, int32_t extra,
                      int32_t* positions, uint16_t* classes, TxFixed* carry = nullptr);

// The class of the character at `position` of the text, and-ed with mask.
// In a style of fixed-size units (an embedded object's brackets) the class
// is the byte's place in its unit, counted from `position`: the text must
// start where the unit run does.
uint32_t TxCharacterClass(const TxGlobals* globals, const TxStyleInfo& style, const uint8_t* text, int32_t length,
                          int32_t position, uint32_t mask);

// Whether the style's characters come in fixed-size units, and the class
// of the byte `intoRun` characters past the start of a run of them,
// and-ed with mask.
bool TxStyleHasUnits(const TxStyleInfo& style);
uint32_t TxUnitClass(const TxStyleInfo& style, int32_t intoRun, uint32_t mask);

// Default style procedures: font metrics (0) and measuring (2).
void TxDefaultFontProc(TxDocRef document, TxStyleInfo* style, TxFontInfo* font);

int32_t TxDefaultMeasureProc(TxDocRef document, const TxStyleInfo* style, const uint8_t* text, int32_t count,
                             int32_t* positions);

// The style that measures and draws the small capitals of `style`: its
// companion record in the document, or one made like it.
TxStyleInfo TxSmallCapsStyle(TxDocRef document, const TxStyleInfo& style);
// How many characters from the start agree with the first in being an
// upper-case letter or not; `upper` (may be null) gets which.
int32_t TxUpperCaseRun(const TxGlobals* globals, const TxStyleInfo& style, const uint8_t* text, int32_t count,
                       bool* upper);
int32_t TxCountBreakChars(const uint8_t* text, int32_t count, uint8_t breakChar);

// Width of the text measured with the document's own fonts and then scaled,
// less its width measured with fonts made for the scaled resolution. 0 (and
// `scaled` 0) when the document draws unscaled or the text is empty.
int32_t TxScaledWidthDifference(TxDocRef document, const TxStyleInfo* style, const uint8_t* text, int32_t length,
                                int32_t* scaled);

// Default of kTxStyleProcCharInfo: the classes of text[position] with the
// walker standing at that character. Hidden text answers 0 when the caret
// passes over it; a character after which the style changes gets 0x36; the
// kTxHookCharInfoAdjust may adjust the word-break classes.
uint32_t TxDefaultCharInfoProc(TxDocRef document, TxStyleWalker* walker, const uint8_t* text, int32_t length,
                               int32_t position, uint32_t mask);

// The curly quote that replaces a typed straight one: opening after a blank
// or at the start of a text block, else closing.
enum class TxQuoteSide : uint8_t { Opening, Closing };
enum class TxQuoteKind : uint8_t { Double, Single };
uint8_t TxSmartQuote(const TxGlobals* globals, TxQuoteSide side, TxQuoteKind kind);
